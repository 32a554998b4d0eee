// The bridge's C functions on the desktop. Ads and analytics have no desktop counterpart: they
// write one log line. Links, the store page and the contact mail open in the desktop's own
// programs (one that cannot be opened is handed, as its address, to the unopened handler); no
// other app can be asked about, so the installed-app query is false.
#include <sys/utsname.h>

#include <string>

#include "BridgeCalls.h"
#include "BuildSettings.h"
#include "LinkOpener.h"
#include "LinkText.h"
#include "engine/Log.h"

namespace {

const char* orEmpty(const char* text) { return text ? text : ""; }

} // namespace

extern "C" {

void initAdmobBanner(const char* adUnitId) { engine::log("desktop: no AdMob banner (%s)", orEmpty(adUnitId)); }

void initAdmobInterstitialAndroid(const char* adUnitId) {
    engine::log("desktop: no AdMob interstitial (%s)", orEmpty(adUnitId));
}

void initMogoBanner(const char* appId) { engine::log("desktop: no AdsMogo banner (%s)", orEmpty(appId)); }

void initMogoInterstitialAndroid(const char* appId) {
    engine::log("desktop: no AdsMogo interstitial (%s)", orEmpty(appId));
}

void showInterstitialAdJNI() { engine::log("desktop: AdMob interstitial not shown"); }

void showMogoInterstitialAdJNI() { engine::log("desktop: AdsMogo interstitial not shown"); }

void rateUsAndroid() { desktop::openInBackground(settings::kStoreUrl, settings::kStoreUrl); }

void openUrlAndroid(const char* url) {
    std::string link = orEmpty(url);
    if (!desktop::isOpenableLink(link)) {
        engine::log("desktop: refusing to open link \"%s\"", link.c_str());
        return;
    }
    desktop::openInBackground(link, link);
}

bool checkAppidIsExistJNI(const char* /*packageName*/) { return false; }

void contactUs(const char* text) {
    struct utsname system {};
    std::string os = uname(&system) == 0 ? system.sysname : "unknown";
    std::string subject = desktop::fillPlaces(orEmpty(text), {"1.0", "desktop", os});
    desktop::openInBackground(std::string("mailto:") + settings::kContactMail + "?subject=" + desktop::percentEncode(subject),
                              settings::kContactMail);
}

void sendView(const char* screenName) { engine::log("desktop: screen view %s", orEmpty(screenName)); }

} // extern "C"
