// Picture files loaded by name rather than from a sheet: the world backgrounds, the splash, the
// top bar and the hint overlays.
#include <string>

#include "Generator.h"
#include "art/Backgrounds.h"
#include "art/Hud.h"
#include "art/Overlays.h"
#include "art/Words.h"
#include "core/Files.h"

namespace assetgen {
namespace {

// Each write runs only if `ok` still holds, so the first failure skips the drawing and writing of
// every later picture. Files written before it stay on disk, and the function returns false.
bool generateScreenPictures(const std::string& outRoot) {
    const auto path = [&](const std::string& name) { return resourcePath(outRoot, "screen", name); };
    bool ok = true;
    // The world number picks the drawing and also names the file, so world 3 becomes
    // "bg_skin_scene3.jpg".
    for (int world = 1; world <= 5; ++world)
        ok = ok && writeFile(path("bg_skin_scene" + std::to_string(world) + ".jpg"), drawWorldBackground(world).jpeg());
    ok = ok && writeFile(path("bg_skin_endless.jpg"), drawEndlessBackground().jpeg());
    ok = ok && writeFile(path("bg_top_ip5.png"), drawTopBar().png());
    ok = ok && writeFile(path("maskbg.png"), drawSwapHintShade().png());
    ok = ok && writeFile(path("mask2bg.png"), drawAdvanceHintShade().png());
    // One splash and two hint texts per language. The language suffix is all that separates these
    // names from each other and from "maskbg.png" and "mask2bg.png" above.
    for (Language language : kWordLanguages) {
        const std::string suffix = suffixFor(language);
        ok = ok && writeFile(path("iphone5-" + suffix + ".png"), drawSplash(language).png());
        ok = ok && writeFile(path("mask" + suffix + ".png"), drawSwapHint(language).png());
        ok = ok && writeFile(path("mask2" + suffix + ".png"), drawAdvanceHint(language).png());
    }
    return ok;
}

} // namespace
} // namespace assetgen

ASSETGEN_GENERATOR("screen-pictures", assetgen::generateScreenPictures);
