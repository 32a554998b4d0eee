/*
 * Installs a handler that, on the main thread, copies an unopened address to the clipboard and
 * then shows it in a notice.
 */
#include "UnopenedLinks.h"

#include <string>

#include "Clipboard.h"
#include "Layers/LinkNoticeLayer.h"
#include "LinkOpener.h"
#include "engine/Director.h"

namespace desktop {

void showUnopenedLinksInTheGame() {
    setUnopenedHandler([](const std::string& shown) {
        engine::Director::getInstance()->runOnMainThread([shown] {
            LinkNoticeLayer::show(shown, copyToDesktopClipboard(shown));
        });
    });
}

} // namespace desktop
