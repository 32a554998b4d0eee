/*
 * Implements the bridge's C functions by noting each call instead of doing anything on a device.
 * Every function appends its name and arguments to one process-wide list, which tests read and
 * clear through the recording namespace. The installed-app query also answers from a second
 * process-wide set. Both outlive a single test, and clearing the calls leaves the installed set
 * alone.
 */
#include "RecordingBridge.h"

#include "BridgeCalls.h"

namespace recording {
namespace {

std::vector<BridgeCall>& calls() {
    static std::vector<BridgeCall> list;
    return list;
}

std::set<std::string>& installed() {
    static std::set<std::string> apps;
    return apps;
}

void record(const char* name, std::vector<std::string> args = {}) { calls().push_back({name, std::move(args)}); }

// Building a std::string from a null pointer is undefined, so null is recorded as an empty string
// and looks the same as one.
std::string text(const char* s) { return s ? s : ""; }

} // namespace

// Returns a copy, so a list already fetched does not change with later calls or clearing.
std::vector<BridgeCall> bridgeCalls() { return calls(); }
void clearBridgeCalls() { calls().clear(); }
// Replaces the whole set rather than adding to it; an empty set means no app is installed.
void setInstalledApps(std::set<std::string> packages) { installed() = std::move(packages); }

} // namespace recording

using recording::record;
using recording::text;

extern "C" {

void initAdmobBanner(const char* adUnitId) { record("initAdmobBanner", {text(adUnitId)}); }
void initAdmobInterstitialAndroid(const char* adUnitId) { record("initAdmobInterstitialAndroid", {text(adUnitId)}); }
void initMogoBanner(const char* appId) { record("initMogoBanner", {text(appId)}); }
void initMogoInterstitialAndroid(const char* appId) { record("initMogoInterstitialAndroid", {text(appId)}); }
void showInterstitialAdJNI() { record("showInterstitialAdJNI"); }
void showMogoInterstitialAdJNI() { record("showMogoInterstitialAdJNI"); }
void rateUsAndroid() { record("rateUsAndroid"); }
void openUrlAndroid(const char* url) { record("openUrlAndroid", {text(url)}); }
// The query itself is recorded too, whatever the answer.
bool checkAppidIsExistJNI(const char* packageName) {
    record("checkAppidIsExistJNI", {text(packageName)});
    return recording::installed().count(text(packageName)) != 0;
}
void contactUs(const char* t) { record("contactUs", {text(t)}); }
void sendView(const char* screenName) { record("sendView", {text(screenName)}); }

} // extern "C"
