#include "art/Backgrounds.h"

#include <cmath>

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

void paintAurora(cairo_t* cr, double y, const Rgba& colour, uint64_t seed) {
    Rng rng(seed);
    for (int band = 0; band < 3; ++band) {
        const double offset = rng.range(-60, 60), phase = rng.range(0, 6.3);
        cairo_move_to(cr, 0, y + offset);
        for (int x = 0; x <= W; x += 8)
            cairo_line_to(cr, x, y + offset + 50 * std::sin(x / W * 3 * M_PI + phase));
        cairo_set_line_width(cr, 70 - band * 18);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, withAlpha(colour, 0.12 + 0.05 * band));
        cairo_stroke(cr);
    }
}

void paintPines(cairo_t* cr, uint64_t seed, double baseY, double height, const Rgba& colour) {
    Rng rng(seed);
    for (double x = -20; x < W + 20; x += rng.range(26, 44)) {
        const double h = height * rng.range(0.7, 1.2), w = h * 0.38;
        cairo_move_to(cr, x, baseY - h);
        for (int tier = 1; tier <= 3; ++tier) {
            const double ty = baseY - h + h * tier / 3.2;
            cairo_line_to(cr, x + w * tier / 3, ty);
            cairo_line_to(cr, x + w * tier / 6, ty);
        }
        cairo_line_to(cr, x + 3, baseY);
        cairo_line_to(cr, x - 3, baseY);
        for (int tier = 3; tier >= 1; --tier) {
            const double ty = baseY - h + h * tier / 3.2;
            cairo_line_to(cr, x - w * tier / 6, ty);
            cairo_line_to(cr, x - w * tier / 3, ty);
        }
        cairo_close_path(cr);
        setColour(cr, colour);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, baseY - 2, W, H - baseY + 2);
    setColour(cr, colour);
    cairo_fill(cr);
}

void paintWater(cairo_t* cr, double top, const Rgba& colour, double moonX) {
    cairo_rectangle(cr, 0, top, W, H - top);
    fillLinearGradient(cr, 0, top, 0, H, {{0, lighter(colour, 0.15)}, {1, darker(colour, 0.5)}});
    Rng rng(77);
    for (double y = top + 6; y < H; y += rng.range(10, 22)) {
        const double spread = 30 + (y - top) * 0.35;
        const double x = moonX + rng.range(-spread, spread);
        roundedRectPath(cr, x - 20, y, rng.range(20, 70), 3, 1.5);
        cairo_set_source_rgba(cr, 1, 0.97, 0.8, 0.55 * (1 - (y - top) / (H - top)));
        cairo_fill(cr);
    }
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

void paintLagoon(cairo_t* cr) {
    paintSky(cr, rgb255(6, 10, 48), rgb255(24, 50, 130), rgb255(60, 110, 190));
    paintStars(cr, 11, 260, H * 0.7);
    paintMoon(cr, 470, 230, 62, rgb255(200, 220, 255));
    paintRidge(cr, 12, H * 0.72, 40, rgb255(20, 36, 90), rgb255(10, 20, 60));
    paintWater(cr, H * 0.76, rgb255(20, 60, 140), 470);
}

void paintForest(cairo_t* cr) {
    paintSky(cr, rgb255(4, 16, 36), rgb255(10, 60, 80), rgb255(30, 110, 100));
    paintStars(cr, 21, 200, H * 0.6);
    paintAurora(cr, 260, rgb255(90, 255, 170), 22);
    paintMoon(cr, 150, 170, 40, rgb255(200, 255, 220));
    paintRidge(cr, 23, H * 0.7, 70, rgb255(14, 60, 60), rgb255(8, 36, 40));
    paintPines(cr, 24, H * 0.8, 150, rgb255(6, 34, 32));
    paintPines(cr, 25, H * 0.9, 210, rgb255(2, 18, 18));
}

void paintDesert(cairo_t* cr) {
    paintSky(cr, rgb255(24, 8, 60), rgb255(110, 40, 130), rgb255(230, 120, 110));
    paintStars(cr, 31, 220, H * 0.55);
    paintMoon(cr, 320, 300, 110, rgb255(255, 200, 220));
    paintRidge(cr, 32, H * 0.72, 60, rgb255(150, 70, 120), rgb255(90, 40, 90));
    paintRidge(cr, 33, H * 0.82, 50, rgb255(110, 40, 100), rgb255(60, 20, 70));
    paintRidge(cr, 34, H * 0.92, 40, rgb255(60, 18, 60), rgb255(30, 8, 40));
}

void paintIcePeaks(cairo_t* cr) {
    paintSky(cr, rgb255(4, 14, 50), rgb255(30, 80, 160), rgb255(120, 190, 240));
    paintStars(cr, 41, 240, H * 0.6);
    paintAurora(cr, 200, rgb255(120, 200, 255), 42);
    paintAurora(cr, 330, rgb255(190, 120, 255), 43);
    paintRidge(cr, 44, H * 0.66, 170, rgb255(230, 245, 255), rgb255(90, 140, 210), 2.2);
    paintRidge(cr, 45, H * 0.8, 110, rgb255(170, 210, 250), rgb255(50, 90, 170), 2.2);
    paintRidge(cr, 46, H * 0.92, 50, rgb255(240, 250, 255), rgb255(150, 190, 240));
}

void paintVolcano(cairo_t* cr) {
    paintSky(cr, rgb255(20, 4, 24), rgb255(80, 16, 40), rgb255(190, 60, 40));
    paintStars(cr, 51, 160, H * 0.5);
    // The volcano with a glowing crater and lava streams.
    const double craterY = H * 0.52;
    drawGlow(cr, W / 2, craterY, 260, {1, 0.4, 0.1, 0.5});
    cairo_move_to(cr, -40, H);
    cairo_line_to(cr, W / 2 - 70, craterY);
    cairo_line_to(cr, W / 2 + 70, craterY);
    cairo_line_to(cr, W + 40, H);
    cairo_close_path(cr);
    fillLinearGradient(cr, 0, craterY, 0, H, {{0, rgb255(70, 20, 30)}, {1, rgb255(20, 6, 12)}});
    Rng rng(52);
    for (int stream = 0; stream < 4; ++stream) {
        double x = W / 2 + rng.range(-50, 50), y = craterY;
        cairo_move_to(cr, x, y);
        while (y < H) {
            y += 40;
            x += rng.range(-25, 25) + (x - W / 2) * 0.08;
            cairo_line_to(cr, x, y);
        }
        cairo_set_line_width(cr, 7);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgba(cr, 1, 0.5, 0.1, 0.85);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 40; ++i) {
        circlePath(cr, W / 2 + rng.range(-160, 160), craterY - rng.range(20, 400), rng.range(1.5, 3.5));
        cairo_set_source_rgba(cr, 1, rng.range(0.4, 0.8), 0.1, rng.range(0.5, 1));
        cairo_fill(cr);
    }
    paintRidge(cr, 53, H * 0.93, 30, rgb255(30, 8, 14), rgb255(10, 2, 6));
}

} // namespace

