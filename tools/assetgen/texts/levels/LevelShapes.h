#pragma once
// The pictures a level's bubbles draw: each world has its own set of motifs (sea things in the
// first world, storm things in the second, rocks and plants, desert things, sky things), and
// each motif splits into a few parts, so every part can take one colour and the picture reads.
#include <string>

namespace assetgen {

// Where a cell lies inside the motif's tile: u across (-1 left … 1 right, the board's centre
// line at 0), v down (0 at the tile's top row … 1 at its last row).
struct MotifPoint {
    double u = 0, v = 0;
    int tileRow = 0, tileRows = 1;
};

constexpr int kNoPart = -1;

// Motifs of a world (1 … 5): how many, and each one's name.
int motifCount(int world);
std::string motifName(int world, int motif);
// The part of motif `motif` of `world` that covers the point (0, 1, 2 …), or kNoPart. `variant`
// changes proportions (peak heights, ring counts, ray counts …). Every motif covers the mirrored
// point of a point it covers, so the outlines stay symmetric.
int motifPart(int world, int motif, int variant, const MotifPoint& p);

} // namespace assetgen
