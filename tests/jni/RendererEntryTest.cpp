// The renderer's native entry called from Java, twice: the first surface starts the game, a
// second one (the GL context was recreated) rebuilds the engine's GL state and reloads every
// texture without touching the game.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "JvmSession.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "FileText.h"

namespace {

// The signature picks both the Java overload and how many numbers are passed: "(II)V" sends a and
// b, "(I)V" only a, anything else none. A failed ASSERT here leaves just this helper; the calling
// test goes on.
void callRenderer(const char* method, const char* signature, jint a = 0, jint b = 0) {
    JNIEnv* env = JvmSession::env();
    jclass renderer = env->FindClass("com/vantor/bubble/BubbleRenderer");
    ASSERT_NE(renderer, nullptr);
    jmethodID id = env->GetStaticMethodID(renderer, method, signature);
    ASSERT_NE(id, nullptr) << method;
    if (std::string(signature) == "(II)V")
        env->CallStaticVoidMethod(renderer, id, a, b);
    else if (std::string(signature) == "(I)V")
        env->CallStaticVoidMethod(renderer, id, a);
    else
        env->CallStaticVoidMethod(renderer, id);
    // The result is kept in a variable because clearing the exception erases it, and the class
    // reference is released before the assertion can return.
    const bool threw = env->ExceptionCheck();
    if (threw) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    env->DeleteLocalRef(renderer);
    ASSERT_FALSE(threw) << method;
}

using bubble_test::readFile;

// Adds nothing to Ref: the object is just the identity under which the callback is registered and
// later removed.
class Observer : public engine::Ref {
public:
    Observer() = default;
};

// rfind with position 0 can match only at the start, so "initAdmobBanner|" finds that call
// whatever id follows the bar.
bool containsPrefix(const std::vector<std::string>& calls, const std::string& prefix) {
    for (const std::string& call : calls)
        if (call.rfind(prefix, 0) == 0) return true;
    return false;
}

// The steps share one test because the VM, the director and the application are process-wide, so a
// first surface can happen only once.
TEST(RendererEntry, FirstSurfaceStartsTheGameASecondOneRebuildsOnlyTheEngine) {
    ASSERT_NE(JvmSession::start(JNI_TEST_CLASSES, JNI_TEST_LIBRARY_DIR), nullptr);
    ASSERT_TRUE(JvmSession::loadLibraryFromJava("bubble_native"));

    std::string writable = (std::filesystem::temp_directory_path() / "bubble-jni-XXXXXX").string();
    // mkdtemp replaces the six X's in place and needs them at the very end, so the slash is added
    // afterwards.
    ASSERT_NE(mkdtemp(writable.data()), nullptr);
    writable += "/";
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoots({BUBBLE_GENERATED_RESOURCES, BUBBLE_SOURCE_RESOURCES});
    files.setWritablePath(writable);

    engine::Director* director = engine::Director::getInstance();
    // With no view and no application yet, whatever is found after the next renderer call was
    // created by it.
    ASSERT_EQ(director->getOpenGLView(), nullptr);
    ASSERT_EQ(engine::Application::getInstance(), nullptr);
    // Empties the Java record, so launchCalls below holds only what the launch itself caused.
    JvmSession::takeCalls();

    callRenderer("onSurfaceCreated", "(II)V", 720, 1280);
    engine::Application* application = engine::Application::getInstance();
    ASSERT_NE(application, nullptr);
    ASSERT_NE(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getOpenGLView()->getFrameSize().width, 720);
    EXPECT_EQ(director->getOpenGLView()->getFrameSize().height, 1280);
    EXPECT_EQ(director->getFitPolicy(), engine::FitPolicy::FixedWidth);
    callRenderer("onDrawFrames", "(I)V", 12); // past the splash's 0.1 s
    engine::Scene* scene = director->getRunningScene();
    ASSERT_NE(scene, nullptr);
    const std::vector<std::string> launchCalls = JvmSession::takeCalls();
    EXPECT_TRUE(containsPrefix(launchCalls, "initAdmobBanner|")) << "the splash reached the Java side";
    EXPECT_TRUE(containsPrefix(launchCalls, "initAdmobInterstitial|"));

    // A picture from a file that changes while the context is away.
    const std::string picture = writable + "picture.png";
    // Works on a copy, since the file is overwritten below and the resource folder must stay as it
    // is.
    std::filesystem::copy_file(files.fullPathForFilename("iphone5-en.png"), picture);
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(picture);
    ASSERT_NE(texture, nullptr);
    const std::string replacement = readFile(files.fullPathForFilename("iphone5-cn.png"));
    // The unnamed stream is closed at the end of this statement, so the new bytes are in the file
    // before the second surface reads it.
    std::ofstream(picture, std::ios::binary | std::ios::trunc) << replacement;
    engine::Image expected;
    ASSERT_TRUE(engine::decodeImage(picture, replacement, expected));
    // If both pictures decoded to the same pixels, the comparison after the second surface would
    // pass without any reload.
    ASSERT_NE(texture->image().rgba, expected.rgba);

    auto observer = engine::adopt(new Observer());
    int notified = 0;
    engine::NotificationCenter::getInstance().addObserver(observer.get(), engine::kEventComeToForeground,
                                                          [&notified](engine::Ref*) { ++notified; });

    // The size is the same as before, so the repeated call itself is the only change. Application
    // and scene are compared by pointer: an equal but rebuilt object would fail.
    callRenderer("onSurfaceCreated", "(II)V", 720, 1280);
    EXPECT_EQ(engine::Application::getInstance(), application) << "no second application";
    EXPECT_EQ(director->getRunningScene(), scene) << "the game is not touched";
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(texture->image().rgba, expected.rgba) << "textures come back from their files";
    callRenderer("onDrawFrames", "(I)V", 2);
    // The launch calls were already taken above, so a banner call found here could only come from
    // after that.
    EXPECT_FALSE(containsPrefix(JvmSession::takeCalls(), "initAdmobBanner|")) << "no second launch";

    callRenderer("onPause", "()V");
    EXPECT_FALSE(director->isAnimating());
    callRenderer("onResume", "()V");
    EXPECT_TRUE(director->isAnimating());

    // The callback holds a reference to the local `notified`, so it has to be gone before the test
    // returns.
    engine::NotificationCenter::getInstance().removeAllObservers(observer.get());
    std::error_code error;
    // The error_code form does not throw, so a failed cleanup does not fail the test.
    std::filesystem::remove_all(writable, error);
}

} // namespace
