// The bridge's C functions in a browser. Ads and analytics have no counterpart here: they write
// one log line. Web links open in a new tab (without a handle back to the game); the store page
// is an app-store link a browser cannot open, so it is logged; the contact mail opens the
// browser's mail handler; no other app can be asked about, so the installed-app query is false.
#include <emscripten.h>

#include <string>

#include "BridgeCalls.h"
#include "BuildSettings.h"
#include "LinkText.h"
#include "engine/Log.h"

namespace {

const char* orEmpty(const char* text) { return text ? text : ""; }

bool isWebLink(const std::string& link) {
    return desktop::isOpenableLink(link) && (link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0);
}

void openInNewTab(const std::string& link) {
    EM_ASM(window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'), link.c_str());
}

} // namespace

extern "C" {

void initAdmobBanner(const char* adUnitId) { engine::log("web: no AdMob banner (%s)", orEmpty(adUnitId)); }

void initAdmobInterstitialAndroid(const char* adUnitId) {
    engine::log("web: no AdMob interstitial (%s)", orEmpty(adUnitId));
}

void initMogoBanner(const char* appId) { engine::log("web: no AdsMogo banner (%s)", orEmpty(appId)); }

void initMogoInterstitialAndroid(const char* appId) { engine::log("web: no AdsMogo interstitial (%s)", orEmpty(appId)); }

void showInterstitialAdJNI() { engine::log("web: AdMob interstitial not shown"); }

void showMogoInterstitialAdJNI() { engine::log("web: AdsMogo interstitial not shown"); }

void rateUsAndroid() {
    if (isWebLink(settings::kStoreUrl)) openInNewTab(settings::kStoreUrl);
    else engine::log("web: the store page %s cannot open in a browser", settings::kStoreUrl);
}

void openUrlAndroid(const char* url) {
    const std::string link = orEmpty(url);
    if (!isWebLink(link)) {
        engine::log("web: refusing to open link \"%s\"", link.c_str());
        return;
    }
    openInNewTab(link);
}

bool checkAppidIsExistJNI(const char* /*packageName*/) { return false; }

void contactUs(const char* text) {
    const std::string subject = desktop::fillPlaces(orEmpty(text), {"1.0", "web", "browser"});
    openInNewTab(std::string("mailto:") + settings::kContactMail + "?subject=" + desktop::percentEncode(subject));
}

void sendView(const char* screenName) { engine::log("web: screen view %s", orEmpty(screenName)); }

} // extern "C"
