// The game in a browser. The page (page/bubble-page.js) has loaded the packed resources and the
// saves from IndexedDB before main runs; main launches the game and hands over to the page's
// frame loop, and returns while the game goes on in the page.
#include <emscripten.h>

#include "MainLoop.h"
#include "PageInput.h"
#include "PageLifecycle.h"
#include "PageSettings.h"
#include "SaveStorage.h"
#include "WebEngine.h"
#include "engine/Log.h"

int main() {
    const web::PageSettings settings = web::readPageSettings();
    web::flushSavesAfterEveryCommit();
    if (!web::launchGame(settings)) {
        EM_ASM(Module.showNotice('The game could not start.'));
        return 1;
    }
    web::listenToInput();
    web::followPageLifecycle();
    web::startMainLoop(settings.frameLimit);
    EM_ASM(Module.gameStarted());
    return 0;
}
