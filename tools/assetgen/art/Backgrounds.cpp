#include "art/Backgrounds.h"

#include <cmath>
#include <vector>

#include "art/Gloss.h"
#include "core/Colour.h"
#include "core/Random.h"
#include "core/Shapes.h"

namespace assetgen {

namespace {

constexpr double W = kScreenWidth, H = kScreenHeight;

void paintSky(cairo_t* cr, const Rgba& top, const Rgba& middle, const Rgba& bottom) {
    cairo_rectangle(cr, 0, 0, W, H);
    fillLinearGradient(cr, 0, 0, 0, H, {{0, top}, {0.55, middle}, {1, bottom}});
}

void paintStars(cairo_t* cr, uint64_t seed, int count, double maxY) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(0, W), y = rng.range(0, maxY);
        const double r = rng.uniform() < 0.92 ? rng.range(0.6, 1.6) : rng.range(2, 3);
        const double alpha = rng.range(0.35, 1.0) * (1 - 0.6 * y / maxY);
        if (r > 2) drawGlow(cr, x, y, r * 4, {0.8, 0.85, 1, alpha * 0.5});
        circlePath(cr, x, y, r);
        cairo_set_source_rgba(cr, 1, 1, 0.95, alpha);
        cairo_fill(cr);
    }
}

void paintMoon(cairo_t* cr, double x, double y, double r, const Rgba& glow) {
    drawGlow(cr, x, y, r * 3.2, withAlpha(glow, 0.35));
    cairo_pattern_t* face = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
    addStop(face, 0, rgb255(255, 252, 230));
    addStop(face, 1, rgb255(230, 222, 190));
    circlePath(cr, x, y, r);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    static const double craters[][3] = {{-0.3, -0.1, 0.18}, {0.25, 0.3, 0.13}, {0.1, -0.4, 0.09}, {-0.1, 0.45, 0.07}};
    for (const auto& c : craters) {
        circlePath(cr, x + c[0] * r, y + c[1] * r, c[2] * r);
        cairo_set_source_rgba(cr, 0.75, 0.7, 0.55, 0.35);
        cairo_fill(cr);
    }
}

// A ridge line from left to right made of a few sine waves, filled down to the bottom.
void paintRidge(cairo_t* cr, uint64_t seed, double baseY, double amplitude, const Rgba& top, const Rgba& bottom,
                double sharpness = 1.0) {
    Rng rng(seed);
    const double f1 = rng.range(1.5, 3), f2 = rng.range(4, 7), f3 = rng.range(9, 14);
    const double p1 = rng.range(0, 6.3), p2 = rng.range(0, 6.3), p3 = rng.range(0, 6.3);
    cairo_move_to(cr, 0, H);
    for (int x = 0; x <= W; x += 4) {
        const double t = x / W * 2 * M_PI;
        double wave = 0.6 * std::sin(f1 * t + p1) + 0.3 * std::sin(f2 * t + p2) + 0.1 * std::sin(f3 * t + p3);
        if (sharpness > 1) wave = (wave > 0 ? 1 : -1) * std::pow(std::fabs(wave), 1 / sharpness);
        cairo_line_to(cr, x, baseY - amplitude * wave);
    }
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    fillLinearGradient(cr, 0, baseY - amplitude, 0, H, {{0, top}, {1, bottom}});
}

