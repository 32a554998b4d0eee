#pragma once
// What the page asks of a run, read from the browser: the language (from the address's
// `language=CODE`, else the browser's language), the colour-blind pictures (`colour-blind`),
// a frame limit for tests (`frames=N`: the game stops stepping after N frames), the server
// (the page's own origin) and the page's size in CSS pixels.
#include <string>

namespace web {

struct PageSettings {
    int language = 0;     // the engine's language code
    bool colourBlind = false;
    long frameLimit = 0;  // 0 = no limit
    std::string serverUrl;
    int width = 540, height = 960;
};

PageSettings readPageSettings();
// The page's inner size in CSS pixels (each side at least 1).
void pageSize(int& width, int& height);

} // namespace web
