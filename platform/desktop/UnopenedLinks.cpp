#include "UnopenedLinks.h"

#include <SDL.h>

#include <string>

#include "Layers/LinkNoticeLayer.h"
#include "LinkOpener.h"
#include "engine/Director.h"

namespace desktop {

void showUnopenedLinksInTheGame() {
    setUnopenedHandler([](const std::string& shown) {
        engine::Director::getInstance()->runOnMainThread([shown] {
            const bool copied = SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(shown.c_str()) == 0;
            LinkNoticeLayer::show(shown, copied);
        });
    });
}

} // namespace desktop