// Darkens the middle of the screen a little, so bubbles stand out from any scene.
void paintPlayfieldShade(cairo_t* cr) {
    cairo_pattern_t* shade = cairo_pattern_create_radial(W / 2, H * 0.45, 80, W / 2, H * 0.45, H * 0.75);
    addStop(shade, 0, {0, 0, 0.05, 0.22});
    addStop(shade, 1, {0, 0, 0.05, 0.0});
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

// The board hangs between picture rows 115 and 853 on every screen height (the backdrop is
// centred 25 above the middle of a visible area 960 to 1136 high). The scenes keep that part
// a dim, calm sky and put their landmarks, the sun and the moon lower, where the launcher is.
constexpr double kHorizon = 885;

// A vertical sky in three stops: top of the picture, the bottom of the board, the horizon.
void paintBoardSky(cairo_t* cr, const Rgba& top, const Rgba& boardBottom, const Rgba& horizon) {
    cairo_rectangle(cr, 0, 0, W, H);
    fillLinearGradient(cr, 0, 0, 0, H, {{0, top}, {853 / H, boardBottom}, {kHorizon / H, horizon}, {1, horizon}});
}

// A soft cloud: overlapping puffs, lit from above, with no hard edge.
void paintCloud(cairo_t* cr, uint64_t seed, double cx, double cy, double width, const Rgba& body, const Rgba& light) {
    Rng rng(seed);
    const int puffs = 9;
    for (int i = 0; i < puffs; ++i) {
        const double t = (i + 0.5) / puffs - 0.5;
        const double x = cx + t * width + rng.range(-12, 12);
        const double r = width * (0.16 + 0.12 * std::cos(t * M_PI)) * rng.range(0.85, 1.15);
        const double y = cy - r * 0.35 + rng.range(-6, 6);
        cairo_pattern_t* puff = cairo_pattern_create_radial(x, y - r * 0.45, r * 0.1, x, y, r);
        addStop(puff, 0, light);
        addStop(puff, 0.55, body);
        addStop(puff, 1, withAlpha(body, 0));
        circlePath(cr, x, y, r);
        cairo_set_source(cr, puff);
        cairo_fill(cr);
        cairo_pattern_destroy(puff);
    }
}

// A sun or moon sinking behind what is drawn after it.
void paintLowLight(cairo_t* cr, double x, double y, double r, const Rgba& face, const Rgba& glow) {
    drawGlow(cr, x, y, r * 3.0, withAlpha(glow, 0.35));
    drawGlow(cr, x, y, r * 1.6, withAlpha(glow, 0.5));
    circlePath(cr, x, y, r);
    setColour(cr, face);
    cairo_fill(cr);
}

// Blue Whirlpool: a night sea whose water turns into a whirlpool below the launcher.
void paintWhirlpool(cairo_t* cr) {
    paintBoardSky(cr, rgb255(3, 8, 34), rgb255(10, 30, 78), rgb255(46, 96, 150));
    paintStars(cr, 11, 200, 800);
    paintLowLight(cr, 505, 902, 30, rgb255(250, 248, 228), rgb255(190, 215, 255));
    // Far islands on the horizon.
    const double islands[][3] = {{60, 150, 22}, {420, 80, 12}}; // centre x, width, height
    for (const auto& island : islands) {
        cairo_move_to(cr, island[0] - island[1] / 2, kHorizon);
        cairo_curve_to(cr, island[0] - island[1] / 4, kHorizon - island[2], island[0] + island[1] / 4,
                       kHorizon - island[2] * 1.3, island[0] + island[1] / 2, kHorizon);
        cairo_close_path(cr);
        setColour(cr, rgb255(12, 30, 64));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, kHorizon, W, H - kHorizon);
    fillLinearGradient(cr, 0, kHorizon, 0, H, {{0, rgb255(30, 80, 140)}, {0.4, rgb255(14, 48, 104)}, {1, rgb255(4, 16, 50)}});
    // The moon's path on the water.
    Rng rng(12);
    for (double y = kHorizon + 6; y < 980; y += rng.range(6, 12)) {
        const double spread = 8 + (y - kHorizon) * 0.5;
        roundedRectPath(cr, 505 + rng.range(-spread, spread) - 14, y, rng.range(14, 40), 2.5, 1.2);
        cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.5 * (1 - (y - kHorizon) / 100));
        cairo_fill(cr);
    }
    // The whirlpool, seen from low: spiral arms of foam round a dark eye, in perspective.
    const double cx = 300, cy = 1010, squash = 0.34;
    cairo_pattern_t* eye = cairo_pattern_create_radial(cx, cy, 4, cx, cy, 170);
    addStop(eye, 0, rgb255(0, 6, 24, 0.95));
    addStop(eye, 0.35, rgb255(4, 22, 64, 0.7));
    addStop(eye, 1, rgb255(10, 40, 100, 0));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, squash);
    cairo_translate(cr, -cx, -cy);
    circlePath(cr, cx, cy, 170);
    cairo_set_source(cr, eye);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(eye);
    for (int arm = 0; arm < 5; ++arm) {
        const double phase = arm * 2 * M_PI / 5;
        for (int i = 0; i < 60; ++i) {
            const double t0 = i * 0.09, t1 = (i + 1) * 0.09;
            const double r0 = 14 + t0 * 34, r1 = 14 + t1 * 34;
            cairo_move_to(cr, cx + r0 * std::cos(t0 + phase), cy + squash * r0 * std::sin(t0 + phase));
            cairo_line_to(cr, cx + r1 * std::cos(t1 + phase), cy + squash * r1 * std::sin(t1 + phase));
            // Thin near the eye and at the far end, widest between.
            const double f = static_cast<double>(i) / 60;
            cairo_set_line_width(cr, 1 + 5 * std::sin(f * M_PI));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_source_rgba(cr, 0.75, 0.92, 1, 0.15 + 0.5 * std::sin(f * M_PI) * (1 - 0.5 * f));
            cairo_stroke(cr);
        }
    }
}

