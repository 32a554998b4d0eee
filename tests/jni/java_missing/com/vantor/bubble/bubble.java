package com.vantor.bubble;

import java.util.ArrayList;
import java.util.List;

// An older activity class: it lacks isAppInstalled and rateUs, and has openUrl with another
// signature, so those calls must become no-ops on the native side.
public class bubble {
    private static final List<String> calls = new ArrayList<>();

    // Loads the native library the way the application does, from Java code.
    public static void loadNative(String name) { System.loadLibrary(name); }

    private static synchronized void record(String entry) { calls.add(entry); }

    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    public static void openUrl(String url, int flags) { record("openUrl2|" + url); }
    public static void sendView(String screenName) { record("sendView|" + screenName); }
}
