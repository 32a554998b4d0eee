#pragma once
// The one place where the game asks the device for something: sound through the engine's
// audio, and advertising, analytics, the store's rating page, the contact mail, links and the
// installed-app query through the platform's bridge functions (BridgeCalls.h).
// All static, main thread only; texts are NUL-terminated UTF-8.
class BriagePlatform {
public:
    // Plays `name` itself when isFileName, else "<name>.mp3"; pitch 1, pan 0, gain 1.
    static void playSoundEffect(const char* name, bool isFileName, bool loop);
    // Plays "<name>.mp3" as the background music.
    static void playBackgroundMusic(const char* name, bool loop);
    // Stops whatever music plays and releases it; the name selects nothing.
    static void stopBackgroundMusic(const char* name);

    static void initAdmob(const char* adUnitId);
    static void initAdmobInterstitial(const char* adUnitId);
    // The integer is ignored; the platform always receives 0.
    static void initMogo(const char* appId, int);
    static void initMogoInterstitial(const char* appId);
    // Shows the interstitial with a chance of `percent` in 100 (one draw of random(0, 100)).
    static void addInterintitialAd(int percent);
    static void addMogoInterintitialAd(int percent);

    static void rateUs();
    static void openURL(const char* url);
    static bool isAppInstalled(const char* packageName);
    static void sendContactMail();
    static void sendScreenGoogleAnalytics(const char* screenName);

    // Nothing to prepare on these platforms; called once at launch.
    static void initBriage();
};
