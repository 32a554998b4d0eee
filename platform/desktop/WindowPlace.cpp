/*
 * Works out where and how large the window opens, and stores that place as a property list. A
 * fresh place is computed from a display's usable area; a saved one is read with range checks
 * only, so it still has to be matched against the current displays by checkedPlace. Both ways keep
 * each side at one or more, which the shrinking divides by.
 */
#include "WindowPlace.h"

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/RefPtr.h"
#include "engine/Values.h"

namespace desktop {
namespace {

constexpr int kMaxSide = 16384;
// How much of a window's top must lie on a display for it to be reachable (its title bar).
constexpr int kReachableWidth = 64, kReachableHeight = 32;

// Disjoint rectangles give a negative w or h, so they fail for any positive minimum.
bool overlaps(const ScreenRect& a, const ScreenRect& b, int minWidth, int minHeight) {
    const int w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const int h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w >= minWidth && h >= minHeight;
}

// Shrinks width x height, keeping its shape, until it fits w x h.
void shrinkToFit(int& width, int& height, int w, int h) {
    // The 1.0 keeps a window that already fits from growing. 1000 x 2000 into 1920 x 1000 scales
    // by 0.5 to 500 x 1000.
    const double scale = std::min({1.0, double(w) / width, double(h) / height});
    width = std::max(1, int(std::floor(width * scale)));
    height = std::max(1, int(std::floor(height * scale)));
}

const engine::Integer* integer(const engine::Dictionary* d, const char* key) {
    return dynamic_cast<const engine::Integer*>(d->objectForKey(key));
}

} // namespace

WindowPlace fittingPlace(const ScreenRect& usable, float designWidth, float designHeight) {
    WindowPlace place;
    const int roomW = std::max(1, usable.w - kWindowFrameMargin), roomH = std::max(1, usable.h - kWindowFrameMargin);
    // The smaller ratio lets both sides fit: a 640 x 960 design in a room of 1800 x 1440 scales by
    // 1.5 to 960 x 1440.
    const double scale = std::min(roomW / double(designWidth), roomH / double(designHeight));
    place.width = std::clamp(int(std::floor(designWidth * scale)), 1, std::max(1, usable.w));
    place.height = std::clamp(int(std::floor(designHeight * scale)), 1, std::max(1, usable.h));
    place.positioned = true;
    place.x = usable.x + (usable.w - place.width) / 2;
    place.y = usable.y + (usable.h - place.height) / 2;
    return place;
}

// With no displays the place comes back unchecked. A place that reaches none of them loses its
// position but is still shrunk to fit the first.
WindowPlace checkedPlace(WindowPlace place, const std::vector<ScreenRect>& displays) {
    if (displays.empty()) return place;
    const ScreenRect* home = &displays.front();
    if (place.positioned) {
        // A strip from 32 above the window's y to 32 below it. On a display spanning y 0 to 1080,
        // y = 0 overlaps by 32 and passes; y = -1 overlaps by 31 and fails.
        const ScreenRect top{place.x, place.y - kReachableHeight, place.width, 2 * kReachableHeight};
        const ScreenRect* reached = nullptr;
        for (const ScreenRect& display : displays)
            if (overlaps(top, display, std::min(kReachableWidth, place.width), kReachableHeight)) {
                reached = &display;
                break;
            }
        if (reached) home = reached;
        else place.positioned = false;
    }
    const int oldW = place.width, oldH = place.height;
    shrinkToFit(place.width, place.height, home->w, home->h);
    // A window that did not shrink keeps its position, even partly off the display.
    if (place.positioned && (place.width != oldW || place.height != oldH)) {
        // Shrunk: kept on its display as a whole.
        place.x = std::clamp(place.x, home->x, home->x + home->w - place.width);
        place.y = std::clamp(place.y, home->y, home->y + home->h - place.height);
    }
    return place;
}

// On false, `place` is untouched. A bad size rejects the file, while a missing or far position
// only leaves the result unpositioned.
bool readWindowPlace(const std::string& path, WindowPlace& place) {
    if (!engine::FileUtils::getInstance().isFileExist(path)) return false;
    engine::RefPtr<engine::Dictionary> d(engine::dictionaryWithContentsOfFile(path));
    if (!d) return false;
    const engine::Integer *w = integer(d.get(), "width"), *h = integer(d.get(), "height");
    if (!w || !h || w->getValue() < 1 || h->getValue() < 1 || w->getValue() > kMaxSide || h->getValue() > kMaxSide)
        return false;
    WindowPlace read;
    read.width = w->getValue();
    read.height = h->getValue();
    const engine::Integer *x = integer(d.get(), "x"), *y = integer(d.get(), "y");
    // Positions far beyond any screen are no place (and keep the sums above in range).
    read.positioned = x && y && std::abs(x->getValue()) <= 8 * kMaxSide && std::abs(y->getValue()) <= 8 * kMaxSide;
    read.x = read.positioned ? x->getValue() : 0;
    read.y = read.positioned ? y->getValue() : 0;
    const auto* full = dynamic_cast<const engine::Bool*>(d->objectForKey("fullscreen"));
    read.fullscreen = full && full->getValue();
    place = read;
    return true;
}

bool writeWindowPlace(const std::string& path, const WindowPlace& place) {
    engine::RefPtr<engine::Dictionary> d(engine::Dictionary::create());
    d->setObject(engine::Integer::create(place.width), "width");
    d->setObject(engine::Integer::create(place.height), "height");
    // Without x and y in the file, readWindowPlace gives an unpositioned place again.
    if (place.positioned) {
        d->setObject(engine::Integer::create(place.x), "x");
        d->setObject(engine::Integer::create(place.y), "y");
    }
    d->setObject(engine::Bool::create(place.fullscreen), "fullscreen");
    return engine::writePlistToFile(d.get(), path);
}

std::string windowPlacePath() { return engine::FileUtils::getInstance().getWritablePath() + "window.plist"; }

} // namespace desktop
