#pragma once
// Effect frames: the pop smoke "bomb%d.png" (white, tinted by the game), the bomb blast
// "bombA%d.png", the loaded bomb "bubbles_bomb%d.png", the shot's flame "ball_fire.png", the arc
// sparks "ElectricPoint%d.png" and the wildcard whirl "coloro.png".
#include "core/Picture.h"

namespace assetgen {

Picture drawSmoke(int frame);          // 0 … 2, 90 × 90
Picture drawExplosion(int frame);      // 0 … 8, 200 × 200
Picture drawBombBubble(int frame);     // 0 … 1, 90 × 90
Picture drawFireTrail();               // 90 × 200; its middle sits 10 above the ball's centre
Picture drawElectricPoint(int which);  // 1 … 3, 24 × 24
Picture drawWhirl();                   // 140 × 140

} // namespace assetgen