// Purple Storm: heavy clouds low over dark hills, a bolt of lightning between them.
void paintStorm(cairo_t* cr) {
    paintBoardSky(cr, rgb255(10, 3, 24), rgb255(40, 14, 70), rgb255(74, 36, 112));
    // Thin high cloud over the board, barely there.
    for (int i = 0; i < 4; ++i)
        paintCloud(cr, 20 + i, 100 + 150 * i, 240 + 150 * (i % 2), 260, rgb255(40, 16, 72, 0.22), rgb255(60, 30, 96, 0.22));
    // The storm front far off, then the lightning out of it, then the nearer, darker banks.
    for (int i = 0; i < 5; ++i)
        paintCloud(cr, 30 + i, -40 + 170 * i, 870 + 18 * (i % 2), 300, rgb255(54, 26, 92), rgb255(132, 96, 182));
    const double bolt[][2] = {{484, 790}, {452, 842}, {488, 868}, {440, 924}, {472, 940}, {426, 1000}};
    const double branch[][2] = {{488, 868}, {534, 894}, {524, 920}, {562, 948}};
    drawGlow(cr, 470, 880, 170, {0.75, 0.6, 1, 0.45});
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto* line : {&bolt[0], &branch[0]}) {
            const int count = line == &bolt[0] ? 6 : 4;
            cairo_move_to(cr, line[0][0], line[0][1]);
            for (int i = 1; i < count; ++i) cairo_line_to(cr, line[i][0], line[i][1]);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, pass == 0 ? (line == &bolt[0] ? 12 : 8) : (line == &bolt[0] ? 4 : 2.5));
            if (pass == 0) cairo_set_source_rgba(cr, 0.7, 0.5, 1, 0.5);
            else cairo_set_source_rgb(cr, 0.97, 0.94, 1);
            cairo_stroke(cr);
        }
    }
    paintCloud(cr, 39, 500, 786, 240, rgb255(44, 20, 78), rgb255(100, 70, 150));
    for (int i = 0; i < 3; ++i)
        paintCloud(cr, 40 + i, 20 + 300 * i - 40 * (i == 2), 1010, 300, rgb255(30, 12, 56), rgb255(80, 50, 124));
    // Hills under the storm.
    cairo_move_to(cr, 0, 1040);
    cairo_curve_to(cr, 140, 990, 260, 1010, 340, 1030);
    cairo_curve_to(cr, 430, 1050, 540, 990, 640, 1010);
    cairo_line_to(cr, W, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
    fillLinearGradient(cr, 0, 990, 0, H, {{0, rgb255(28, 12, 46)}, {1, rgb255(8, 2, 16)}});
}