Picture drawWorldBackground(int world) {
    Picture picture(kScreenWidth, kScreenHeight);
    cairo_t* cr = picture.cr();
    // The scenes follow the world names: blue water, a purple sky, green woods, golden fire
    // light and an aurora.
    switch (world) {
    case 1: paintLagoon(cr); break;
    case 2: paintDesert(cr); break;
    case 3: paintForest(cr); break;
    case 4: paintVolcano(cr); break;
    default: paintIcePeaks(cr); break;
    }
    paintPlayfieldShade(cr);
    return picture;
}

Picture drawEndlessBackground() {
    Picture picture(kScreenWidth, kScreenHeight);
    cairo_t* cr = picture.cr();
    paintSky(cr, rgb255(2, 2, 16), rgb255(12, 8, 44), rgb255(30, 12, 70));
    // Nebula clouds, then stars, then a ringed planet.
    Rng rng(61);
    for (int i = 0; i < 26; ++i) {
        const Rgba tint = i % 2 ? rgb255(160, 60, 200, 0.13) : rgb255(40, 120, 220, 0.13);
        drawGlow(cr, 320 + 260 * std::sin(i * 0.7) + rng.range(-60, 60), 200 + i * 32 + rng.range(-40, 40),
                 rng.range(90, 170), tint);
    }
    paintStars(cr, 62, 420, H);
    const double px = 150, py = 820, pr = 70;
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
    drawGlossyBall(cr, 520, 330, 26, rgb255(90, 160, 230));
    paintPlayfieldShade(cr);
    return picture;
}

Picture drawMenuSky() {
    Picture picture(kScreenWidth, kScreenHeight);
    cairo_t* cr = picture.cr();
    paintSky(cr, rgb255(8, 12, 60), rgb255(36, 60, 160), rgb255(90, 140, 220));
    paintStars(cr, 71, 300, H * 0.8);
    paintMoon(cr, 520, 150, 48, rgb255(200, 220, 255));
    paintRidge(cr, 72, H * 0.86, 50, rgb255(30, 50, 120), rgb255(14, 20, 70));
    paintRidge(cr, 73, H * 0.94, 30, rgb255(16, 24, 80), rgb255(6, 10, 40));
    return picture;
}

} // namespace assetgen
