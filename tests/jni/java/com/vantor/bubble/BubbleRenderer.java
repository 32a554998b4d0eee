package com.vantor.bubble;

// Test double of the application's GL renderer: it calls the native entry the way the GL
// surface view's renderer does (surface created, each frame, activity paused and resumed).
public class BubbleRenderer {
    private static native void nativeInit(int width, int height);
    private static native void nativeRender();
    private static native void nativeOnPause();
    private static native void nativeOnResume();

    public static void onSurfaceCreated(int width, int height) { nativeInit(width, height); }
    public static void onDrawFrames(int count) {
        for (int i = 0; i < count; ++i) nativeRender();
    }
    public static void onPause() { nativeOnPause(); }
    public static void onResume() { nativeOnResume(); }
}
