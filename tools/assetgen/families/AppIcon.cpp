// The program's icon for desktop menus: three glossy bubbles on a rounded sky tile, 256 x 256,
// written as "icon/bubble.png" (the install puts it in the XDG icon theme).
#include <cairo.h>

#include <string>

#include "Generator.h"
#include "art/Bubbles.h"
#include "art/Gloss.h"
#include "core/Colour.h"
#include "core/Files.h"
#include "core/Shapes.h"

namespace assetgen {
namespace {

constexpr int kIconSize = 256;

bool generateAppIcon(const std::string& outRoot) {
    Picture icon(kIconSize, kIconSize);
    cairo_t* cr = icon.cr();
    roundedRectPath(cr, 8, 8, kIconSize - 16, kIconSize - 16, 48);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 8, 0, kIconSize - 8);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.35, 0.72, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.12, 0.32, 0.72);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    struct Ball {
        double x, y, r;
        int colour;
    };
    for (const Ball& ball : {Ball{88, 150, 56, 1}, Ball{170, 150, 56, 3}, Ball{129, 82, 56, 4}})
        drawGlossyBall(cr, ball.x, ball.y, ball.r, bubbleColour(ball.colour));
    return writeFile(resourcePath(outRoot, "icon", "bubble.png"), icon.png());
}

} // namespace
} // namespace assetgen

ASSETGEN_GENERATOR("app-icon", assetgen::generateAppIcon);
