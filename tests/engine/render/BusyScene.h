#pragma once
// A scene where every kind of drawing node changes at once, frame by frame: moving, turning,
// fading and additive sprites, a character-map label whose text changes, a filling progress
// timer, particles, clipped lines (thin and thick), a clipped moving child, a tile effect and
// one mesh whose second quad jumps far. Design size 640 x 960. Tests of the render devices draw
// it and compare frames.
#include <cstdint>

#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"

namespace bubble_test {

// A picture with detail in every pixel, so that filtering and blending show any difference.
engine::Texture2D* patternTexture(int width, int height, uint8_t alpha);

// A node drawing one mesh of two quads whose second quad jumps far every update, as a
// particle does (it schedules its update).
engine::Node* createJumper(engine::Texture2D* texture);

// The busy scene, run by the director; its clear colour is set too.
engine::Scene* runBusyScene();

// Pixels whose channels differ at all.
std::size_t differingPixels(const engine::Image& a, const engine::Image& b);

} // namespace bubble_test
