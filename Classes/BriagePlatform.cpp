/*
 * Turns the game's device requests into calls on two outlets: sound goes to the engine's audio
 * device, the rest to the C functions of the bridge. Sound names become file names first, and the
 * two methods that show an interstitial draw a random number before they call. Nothing is
 * remembered here between calls.
 */
#include "BriagePlatform.h"

#include <string>

#include "BridgeCalls.h"
#include "Common/CommonFunction.h"
#include "engine/AudioDevice.h"

namespace {

// A null name counts as empty and gives ".mp3", because building a std::string from null is
// undefined.
std::string soundFile(const char* name) { return std::string(name ? name : "") + ".mp3"; }

// The integer draw is 0 to 99, so 30 succeeds on 0 to 29, 0 or less never and 100 or more always.
bool drawSucceeds(int percent) { return CommonFunction::random(0, 100) < percent; }

} // namespace

void BriagePlatform::playSoundEffect(const char* name, bool isFileName, bool loop) {
    std::string file = isFileName ? std::string(name ? name : "") : soundFile(name);
    engine::Audio::device().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void BriagePlatform::playBackgroundMusic(const char* name, bool loop) {
    engine::Audio::device().playBackgroundMusic(soundFile(name), loop);
}

void BriagePlatform::stopBackgroundMusic(const char* /*name*/) { engine::Audio::device().stopBackgroundMusic(true); }

void BriagePlatform::initAdmob(const char* adUnitId) { initAdmobBanner(adUnitId); }

void BriagePlatform::initAdmobInterstitial(const char* adUnitId) { initAdmobInterstitialAndroid(adUnitId); }

void BriagePlatform::initMogo(const char* appId, int) { initMogoBanner(appId); }

void BriagePlatform::initMogoInterstitial(const char* appId) { initMogoInterstitialAndroid(appId); }

void BriagePlatform::addInterintitialAd(int percent) {
    if (drawSucceeds(percent)) showInterstitialAdJNI();
}

void BriagePlatform::addMogoInterintitialAd(int percent) {
    if (drawSucceeds(percent)) showMogoInterstitialAdJNI();
}

void BriagePlatform::rateUs() { rateUsAndroid(); }

void BriagePlatform::openURL(const char* url) { openUrlAndroid(url); }

bool BriagePlatform::isAppInstalled(const char* packageName) { return checkAppidIsExistJNI(packageName); }

void BriagePlatform::sendContactMail() { contactUs("bubble%s-%s-%s"); }

void BriagePlatform::sendScreenGoogleAnalytics(const char* screenName) { sendView(screenName); }

void BriagePlatform::initBriage() {}