// A rock face: a tapered spire from the bottom, its top edge uneven, with moss on the ledges.
void paintCliff(cairo_t* cr, uint64_t seed, bool left, double top, double width) {
    Rng rng(seed);
    const double edge = left ? 0 : W, inward = left ? 1 : -1;
    std::vector<std::pair<double, double>> outline;
    for (int i = 0; i <= 12; ++i) {
        const double y = top + (H - top) * i / 12.0;
        const double reach = width * (0.35 + 0.65 * std::pow(static_cast<double>(i) / 12, 0.45)) + rng.range(-10, 10);
        outline.emplace_back(edge + inward * reach, y);
    }
    cairo_move_to(cr, edge, top - 20);
    for (const auto& p : outline) cairo_line_to(cr, p.first, p.second);
    cairo_line_to(cr, edge, H);
    cairo_close_path(cr);
    fillLinearGradient(cr, edge, 0, edge + inward * width, 0, {{0, rgb255(8, 24, 22)}, {1, rgb255(22, 52, 42)}});
    // Moss on the ledges: soft green caps along the inner edge.
    for (std::size_t i = 1; i < outline.size(); i += 2) {
        const double x = outline[i].first, y = outline[i].second;
        cairo_save(cr);
        cairo_translate(cr, x - inward * 18, y);
        cairo_scale(cr, 1.8, 0.6);
        circlePath(cr, 0, 0, 14);
        cairo_restore(cr);
        fillLinearGradient(cr, 0, y - 9, 0, y + 9, {{0, rgb255(60, 140, 70)}, {1, rgb255(24, 70, 40, 0)}});
    }
    drawGlow(cr, outline.front().first, top, 40, {0.4, 0.8, 0.5, 0.2});
}

// Green Rock: green cliffs on both sides of a misty valley, mossy boulders in front.
void paintGreenRock(cairo_t* cr) {
    paintBoardSky(cr, rgb255(3, 14, 20), rgb255(8, 40, 46), rgb255(40, 92, 78));
    paintStars(cr, 21, 160, 700);
    // Far ranges in the mist, lighter with distance.
    for (int layer = 0; layer < 2; ++layer) {
        const double base = kHorizon + 15 * layer;
        cairo_move_to(cr, 0, base);
        cairo_curve_to(cr, 120, base - 70 + 20 * layer, 200, base - 20, 300, base - 45);
        cairo_curve_to(cr, 400, base - 80 + 30 * layer, 520, base - 30, W, base - 50);
        cairo_line_to(cr, W, H);
        cairo_line_to(cr, 0, H);
        cairo_close_path(cr);
        setColour(cr, layer == 0 ? rgb255(28, 70, 62) : rgb255(16, 48, 40));
        cairo_fill(cr);
    }
    drawGlow(cr, 320, kHorizon, 260, {0.5, 0.8, 0.7, 0.18});
    paintCliff(cr, 22, true, 540, 120);
    paintCliff(cr, 23, false, 610, 110);
    // Boulders with moss caps in the foreground.
    const double rocks[][3] = {{80, 1000, 70}, {230, 1050, 56}, {420, 1030, 64}, {570, 990, 76}, {330, 1110, 80}};
    for (const auto& rock : rocks) {
        cairo_save(cr);
        cairo_translate(cr, rock[0], rock[1]);
        cairo_scale(cr, 1.3, 0.8);
        circlePath(cr, 0, 0, rock[2]);
        cairo_restore(cr);
        fillLinearGradient(cr, 0, rock[1] - rock[2], 0, rock[1] + rock[2],
                           {{0, rgb255(58, 84, 70)}, {0.5, rgb255(30, 46, 40)}, {1, rgb255(10, 18, 16)}});
        cairo_save(cr);
        cairo_translate(cr, rock[0], rock[1] - rock[2] * 0.55);
        cairo_scale(cr, 1.25, 0.35);
        circlePath(cr, 0, 0, rock[2] * 0.8);
        cairo_restore(cr);
        fillLinearGradient(cr, 0, rock[1] - rock[2] * 0.85, 0, rock[1] - rock[2] * 0.3,
                           {{0, rgb255(90, 170, 80)}, {1, rgb255(40, 110, 50, 0)}});
    }
}

