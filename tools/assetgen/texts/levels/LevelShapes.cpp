#include "texts/levels/LevelShapes.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "Board/BoardGeometry.h"

namespace assetgen {
namespace {

using board::kPi;

// Distance in half-board widths; a tile is about as tall as the board is wide, so one v unit
// spans two u units and circles come out round.
double dist(double u, double v, double cu, double cv) { return std::hypot(u - cu, 2 * (v - cv)); }
// Angle of (u, v) seen from (cu, cv): 0 straight down, positive to the right.
double angleFrom(double u, double v, double cu, double cv) { return std::atan2(u - cu, 2 * (v - cv)); }
// A stripe that zig-zags about a centre line: 0 … 1 … 0 as t runs over one period.
double triangleWave(double t) { return 1 - std::abs(2 * (t - std::floor(t)) - 1); }

// A bar across the tile in blocks of two colours (parts `a` and `b`), so no one match takes it
// whole and drops all that hangs below it.
int barBlock(double u, int a, int b) { return static_cast<int>(std::floor((u + 1) * 2.25)) % 2 == 0 ? a : b; }

// ---- World 1: the sea ----------------------------------------------------------------------

int seaWaves(int variant, const MotifPoint& p) {
    // Wide bands whose borders swell like waves; the bottom edge rolls too.
    const double phase = 0.5 * (variant % 4);
    const double au = std::abs(p.u);
    const double swell = 0.09 * std::cos(kPi * (2 * au + phase)) + 0.06 * std::cos(kPi * 4 * au);
    if (p.v > 0.9 + 0.5 * swell && p.tileRows > 6) return kNoPart;
    return static_cast<int>(std::floor((p.v + swell) * 3.2 + 0.2)) % 3;
}

int whirlpool(int variant, const MotifPoint& p) {
    // Rings that wind into a spiral around the centre.
    const double d = dist(p.u, p.v, 0, 0.5);
    if (d > 1.02) return kNoPart;
    const double turn = angleFrom(p.u, p.v, 0, 0.5) / (2 * kPi) + 0.5;
    const int arms = 2 + variant % 2;
    return static_cast<int>(std::floor(d * arms + turn)) % 3;
}

int jellyfish(int variant, const MotifPoint& p) {
    // A dome with a rim and tentacles hanging from it.
    const double capBottom = 0.45;
    if (p.v <= capBottom) {
        if (dist(p.u, p.v, 0, capBottom) > 0.95) return kNoPart;
        return p.v > capBottom - 0.12 ? 1 : 0;
    }
    const double x = p.u * 4.5;
    const double spacing = variant % 2 == 0 ? 2.0 : 2.5;
    const double lane = std::round(x / spacing);
    if (std::abs(x - lane * spacing) > 0.5 || std::abs(lane * spacing) > 4) return kNoPart;
    const double length = 0.75 + 0.25 * std::abs(std::sin(1.7 * std::abs(lane) + variant));
    if (p.v > length) return kNoPart;
    return 2 + static_cast<int>(std::floor((p.v - capBottom) * 6)) % 2;
}

int fishPair(int /*variant*/, const MotifPoint& p) {
    // Two fish nose to nose: body, tail and an eye each.
    const double au = std::abs(p.u);
    const double bodyU = (au - 0.42) / 0.42, bodyV = (p.v - 0.5) / 0.34;
    if (dist(au, p.v, 0.22, 0.38) <= 0.13) return 2;
    if (bodyU * bodyU + bodyV * bodyV <= 1) return 0;
    if (au >= 0.8 && std::abs(p.v - 0.5) <= 0.06 + (au - 0.8) * 1.2) return 1;
    return kNoPart;
}

int scallop(int variant, const MotifPoint& p) {
    // A shell fanning up from its hinge at the bottom, ribs in turn, a scalloped rim.
    const double r = std::hypot(p.u, 1.0 - p.v);
    const double a = std::atan2(p.u, 1.0 - p.v); // 0 straight up, ±π/2 at the sides
    const int ribs = 7 + 2 * (variant % 2);
    const double rib = (a + kPi / 2) / kPi * ribs;
    if (r > 1.0 - 0.08 * std::abs(std::sin(kPi * rib)) || p.v > 1.0) return kNoPart;
    if (r < 0.22) return 2;
    return static_cast<int>(std::floor(rib)) % 2;
}

int sailboat(int /*variant*/, const MotifPoint& p) {
    // Two sails either side of the mast over a hull, on a line of sea.
    const double au = std::abs(p.u);
    if (p.v >= 0.88) return barBlock(p.u, 3, 4);
    if (p.v >= 0.6) return au <= 0.95 - (p.v - 0.6) * 1.4 ? 0 : kNoPart;
    if (au <= 0.06) return 2;
    if (p.v >= 0.05 && au <= 0.12 + (p.v - 0.05) * 1.45) return 1;
    return kNoPart;
}

int seaBubbles(int variant, const MotifPoint& p) {
    // Round bubbles of several sizes, each one colour.
    const double shift = 0.08 * (variant % 3);
    struct Round { double u, v, r; } const rounds[] = {
        {0.55, 0.28, 0.42 - shift}, {0, 0.62, 0.4}, {0.62, 0.82, 0.3 + shift}, {0, 0.14, 0.22}};
    for (int i = 0; i < 4; ++i)
        if (dist(std::abs(p.u), p.v, rounds[i].u, rounds[i].v) <= rounds[i].r) return i % 3;
    return kNoPart;
}

// ---- World 2: the storm --------------------------------------------------------------------

int rainCloud(int variant, const MotifPoint& p) {
    // A cloud with streaks of rain hanging from it.
    const double au = std::abs(p.u);
    const bool cloud = p.v <= 0.5 && (dist(au, p.v, 0.5, 0.32) <= 0.45 || dist(au, p.v, 0, 0.25) <= 0.55);
    if (cloud) return p.v < 0.3 ? 0 : 1;
    if (p.v <= 0.5) return kNoPart;
    const double x = p.u * 4.5;
    const double spacing = 3.0;
    const double lane = std::round((x + 1.5) / spacing) * spacing - 1.5;
    if (std::abs(x - lane) > 0.5 || std::abs(lane) > 4.0) return kNoPart;
    const double length = 0.78 + 0.2 * std::abs(std::cos(std::abs(lane) + variant));
    if (p.v > length) return kNoPart;
    return 2 + static_cast<int>(std::floor(p.v * 7)) % 2;
}

int lightning(int variant, const MotifPoint& p) {
    // A dark cloud bar and two bolts that zig-zag down from it.
    if (p.v < 0.16) return barBlock(p.u, 0, 3);
    const double zig = 0.18 + 0.12 * (variant % 2);
    const double path = 0.28 + zig * (triangleWave(p.v * 2.4) - 0.5) * 2;
    if (std::abs(std::abs(p.u) - path) <= 0.14 + 0.06 * (1 - p.v)) return p.v < 0.55 ? 1 : 2;
    return kNoPart;
}

int umbrella(int variant, const MotifPoint& p) {
    // Canopy of panels in turn, a handle, a hook.
    const double au = std::abs(p.u);
    if (p.v <= 0.5) {
        if (dist(p.u, p.v, 0, 0.5) > 1.0) return kNoPart;
        const int panels = 6 + 2 * (variant % 2);
        const double a = angleFrom(p.u, p.v, 0, 0.5); // ±π/2 … ±π
        return static_cast<int>(std::floor((a + kPi) / (2 * kPi) * 2 * panels)) % 2;
    }
    if (au <= 0.07 && p.v <= 0.92) return 2;
    if (p.v >= 0.86 && au <= 0.26 && (au >= 0.14 || p.v >= 0.94)) return 2;
    return kNoPart;
}

int tornado(int variant, const MotifPoint& p) {
    // A funnel narrowing downwards, wound with slanted bands.
    const double wobble = 0.06 * std::sin(p.v * 9 + variant);
    if (std::abs(p.u) > 1.0 - 0.82 * p.v + wobble) return kNoPart;
    return static_cast<int>(std::floor(p.v * 6 + 0.35 * std::abs(p.u) * (variant % 2 ? 1 : -1) + 6)) % 3;
}

int windChimes(int variant, const MotifPoint& p) {
    // A bar, chains hanging from it and a bell at the end of each.
    if (p.v < 0.12) return barBlock(p.u, 0, 3);
    const double x = p.u * 4.5;
    const double lanes[] = {0.0, 2.0, 4.0};
    for (int i = 0; i < 3; ++i) {
        const double end = 0.55 + 0.12 * ((i + variant) % 3);
        if (std::abs(std::abs(x) - lanes[i]) <= 0.5 && p.v <= end) return 1;
        if (dist(std::abs(p.u), p.v, lanes[i] / 4.5, end + 0.11) <= 0.24) return 2;
    }
    return kNoPart;
}

int kite(int variant, const MotifPoint& p) {
    // A kite in four quarters and its tail with bows.
    const double centreV = 0.32;
    const double reach = p.v < centreV ? p.v / centreV : 1 - (p.v - centreV) / 0.38;
    if (reach >= 0 && std::abs(p.u) <= 0.8 * reach) return (p.u < 0) + 2 * (p.v < centreV);
    if (p.v > centreV + 0.38) {
        if (std::abs(p.u) <= 0.07) return 0;
        const double bow = std::fmod(p.v - 0.72, 0.14);
        if (bow < 0.06 && std::abs(p.u) <= 0.24 + 0.04 * (variant % 2)) return 1;
    }
    return kNoPart;
}

int raindrops(int variant, const MotifPoint& p) {
    // Three drops, round below and pointed on top.
    struct Drop { double u, v, r; } const drops[] = {{0, 0.58, 0.42}, {0.66, 0.4 + 0.06 * (variant % 3), 0.3}};
    for (int i = 0; i < 2; ++i) {
        const Drop& d = drops[i];
        const double du = std::abs(std::abs(p.u) - (i == 0 ? 0 : d.u));
        const double bottom = d.v + d.r / 4;
        const bool round = dist(du, p.v, 0, bottom) <= d.r;
        const double tipV = bottom - d.r * 1.25;
        const bool point = p.v >= tipV && p.v <= bottom && du <= (p.v - tipV) / (bottom - tipV) * d.r * 0.85;
        if (round || point) return i == 0 ? (p.v > bottom ? 1 : 0) : 2;
    }
    return kNoPart;
}

// ---- World 3: rocks and plants -------------------------------------------------------------

int stalactites(int variant, const MotifPoint& p) {
    // Rock hanging from a mossy ledge, ending in points.
    if (p.v < 0.16) return barBlock(p.u, 0, 3);
    const double peaks[] = {0.0, 0.5, 1.0};
    for (int i = 0; i < 3; ++i) {
        const double length = 1.0 - 0.22 * ((i + variant) % 3);
        const double halfWidth = 0.28;
        const double du = std::abs(std::abs(p.u) - peaks[i]);
        if (du <= halfWidth * (1 - p.v / length)) return p.v > length * 0.62 ? 2 : 1;
    }
    return kNoPart;
}

int firTree(int variant, const MotifPoint& p) {
    // Three tiers of branches and a trunk.
    const double au = std::abs(p.u);
    if (p.v > 0.84) return au <= 0.16 ? 2 : kNoPart;
    const double spread = 0.9 + 0.1 * (variant % 2);
    for (int tier = 2; tier >= 0; --tier) {
        const double top = tier * 0.25;
        const double t = (p.v - top) / 0.36;
        if (t >= 0 && t <= 1 && au <= (0.3 + 0.2 * tier) * spread * t + 0.05) return tier % 2;
    }
    return kNoPart;
}

int mushroom(int variant, const MotifPoint& p) {
    // A spotted cap on a stem.
    const double au = std::abs(p.u);
    if (p.v <= 0.52) {
        if (dist(p.u, p.v, 0, 0.52) > 1.0) return kNoPart;
        const double spot = 0.2 + 0.03 * (variant % 2);
        if (dist(au, p.v, 0.5, 0.3) <= spot || dist(au, p.v, 0, 0.14) <= spot) return 1;
        return 0;
    }
    return au <= 0.3 - 0.05 * (variant % 2) ? 2 : kNoPart;
}

int leafPair(int variant, const MotifPoint& p) {
    // Two leaves hanging from one stalk, each in two halves.
    const double au = std::abs(p.u);
    if (au <= 0.07 && p.v < 0.2) return 2;
    const double tilt = 0.55 + 0.1 * (variant % 2);
    const double cu = 0.47, cv = 0.55;
    const double du = au - cu, dv = 2 * (p.v - cv);
    const double along = du * std::cos(tilt) + dv * std::sin(tilt);
    const double across = -du * std::sin(tilt) + dv * std::cos(tilt);
    if ((along / 0.75) * (along / 0.75) + (across / 0.36) * (across / 0.36) > 1) return kNoPart;
    return across < 0 ? 0 : 1;
}

int crystals(int variant, const MotifPoint& p) {
    // Columns of crystal of different lengths, pointed at the bottom.
    const double centres[] = {0.0, 0.42, 0.8};
    for (int i = 0; i < 3; ++i) {
        const double du = std::abs(std::abs(p.u) - centres[i]);
        const double half = i == 0 ? 0.2 : 0.16;
        const double length = 1.0 - 0.15 * ((i * 2 + variant) % 3);
        const double taper = length - 0.22;
        if (p.v > length) continue;
        const double width = p.v <= taper ? half : half * (length - p.v) / (length - taper);
        if (du <= width + 0.02) return i;
    }
    return kNoPart;
}

int terraces(int variant, const MotifPoint& p) {
    // Ledges of stone stepping in towards the bottom, each ledge in blocks.
    const int steps = 4 + variant % 2;
    const int step = std::min(steps - 1, static_cast<int>(p.v * steps));
    if (std::abs(p.u) > 1.0 - step * (0.8 / steps)) return kNoPart;
    const int block = static_cast<int>(std::floor((std::abs(p.u) + 0.2) * 2.2));
    return (step + block) % 2 + (block == 0 && step % 2 == 0 ? 2 : 0);
}

int flower(int variant, const MotifPoint& p) {
    // Petals round a centre, on a stem with two leaves.
    const double cv = 0.36;
    const double d = dist(p.u, p.v, 0, cv);
    if (d <= 0.26) return 0;
    const int petals = 6 + 2 * (variant % 2);
    const double a = angleFrom(p.u, p.v, 0, cv);
    const double petal = 0.62 + 0.2 * std::cos(petals * a);
    if (d <= petal && p.v <= 0.72) return 1;
    const double au = std::abs(p.u);
    if (p.v > 0.6 && au <= 0.07) return 2;
    if (p.v > 0.7 && dist(au, p.v, 0.26, 0.82) <= 0.2) return 3;
    return kNoPart;
}

int caveArch(int /*variant*/, const MotifPoint& p) {
    // An arch of stone blocks with its opening below.
    const double au = std::abs(p.u);
    if (au > 0.95) return kNoPart;
    if (p.v > 0.4 && dist(p.u, p.v, 0, 1.05) < 0.62) return kNoPart;
    const int course = static_cast<int>(p.v * 3.5);
    const int block = static_cast<int>(std::floor((p.u + 1) * 1.5 + (course % 2) * 0.5));
    return (course + block) % 2;
}

// ---- World 4: the desert -------------------------------------------------------------------

int pyramid(int variant, const MotifPoint& p) {
    // Courses of stone to the apex at the top, a door at the foot.
    const double au = std::abs(p.u);
    if (au > 0.12 + 0.88 * p.v) return kNoPart;
    if (p.v > 0.74 && au <= 0.14) return 2;
    const int courses = 4 + variant % 2;
    return static_cast<int>(p.v * courses) % 2;
}

int sun(int variant, const MotifPoint& p) {
    // A disc with a bright core and rays all round.
    const double d = dist(p.u, p.v, 0, 0.5);
    if (d <= 0.3) return 1;
    if (d <= 0.58) return 0;
    const int rays = 8 + 4 * (variant % 2);
    const double a = angleFrom(p.u, p.v, 0, 0.5);
    const double offRay = std::abs(std::remainder(a * rays / (2 * kPi), 1.0));
    return d <= 1.02 && offRay <= 0.22 ? 2 : kNoPart;
}

int palmTree(int variant, const MotifPoint& p) {
    // Drooping fronds, coconuts under them and a ringed trunk.
    const double au = std::abs(p.u);
    const double droop = 0.5 + 0.1 * (variant % 2);
    const double frond = 0.14 + droop * std::pow(au, 1.6);
    if (au <= 0.95 && std::abs(p.v - frond) <= 0.085 + 0.03 * (1 - au)) return 0;
    if (dist(au, p.v, 0.12, 0.3) <= 0.14) return 1;
    if (au <= 0.11 && p.v >= 0.2) return 2 + static_cast<int>(p.v * 6) % 2;
    return kNoPart;
}

int cactus(int variant, const MotifPoint& p) {
    // A cactus with two raised arms in a pot.
    const double au = std::abs(p.u);
    if (p.v >= 0.82) return au <= 0.36 - (p.v - 0.82) * 0.4 ? 2 : kNoPart;
    if (au <= 0.17) return 0;
    const double armV = 0.46 + 0.06 * (variant % 2);
    if (p.v >= armV - 0.07 && p.v <= armV + 0.07 && au <= 0.6) return 1;
    if (au >= 0.46 && au <= 0.66 && p.v >= 0.12 && p.v <= armV) return 1;
    return kNoPart;
}

int hourglass(int variant, const MotifPoint& p) {
    // Frame bars top and bottom, sand running from the upper bulb to the lower one.
    const double au = std::abs(p.u);
    if (p.v < 0.1 || p.v > 0.9) return au <= 0.85 ? barBlock(p.u, 0, 4) : kNoPart;
    const double glass = 0.1 + 0.75 * std::abs(2 * p.v - 1) * 1.1;
    if (au > std::min(glass, 0.75)) return au >= 0.8 && au <= 0.9 ? 0 : kNoPart;
    const double level = 0.3 + 0.06 * (variant % 3);
    if (p.v < 0.5) return p.v > level ? 1 : 3;
    return p.v > 1 - level ? 2 : 3;
}

int gem(int /*variant*/, const MotifPoint& p) {
    // A cut stone: a crown over a pointed base, facets in turn.
    const double au = std::abs(p.u);
    const double girdle = 0.32;
    if (p.v < girdle) {
        if (au > 0.55 + 0.4 * p.v / girdle) return kNoPart;
        return au < 0.3 ? 0 : 1;
    }
    if (au > 0.95 * (1 - (p.v - girdle) / (1 - girdle)) + 0.04) return kNoPart;
    return (p.u < 0) ? 2 : 3;
}

int amphora(int variant, const MotifPoint& p) {
    // A jar with a narrow neck, a round belly and painted bands.
    const double au = std::abs(p.u);
    const double radius = p.v < 0.18 ? 0.42 : p.v < 0.3 ? 0.22 : 0.24 + 0.62 * std::sin(kPi * (p.v - 0.3) / 0.74);
    if (au > radius || p.v > 0.98) return kNoPart;
    if (p.v < 0.3) return 0;
    const int band = static_cast<int>((p.v - 0.3) * (6 + variant % 2));
    return 1 + band % 3;
}

// ---- World 5: the magic sky ----------------------------------------------------------------

int star(int variant, const MotifPoint& p) {
    // A five-pointed star with a bright heart.
    const double cv = 0.54;
    const double d = dist(p.u, p.v, 0, cv);
    const double a = angleFrom(p.u, p.v, 0, cv) + kPi; // a point straight up
    const double sector = std::abs(std::remainder(a * 5 / (2 * kPi), 1.0)); // 0 on a point
    const double edge = 0.42 + (1.02 - 0.42) * std::max(0.0, 1 - 2 * sector);
    if (d > edge) return kNoPart;
    if (d <= 0.3 + 0.04 * (variant % 2)) return 1;
    return sector < 0.25 && d > 0.6 ? 2 : 0;
}

int crescent(int variant, const MotifPoint& p) {
    // A moon lying on its back with two small stars in its bowl.
    const double d = dist(p.u, p.v, 0, 0.44);
    const double bite = dist(p.u, p.v, 0, 0.2 - 0.04 * (variant % 2));
    if (d <= 1.0 && bite > 0.8) return p.v > 0.84 ? 1 : 0;
    if (dist(std::abs(p.u), p.v, 0.32, 0.3) <= 0.17) return 2;
    return kNoPart;
}

int heart(int variant, const MotifPoint& p) {
    // A heart with a border round its fill.
    const double scale = 1.25 + 0.05 * (variant % 2);
    auto inside = [&](double s) {
        const double x = p.u * s, y = 1.15 - 2.4 * p.v;
        const double yy = y / (s / scale), xx = x;
        const double a = xx * xx + yy * yy - 1;
        return a * a * a - xx * xx * yy * yy * yy <= 0;
    };
    if (!inside(scale)) return kNoPart;
    return inside(scale * 1.45) ? (p.u < 0 ? 1 : 2) : 0;
}

int rocket(int variant, const MotifPoint& p) {
    // Nose, body with a window, fins and a flame.
    const double au = std::abs(p.u);
    if (p.v < 0.24) return au <= 0.06 + p.v * 1.5 ? 0 : kNoPart;
    if (p.v < 0.72) {
        if (au <= 0.4) return dist(p.u, p.v, 0, 0.42) <= 0.2 + 0.02 * (variant % 2) ? 2 : 1;
        if (p.v > 0.48 && au <= 0.4 + (p.v - 0.48) * 2.2) return 0;
        return kNoPart;
    }
    if (p.v < 0.8) return au <= 0.85 && au > 0.4 ? 0 : au <= 0.3 ? 3 : kNoPart;
    return au <= 0.3 * (1 - (p.v - 0.8) / 0.25) + 0.06 ? 3 : kNoPart;
}

int crown(int variant, const MotifPoint& p) {
    // Three broad points over a band with jewels.
    const double au = std::abs(p.u);
    if (au > 0.98 || p.v > 0.92) return kNoPart;
    if (p.v >= 0.56) {
        const double gemU = au < 0.3 ? 0.0 : 0.62;
        return dist(au, p.v, gemU, 0.74) <= 0.2 ? 1 : 0;
    }
    const double tips[] = {0.0, 0.66};
    for (double tip : tips) {
        const double top = tip == 0 ? 0.0 : 0.12 + 0.06 * (variant % 2);
        if (p.v >= top && std::abs(au - tip) <= 0.34 * (p.v - top) / (0.56 - top) + 0.06) return 2;
    }
    return kNoPart;
}

int rainbow(int variant, const MotifPoint& p) {
    // Arches of colour over two clouds.
    const double au = std::abs(p.u);
    if (p.v > 0.72 && dist(au, p.v, 0.72, 0.86) <= 0.3) return 6;
    const double d = dist(p.u, p.v, 0, 1.0);
    if (d < 0.36 || d > 1.04) return kNoPart;
    const int bands = 5 + variant % 2;
    return static_cast<int>((d - 0.36) / (0.68 / bands));
}

int floatingIsland(int variant, const MotifPoint& p) {
    // Grass on top, layered rock tapering below, a waterfall down the middle.
    const double au = std::abs(p.u);
    if (p.v < 0.2) return au <= 0.95 - 0.1 * (variant % 2) ? barBlock(p.u, 0, 4) : kNoPart;
    const double width = 0.95 * std::pow(std::max(0.0, 1 - (p.v - 0.2) / 0.8), 0.75);
    if (au <= 0.09 && p.v <= 0.95) return 3;
    if (au > width) return kNoPart;
    return 1 + static_cast<int>((p.v - 0.2) * 5) % 2;
}

int castle(int variant, const MotifPoint& p) {
    // Towers with pointed roofs over battlements and a gate.
    const double au = std::abs(p.u);
    const double towers[] = {0.0, 0.78};
    for (double t : towers) {
        const double half = t == 0 ? 0.2 : 0.17;
        const double roofTop = t == 0 ? 0.0 : 0.12 + 0.04 * (variant % 2);
        const double roofBottom = roofTop + 0.22;
        const double du = std::abs(au - t);
        if (p.v >= roofTop && p.v < roofBottom && du <= (half + 0.05) * (p.v - roofTop) / (roofBottom - roofTop) + 0.03)
            return 2;
        if (p.v >= roofBottom && du <= half) return 0;
    }
    if (au > 0.95 || p.v < 0.44) return kNoPart;
    if (p.v < 0.52) return static_cast<int>(std::floor(au * 4.5 + 0.25)) % 2 == 0 ? 1 : kNoPart;
    if (au < 0.2 && p.v > 0.76) return kNoPart;
    return 1;
}

int ringedPlanet(int variant, const MotifPoint& p) {
    // A striped planet with a tilted ring round it.
    const double d = dist(p.u, p.v, 0, 0.5);
    const double tilt = 0.18 + 0.04 * (variant % 2);
    const double ringV = (p.v - 0.5 - tilt * p.u * 0.5) / 0.14;
    const double ringR = p.u * p.u / 0.95 + ringV * ringV;
    const bool ring = std::abs(ringR - 1) <= 0.38;
    if (ring && (d > 0.56 || ringV > 0)) return 2;
    if (d <= 0.56) return static_cast<int>((p.v - 0.5 + 0.3) * 6) % 2;
    return kNoPart;
}

using MotifFunction = int (*)(int, const MotifPoint&);
struct Motif {
    const char* name;
    MotifFunction part;
};

const Motif kSea[] = {{"waves", seaWaves},       {"whirlpool", whirlpool}, {"jellyfish", jellyfish},
                      {"fish pair", fishPair},   {"scallop", scallop},     {"sailboat", sailboat},
                      {"bubbles", seaBubbles}};
const Motif kStorm[] = {{"rain cloud", rainCloud}, {"lightning", lightning}, {"umbrella", umbrella},
                        {"tornado", tornado},       {"wind chimes", windChimes}, {"kite", kite},
                        {"raindrops", raindrops}};
const Motif kRock[] = {{"stalactites", stalactites}, {"fir tree", firTree}, {"mushroom", mushroom},
                       {"leaves", leafPair},         {"crystals", crystals}, {"terraces", terraces},
                       {"flower", flower},           {"cave arch", caveArch}};
const Motif kDesert[] = {{"pyramid", pyramid}, {"sun", sun},   {"palm tree", palmTree}, {"cactus", cactus},
                         {"hourglass", hourglass}, {"gem", gem}, {"amphora", amphora}};
const Motif kSky[] = {{"star", star},     {"crescent", crescent}, {"heart", heart},
                      {"rocket", rocket}, {"crown", crown},       {"rainbow", rainbow},
                      {"floating island", floatingIsland}, {"castle", castle}, {"ringed planet", ringedPlanet}};

struct MotifSet {
    const Motif* motifs;
    int count;
};

MotifSet setOf(int world) {
    switch (world) {
    case 1: return {kSea, static_cast<int>(std::size(kSea))};
    case 2: return {kStorm, static_cast<int>(std::size(kStorm))};
    case 3: return {kRock, static_cast<int>(std::size(kRock))};
    case 4: return {kDesert, static_cast<int>(std::size(kDesert))};
    default: return {kSky, static_cast<int>(std::size(kSky))};
    }
}

} // namespace

int motifCount(int world) { return setOf(world).count; }

std::string motifName(int world, int motif) {
    const MotifSet set = setOf(world);
    return motif >= 0 && motif < set.count ? set.motifs[motif].name : "?";
}

int motifPart(int world, int motif, int variant, const MotifPoint& p) {
    const MotifSet set = setOf(world);
    if (motif < 0 || motif >= set.count) return kNoPart;
    return set.motifs[motif].part(variant, p);
}

} // namespace assetgen
