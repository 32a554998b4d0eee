// The bridge against an activity class that lacks some methods: those calls do nothing.
#include <gtest/gtest.h>

#include "BridgeCalls.h"
#include "JvmSession.h"
#include "engine/JniHelper.h"

namespace {

using Calls = std::vector<std::string>;

TEST(BridgeMissingMethods, MissingMethodsAreNoOpsAndTheQueryIsFalse) {
    ASSERT_NE(JvmSession::start(JNI_TEST_CLASSES, JNI_TEST_LIBRARY_DIR), nullptr);
    ASSERT_TRUE(JvmSession::loadLibraryFromJava("bubble_native"));

    EXPECT_FALSE(checkAppidIsExistJNI("com.vantor.other"));
    rateUsAndroid();
    openUrlAndroid("https://example.com"); // only an openUrl(String, int) exists
    initMogoBanner("mogo");
    showInterstitialAdJNI();
    EXPECT_FALSE(JvmSession::env()->ExceptionCheck());
    sendView("GamePlayView");
    EXPECT_EQ(JvmSession::takeCalls(), (Calls{"sendView|GamePlayView"}));
}

} // namespace