// One dune: a smooth crest, lit on the side facing the sun, shaded behind it.
void paintDune(cairo_t* cr, double left, double right, double crestX, double crestY, double baseY, const Rgba& lit,
               const Rgba& shade) {
    cairo_move_to(cr, left, baseY);
    cairo_curve_to(cr, left + (crestX - left) * 0.5, baseY, crestX - 60, crestY, crestX, crestY);
    cairo_curve_to(cr, crestX + 70, crestY + 6, right - (right - crestX) * 0.4, baseY, right, baseY);
    cairo_line_to(cr, right, H);
    cairo_line_to(cr, left, H);
    cairo_close_path(cr);
    fillLinearGradient(cr, crestX - 200, crestY, crestX + 160, baseY + 40, {{0, lit}, {0.5, mix(lit, shade, 0.5)}, {1, shade}});
}

// Golden Sands: dunes under a low sun, the sky warm only near the horizon.
void paintGoldenSands(cairo_t* cr) {
    paintBoardSky(cr, rgb255(14, 8, 40), rgb255(70, 26, 70), rgb255(246, 168, 80));
    paintStars(cr, 31, 140, 600);
    paintLowLight(cr, 210, 915, 44, rgb255(255, 238, 170), rgb255(255, 170, 70));
    paintDune(cr, -60, 420, 140, 905, 960, rgb255(236, 170, 84), rgb255(130, 60, 44));
    paintDune(cr, 200, 720, 470, 895, 975, rgb255(224, 150, 70), rgb255(110, 48, 40));
    paintDune(cr, -80, 500, 260, 980, 1060, rgb255(200, 122, 56), rgb255(84, 34, 30));
    paintDune(cr, 260, 760, 560, 1010, 1090, rgb255(170, 98, 48), rgb255(60, 22, 22));
    // Ripples in the sand of the nearest dunes.
    for (int i = 0; i < 7; ++i) {
        const double y = 1070 + 10 * i;
        cairo_move_to(cr, 40 + 20 * i, y);
        cairo_curve_to(cr, 150 + 20 * i, y - 8, 260 + 10 * i, y + 6, 360 + 10 * i, y - 4);
        cairo_set_line_width(cr, 1.5);
        cairo_set_source_rgba(cr, 1, 0.85, 0.55, 0.18);
        cairo_stroke(cr);
    }
}

// A floating island: a grassy top over a rock that tapers to a point, a tree on it.
void paintIsland(cairo_t* cr, double cx, double topY, double width, bool tree) {
    const double depth = width * 0.75;
    cairo_move_to(cr, cx - width / 2, topY);
    cairo_curve_to(cr, cx - width * 0.4, topY + depth * 0.5, cx - width * 0.12, topY + depth * 0.8, cx + width * 0.04, topY + depth);
    cairo_curve_to(cr, cx + width * 0.18, topY + depth * 0.6, cx + width * 0.42, topY + depth * 0.35, cx + width / 2, topY);
    cairo_close_path(cr);
    fillLinearGradient(cr, 0, topY, 0, topY + depth, {{0, rgb255(52, 40, 96)}, {1, rgb255(18, 12, 44)}});
    cairo_save(cr);
    cairo_translate(cr, cx, topY);
    cairo_scale(cr, width / 2, width * 0.09);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
    fillLinearGradient(cr, 0, topY - width * 0.09, 0, topY + width * 0.09, {{0, rgb255(70, 170, 120)}, {1, rgb255(24, 80, 70)}});
    if (!tree) return;
    const double tx = cx + width * 0.15, ty = topY - 4;
    cairo_move_to(cr, tx - 3, ty);
    cairo_line_to(cr, tx - 1.5, ty - width * 0.3);
    cairo_line_to(cr, tx + 1.5, ty - width * 0.3);
    cairo_line_to(cr, tx + 3, ty);
    cairo_close_path(cr);
    setColour(cr, rgb255(30, 20, 40));
    cairo_fill(cr);
    drawGlow(cr, tx, ty - width * 0.34, width * 0.18, {0.3, 0.75, 0.6, 0.9});
}

