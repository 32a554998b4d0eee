#pragma once
// Pieces of the menus and dialogs: panels, level cells, stars, check boxes, slider parts, tags
// and title ribbons.
#include <string>

#include "core/Colour.h"
#include "core/Picture.h"
#include "core/Text.h"

namespace assetgen {

// A rounded night-blue plate of `alpha` with a gold edge `lineWidth` wide (counters, notes, icons).
void drawNightPlate(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha, double lineWidth);
// A dialog panel w × h: night-blue glass with a gold frame.
Picture drawDialogPanel(int w, int h);
// A ribbon banner with a caption (dialog titles).
Picture drawRibbon(const std::string& caption, Language language, int w = 420);
// Level cell face, 110 × 140: the marker sits 26 above its middle, the stars 17 below, the
// best score 56 below.
Picture drawLevelCell();
// Round badges inside a level cell (60 × 60): open level, locked, locked behind coins, play world.
Picture drawLevelBadge(bool open);
Picture drawLockBadge(bool coins);
Picture drawPlayWorldBadge();
// Stars of `size` pixels (36 in the level cells, 38 apart).
Picture drawStar(int size, bool lit);
Picture drawCheckbox(bool on);   // 56 × 56
// A short note's plate w × h: the night plate, nearly opaque, so words read over anything.
Picture drawNotePlate(int w, int h);
Picture drawSliderTrack();       // 300 × 24
Picture drawSliderFill();        // 300 × 24
Picture drawSliderThumb();       // 44 × 44
// Daily bonus boxes (124 × 140): today's glows.
Picture drawDayBox(bool today);
Picture drawDayTag(bool claimed);  // 116 × 34 tab over the box's top edge: green when claimed
// The reward of streak day 1 … 7 (108 × 80): a coin that grows into a heap, a chest on day 7.
Picture drawDayReward(int day);
// A green round badge with a tick (44 × 44) on a box whose reward was taken.
Picture drawTakenBadge();
// A world card for the world selection: the world's scene in a rounded frame, 560 × 190.
Picture drawWorldCard(int world);

} // namespace assetgen
