// Loose textures: the character maps, the coin spin strip, the aim dot and the particle textures.
#include <string>

#include "Generator.h"
#include "art/Glyphs.h"
#include "art/Hud.h"
#include "art/ParticleTextures.h"
#include "core/Files.h"

namespace assetgen {
namespace {

// Each picture is drawn and written in turn, and the first failed write makes ok false for good.
// Files written before the failure stay on disk.
bool generateTextures(const std::string& outRoot) {
    // Both helpers hold outRoot by reference, so they must not outlive this call.
    const auto animation = [&](const std::string& name) { return resourcePath(outRoot, "animation", name); };
    const auto particle = [&](const std::string& name) { return resourcePath(outRoot, "particle", name); };
    const Rgba navy = rgb255(24, 16, 80), white = {1, 1, 1, 1};
    struct CharMap {
        const char* file;
        int width, height;
        GlyphStyle style;
    };
    const CharMap maps[] = {
        {"combo_num.png", 40, 44, {rgb255(255, 210, 255), rgb255(235, 60, 200), navy}},
        {"combo_score.png", 40, 44, {white, rgb255(255, 225, 90), navy}},
        {"combo_score2.png", 40, 44, {rgb255(255, 245, 160), rgb255(255, 120, 20), rgb255(110, 20, 20)}},
        {"number_level.png", 40, 44, {white, rgb255(190, 225, 255), rgb255(20, 60, 150)}},
        {"number4.png", 30, 36, {rgb255(255, 250, 210), rgb255(255, 190, 40), rgb255(120, 60, 0)}},
    };
    bool ok = true;
    // The && chain also skips the drawing: once ok is false, drawCharMap is not called for the
    // remaining maps, nor is any drawing function below.
    for (const CharMap& map : maps) ok = ok && writeFile(animation(map.file), drawCharMap(map.width, map.height, map.style).png());
    ok = ok && writeFile(animation("coin_animation.png"), drawCoinStrip().png());
    ok = ok && writeFile(animation("xuxian.png"), drawAimDot().png());
    ok = ok && writeFile(particle("particlefire.png"), drawFireParticle().png());
    ok = ok && writeFile(particle("particle_bubble.png"), drawBubbleParticle().png());
    ok = ok && writeFile(particle("star_win_pr.png"), drawWinStar().png());
    return ok;
}

} // namespace
} // namespace assetgen

// The macro stands outside the namespace, so the function needs its qualified name, which also
// reaches into the unnamed namespace. The string is the registry name that --only is compared
// with.
ASSETGEN_GENERATOR("textures", assetgen::generateTextures);