// Aurora curtains: soft vertical rays along a wavy band, faint so the board stays calm.
void paintAuroraCurtain(cairo_t* cr, uint64_t seed, double y, double height, const Rgba& colour) {
    Rng rng(seed);
    const double phase = rng.range(0, 6.3);
    for (double x = -10; x < W + 10; x += 3) {
        const double top = y + 60 * std::sin(x / W * 2.2 * M_PI + phase);
        const double alpha = colour.a * (0.6 + 0.4 * std::sin(x * 0.05 + phase)) * rng.range(0.7, 1.0);
        cairo_rectangle(cr, x, top, 3.2, height);
        fillLinearGradient(cr, 0, top, 0, top + height, {{0, withAlpha(colour, 0)}, {0.25, withAlpha(colour, alpha)}, {1, withAlpha(colour, 0)}});
    }
}

// Magic Sky: a night of aurora curtains with islands floating below.
void paintMagicSky(cairo_t* cr) {
    paintBoardSky(cr, rgb255(4, 4, 24), rgb255(18, 12, 56), rgb255(52, 34, 110));
    paintStars(cr, 41, 320, 860);
    paintAuroraCurtain(cr, 42, 420, 380, rgb255(70, 230, 170, 0.24));
    paintAuroraCurtain(cr, 43, 560, 300, rgb255(160, 90, 240, 0.2));
    paintIsland(cr, 540, 965, 130, false);
    paintIsland(cr, 120, 900, 170, true);
    paintIsland(cr, 350, 1040, 220, true);
}

} // namespace

Picture drawWorldBackground(int world) {
    Picture picture(kScreenWidth, kScreenHeight);
    cairo_t* cr = picture.cr();
    // The scenes follow the world names.
    switch (world) {
    case 1: paintWhirlpool(cr); break;
    case 2: paintStorm(cr); break;
    case 3: paintGreenRock(cr); break;
    case 4: paintGoldenSands(cr); break;
    default: paintMagicSky(cr); break;
    }
    paintPlayfieldShade(cr);
    return picture;
}

Picture drawEndlessBackground() {
    Picture picture(kScreenWidth, kScreenHeight);
    cairo_t* cr = picture.cr();
    // Deep space in cold blues, apart from the worlds' purples: nebula clouds, then stars, then
    // a ringed planet.
    paintSky(cr, rgb255(1, 6, 18), rgb255(4, 22, 46), rgb255(8, 40, 66));
    Rng rng(61);
    for (int i = 0; i < 26; ++i) {
        const Rgba tint = i % 2 ? rgb255(40, 170, 200, 0.12) : rgb255(40, 110, 220, 0.13);
        drawGlow(cr, 320 + 260 * std::sin(i * 0.7) + rng.range(-60, 60), 200 + i * 32 + rng.range(-40, 40),
                 rng.range(90, 170), tint);
    }
    paintStars(cr, 62, 420, H);
    const double px = 480, py = 925, pr = 64; // below the board
    drawGlossyBall(cr, px, py, pr, rgb255(200, 110, 60));
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.28);
    circlePath(cr, 0, 0, pr * 1.7);
    cairo_set_line_width(cr, 16);
    cairo_set_source_rgba(cr, 1, 0.85, 0.6, 0.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    paintPlayfieldShade(cr);
    return picture;
}

Picture drawMenuSky() {
    Picture picture(kScreenWidth, kScreenHeight);
    cairo_t* cr = picture.cr();
    paintSky(cr, rgb255(8, 12, 60), rgb255(36, 60, 160), rgb255(90, 140, 220));
    paintStars(cr, 71, 300, H * 0.8);
    // The moon rises behind the hills at the right: the top corners belong to the wheel button
    // and the promoted game's icon, the top middle to the screens' title ribbons.
    paintMoon(cr, 578, 912, 40, rgb255(200, 220, 255));
    paintRidge(cr, 72, H * 0.86, 50, rgb255(30, 50, 120), rgb255(14, 20, 70));
    paintRidge(cr, 73, H * 0.94, 30, rgb255(16, 24, 80), rgb255(6, 10, 40));
    return picture;
}

} // namespace assetgen
