package com.vantor.bubble;

import java.util.ArrayList;
import java.util.List;

// Test double of the application's activity class: every static method the native bridge
// calls records "name|arg|arg" so the test can check what arrived, in order.
public class bubble {
    private static final List<String> calls = new ArrayList<>();
    public static boolean installedAnswer = true;
    // Set by a test: the ad and analytics methods record the call, then throw, as a failing
    // SDK would.
    public static boolean throwAfterRecording = false;

    private static void failIfAsked() {
        if (throwAfterRecording) throw new IllegalStateException("ad SDK failed");
    }

    // Loads the native library the way the application does, from Java code.
    public static void loadNative(String name) { System.loadLibrary(name); }

    private static synchronized void record(String entry) { calls.add(entry); }

    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    public static void initAdmobBanner(String adUnitId) { record("initAdmobBanner|" + adUnitId); }
    public static void initAdmobInterstitial(String adUnitId) { record("initAdmobInterstitial|" + adUnitId); }
    public static void initMogoBanner(String appId, int value) {
        record("initMogoBanner|" + appId + "|" + value);
        failIfAsked();
    }
    public static void initMogoInterstitial(String appId) { record("initMogoInterstitial|" + appId); }
    public static void showInterstitialAdJNI() {
        record("showInterstitialAdJNI");
        failIfAsked();
    }
    public static void showMogoInterstitialAdJNI() { record("showMogoInterstitialAdJNI"); }
    public static void rateUs() { record("rateUs"); }
    public static void openUrl(String url) { record("openUrl|" + url); }
    public static boolean isAppInstalled(String packageName) {
        record("isAppInstalled|" + packageName);
        return installedAnswer && packageName.startsWith("com.");
    }
    public static void contactUs(String text) { record("contactUs|" + text); }
    public static void sendView(String screenName) {
        record("sendView|" + screenName);
        failIfAsked();
    }
}
