// The bridge's C functions against a real JVM and a Java class with the activity's contract.
#include <gtest/gtest.h>

#include <thread>

#include "BridgeCalls.h"
#include "JvmSession.h"
#include "engine/JniHelper.h"

namespace {

using Calls = std::vector<std::string>;

class BridgeContract : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_NE(JvmSession::start(JNI_TEST_CLASSES, JNI_TEST_LIBRARY_DIR), nullptr);
        // The hook has not run yet: nothing gave the helper a VM.
        ASSERT_EQ(engine::JniHelper::getJavaVM(), nullptr);
        ASSERT_TRUE(JvmSession::loadLibraryFromJava("bubble_native"));
    }
    void SetUp() override { JvmSession::takeCalls(); }
};

TEST_F(BridgeContract, LoadingTheLibraryFromJavaRunsTheLoadHook) {
    JavaVM* vm = engine::JniHelper::getJavaVM();
    ASSERT_NE(vm, nullptr);
    JNIEnv* env = nullptr;
    EXPECT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4), JNI_OK);
}

TEST_F(BridgeContract, EveryCallArrivesWithItsArguments) {
    initAdmobBanner("ca-app-pub-1/2");
    initAdmobInterstitialAndroid("ca-app-pub-1/3");
    initMogoBanner("mogo-id");
    initMogoInterstitialAndroid("mogo-int");
    showInterstitialAdJNI();
    showMogoInterstitialAdJNI();
    rateUsAndroid();
    openUrlAndroid("https://example.com/a?b=c&d=e");
    contactUs("bubble%s-%s-%s");
    sendView("MainMenuView");
    EXPECT_EQ(JvmSession::takeCalls(),
              (Calls{"initAdmobBanner|ca-app-pub-1/2", "initAdmobInterstitial|ca-app-pub-1/3",
                     "initMogoBanner|mogo-id|0", "initMogoInterstitial|mogo-int", "showInterstitialAdJNI",
                     "showMogoInterstitialAdJNI", "rateUs", "openUrl|https://example.com/a?b=c&d=e",
                     "contactUs|bubble%s-%s-%s", "sendView|MainMenuView"}));
}

TEST_F(BridgeContract, TextsKeepChineseJapaneseAndCharactersBeyondTheBasicPlane) {
    sendView("游戏界面");
    openUrlAndroid("https://例え.jp/ページ");
    contactUs("泡泡 🎈");
    sendView("bad \xff byte");
    EXPECT_EQ(JvmSession::takeCalls(), (Calls{"sendView|游戏界面", "openUrl|https://例え.jp/ページ",
                                              "contactUs|泡泡 🎈", "sendView|bad \xEF\xBF\xBD byte"}));
}

TEST_F(BridgeContract, InstalledAppQueryReturnsTheJavaAnswer) {
    EXPECT_TRUE(checkAppidIsExistJNI("com.vantor.other"));
    EXPECT_FALSE(checkAppidIsExistJNI("org.not.installed"));
    EXPECT_EQ(JvmSession::takeCalls(),
              (Calls{"isAppInstalled|com.vantor.other", "isAppInstalled|org.not.installed"}));
}

TEST_F(BridgeContract, CallsFromAnotherThreadAttachIt) {
    std::thread worker([] { sendView("FromWorker"); });
    worker.join();
    EXPECT_EQ(JvmSession::takeCalls(), (Calls{"sendView|FromWorker"}));
}

TEST_F(BridgeContract, FailedLookupsLeaveNoPendingException) {
    engine::JniMethodInfo info;
    EXPECT_FALSE(engine::JniHelper::getStaticMethodInfo(info, "com/vantor/bubble/Missing", "rateUs", "()V"));
    EXPECT_FALSE(engine::JniHelper::getStaticMethodInfo(info, "com/vantor/bubble/bubble", "rateUs", "(I)V"));
    EXPECT_FALSE(JvmSession::env()->ExceptionCheck());
    EXPECT_EQ(info.env, nullptr);
    sendView("StillWorks");
    EXPECT_EQ(JvmSession::takeCalls(), (Calls{"sendView|StillWorks"}));
}

// Makes the test double's ad and analytics methods throw after recording (or stop throwing).
void setJavaSideThrows(bool throws) {
    JNIEnv* env = JvmSession::env();
    jclass activity = env->FindClass("com/vantor/bubble/bubble");
    ASSERT_NE(activity, nullptr);
    jfieldID flag = env->GetStaticFieldID(activity, "throwAfterRecording", "Z");
    ASSERT_NE(flag, nullptr);
    env->SetStaticBooleanField(activity, flag, throws ? JNI_TRUE : JNI_FALSE);
    env->DeleteLocalRef(activity);
}

// A Java method that throws must not leave its exception pending: the next JNI call would be
// made with a pending exception (refused, or fatal under checked JNI) and the exception would
// surface in the Java code that called into the game.
TEST_F(BridgeContract, AThrowingJavaMethodLeavesNoPendingException) {
    setJavaSideThrows(true);
    initMogoBanner("mogo-id");
    EXPECT_FALSE(JvmSession::env()->ExceptionCheck());
    showInterstitialAdJNI();
    EXPECT_FALSE(JvmSession::env()->ExceptionCheck());
    sendView("GamePlayView");
    EXPECT_FALSE(JvmSession::env()->ExceptionCheck());
    JvmSession::env()->ExceptionClear(); // keep the session usable when the checks above fail
    setJavaSideThrows(false);
    rateUsAndroid();
    EXPECT_EQ(JvmSession::takeCalls(), (Calls{"initMogoBanner|mogo-id|0", "showInterstitialAdJNI",
                                              "sendView|GamePlayView", "rateUs"}));
}

} // namespace
