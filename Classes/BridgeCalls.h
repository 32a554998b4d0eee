#pragma once
// The device side of the platform bridge: one C function per method of the application's Java
// activity class "com/vantor/bubble/bubble". BriagePlatform calls only these. Each platform
// links one implementation: platform/android (JNI calls), platform/desktop (desktop
// counterparts), platform/web (the browser's) or platform/recording (records every call, for
// tests).
extern "C" {

void initAdmobBanner(const char* adUnitId);
void initAdmobInterstitialAndroid(const char* adUnitId);
void initMogoBanner(const char* appId);
void initMogoInterstitialAndroid(const char* appId);
void showInterstitialAdJNI();
void showMogoInterstitialAdJNI();
void rateUsAndroid();
void openUrlAndroid(const char* url);
bool checkAppidIsExistJNI(const char* packageName);
void contactUs(const char* text);
void sendView(const char* screenName);

}
