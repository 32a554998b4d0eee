/*
 * Checks the order in which touch handlers are asked, who follows a touch after claiming it, and
 * what happens when handlers change while a touch is under way. Each handler writes its name and
 * event to a shared log, so one comparison covers both who was called and when. A handler is
 * identified by an owner address, which the fixture takes from its own stored copy of the name;
 * later removal or reordering looks up that same address.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "HeadlessEngine.h"
#include "engine/Director.h"

using namespace engine;

namespace {

class TouchDispatch : public testing::Test {
protected:
    TouchDispatcher& dispatcher() { return Director::getInstance()->getTouchDispatcher(); }

    // A handler that logs every event under its name and claims when `claims`.
    void add(const std::string& name, int priority, bool swallows, bool claims) {
        // Stored before the registration below, because owner() can only find names already in the
        // list.
        owners_.push_back(name);
        TouchHandler handler;
        // The name is captured by value: the handler is called long after the parameter is gone.
        handler.began = [this, name, claims](Touch*) {
            log.push_back(name + " began");
            return claims;
        };
        handler.moved = [this, name](Touch*) { log.push_back(name + " moved"); };
        handler.ended = [this, name](Touch*) { log.push_back(name + " ended"); };
        handler.cancelled = [this, name](Touch*) { log.push_back(name + " cancelled"); };
        dispatcher().addTargetedHandler(owner(name), priority, swallows, std::move(handler));
    }
    // The address is the key, not the text. A name must be unique within a test, as the first
    // match is returned; an unknown name gives null.
    const void* owner(const std::string& name) {
        for (const std::string& o : owners_)
            if (o == name) return &o;
        return nullptr;
    }

    bubble_test::HeadlessEngine engine;
    std::vector<std::string> log;

private:
    // A list never moves its elements. In a vector, growth could move the strings and the
    // dispatcher's keys would no longer match.
    std::list<std::string> owners_; // stable addresses serve as owners
};

} // namespace

// Registered out of order, they are asked at -10, 0, 5, 10. The one at -10 returns false, so it
// hears no more and hides nothing; the one at 0 claims and swallows, so 5 and 10 are not even
// asked.
TEST_F(TouchDispatch, LowerPriorityFirstSwallowingClaimantHidesTheTouch) {
    add("watcher", 5, false, true);
    add("declines", -10, true, false); // swallows, but only what it claims
    add("claims", 0, true, true);
    add("never", 10, false, true);
    engine.touchDown(Point(1, 1));
    engine.touchMove(Point(2, 2));
    engine.touchUp(Point(3, 3));
    EXPECT_EQ(log, (std::vector<std::string>{"declines began", "claims began", "claims moved", "claims ended"}));
}

TEST_F(TouchDispatch, NonSwallowingClaimantsAllFollowTheTouchOtherFingersIgnored) {
    add("first", 0, false, true);
    add("second", 0, false, true);
    engine.touchDown(Point(1, 1));
    // Sent straight to the dispatcher, since this touch needs its own id. It must neither be
    // offered to the handlers nor end the first finger's touch.
    dispatcher().touchBegan(7, Point(5, 5)); // a second finger
    dispatcher().touchEnded(7, Point(5, 5));
    // A cancel releases the tracked touch just as an end does.
    engine.touchCancel(Point(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"first began", "second began", "first cancelled", "second cancelled"}));
    EXPECT_FALSE(dispatcher().isTracking());
}

TEST_F(TouchDispatch, HandlersRemovedOrAddedDuringDispatch) {
    add("late", 5, false, true);
    TouchHandler remover;
    int removerBegan = 0;
    remover.began = [&](Touch*) {
        ++removerBegan;
        // At priority 5 this handler would be next in the same round, so the removal has to count
        // at once.
        dispatcher().removeHandler(owner("late"));
        // Priority -100 would put it ahead of the running handler, yet it hears nothing of this
        // touch, not even the end.
        add("added", -100, false, true); // joins from the next touch
        return true;
    };
    remover.ended = [&](Touch*) {
        log.push_back("remover ended");
        // The function being run belongs to the handler it removes, so it must stay alive until it
        // returns.
        dispatcher().removeHandler(this); // removing itself while being called
    };
    dispatcher().addTargetedHandler(this, 0, false, std::move(remover));
    engine.tap(Point(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"remover ended"}));
    EXPECT_FALSE(dispatcher().hasHandler(this));
    // The remover is gone, which leaves only the added handler and keeps removerBegan at 1.
    engine.tap(Point(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"remover ended", "added began", "added ended"}));
    EXPECT_EQ(removerBegan, 1);
}

TEST_F(TouchDispatch, ClaimantRemovedMidTouchGetsNothingMore) {
    add("a", 0, false, true);
    add("b", 1, false, true);
    engine.touchDown(Point(0, 0));
    // The other claimant must still get its end event.
    dispatcher().removeHandler(owner("a"));
    engine.touchUp(Point(0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "b began", "b ended"}));
}

TEST_F(TouchDispatch, NewPriorityReordersButKeepsAClaimedTouch) {
    add("a", 0, true, true);
    add("b", 1, true, true);
    engine.touchDown(Point(0, 0));
    // The order applies to new touches only. This one was claimed by a, so a gets its end; the
    // next tap asks b first, and b swallows it.
    dispatcher().setPriority(owner("a"), 2); // now asked after b
    engine.touchUp(Point(0, 0));
    engine.tap(Point(0, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "a ended", "b began", "b ended"}));
}
