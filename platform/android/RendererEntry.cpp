// The Java renderer's way into the game. The application's GL surface view calls these from its
// renderer thread, which is the game's main thread:
//
//   package com.vantor.bubble;
//   class BubbleRenderer {
//       static native void nativeInit(int width, int height); // "(II)V", surface created
//       static native void nativeRender();                    // "()V", one frame
//       static native void nativeOnPause();                   // "()V", the activity paused
//       static native void nativeOnResume();                  // "()V", the activity resumed
//   }
//
// nativeInit runs at every surface creation. The first one starts the game: the director gets
// a GL view of the surface's size, one GameApplication is made (it lives as long as the
// process) and launched. A later one means the GL context was lost and recreated: nothing of
// the game is touched, the engine rebuilds its GL state and reloads every texture.
#include <jni.h>

#include "GameApplication.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/GLContext.h"
#include "engine/MediaCodecs.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_vantor_bubble_BubbleRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) {
        engine::registerMediaCodecs();
        director->setOpenGLView(
            engine::GLView::create(engine::Size(static_cast<float>(width), static_cast<float>(height))));
        auto* application = new GameApplication(); // kept for the life of the process
        application->run();
        return;
    }
    engine::recreateGLResources();
}

JNIEXPORT void JNICALL Java_com_vantor_bubble_BubbleRenderer_nativeRender(JNIEnv*, jclass) {
    engine::Director* director = engine::Director::getInstance();
    director->stepFrame(static_cast<float>(director->getAnimationInterval()));
}

JNIEXPORT void JNICALL Java_com_vantor_bubble_BubbleRenderer_nativeOnPause(JNIEnv*, jclass) {
    if (engine::Application* application = engine::Application::getInstance()) application->enterBackground();
}

JNIEXPORT void JNICALL Java_com_vantor_bubble_BubbleRenderer_nativeOnResume(JNIEnv*, jclass) {
    if (engine::Application* application = engine::Application::getInstance()) application->enterForeground();
}

} // extern "C"
