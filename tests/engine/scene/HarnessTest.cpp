#include <gtest/gtest.h>

#include <ctime>

#include "HeadlessEngine.h"
#include "engine/Clock.h"
#include "engine/UserDefault.h"

using namespace engine;

// Every test boots its own engine; what one test stored or which clock it installed must not
// reach the next one.
TEST(HeadlessEngine, EachBootStartsWithAnEmptyStoreAndTheSystemClock) {
    constexpr std::time_t kFixed = 86400;
    {
        bubble_test::HeadlessEngine first;
        UserDefault::getInstance().setBoolForKey("IsRatingEntered", true);
        UserDefault::getInstance().setIntegerForKey("launches", 3);
        Clock::setSource([] { return kFixed; });
        ASSERT_EQ(Clock::now(), kFixed);
    }
    bubble_test::HeadlessEngine second;
    EXPECT_FALSE(UserDefault::getInstance().getBoolForKey("IsRatingEntered"));
    EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("launches", -1), -1);
    EXPECT_NE(Clock::now(), kFixed);
    ASSERT_TRUE(UserDefault::getInstance().flush());
    UserDefault::getInstance().reload();
    EXPECT_FALSE(UserDefault::getInstance().getBoolForKey("IsRatingEntered"))
        << "the store of the first boot was written into the second one's directory";
}
