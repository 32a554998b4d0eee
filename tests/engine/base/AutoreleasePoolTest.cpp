/*
 * Checks when pooled objects die, using Tracked objects that write their names to a list on
 * destruction. Tracked::create() hands the creator's reference to the current pool, so draining
 * that pool destroys an object unless someone else retained it. Pools nest, and the innermost live
 * one is current.
 */
#include <gtest/gtest.h>

#include "Tracked.h"
#include "engine/AutoreleasePool.h"

using Names = std::vector<std::string>;

TEST(AutoreleasePool, DrainDestroysUnownedObjectsAndSparesRetainedOnes) {
    Names destroyed;
    engine::AutoreleasePool pool;
    Tracked::create(&destroyed, "unowned");
    Tracked* kept = Tracked::create(&destroyed, "retained");
    // The count is now 2, one reference for the pool and one for the test; the drain takes it to
    // 1.
    kept->retain();
    EXPECT_EQ(pool.size(), 2u);
    EXPECT_TRUE(pool.contains(kept));
    EXPECT_TRUE(destroyed.empty()) << "nothing dies before the drain";

    pool.drain();
    EXPECT_EQ(destroyed, Names{"unowned"});
    EXPECT_EQ(kept->referenceCount(), 1u);
    EXPECT_EQ(pool.size(), 0u);

    pool.drain();
    EXPECT_EQ(destroyed, Names{"unowned"}) << "a drain releases each pooled reference once";
    kept->release();
    EXPECT_EQ(destroyed, (Names{"unowned", "retained"}));
}

TEST(AutoreleasePool, ObjectsAutoreleasedDuringADrainWaitForTheNext) {
    Names destroyed;
    engine::AutoreleasePool pool;
    Tracked* first = Tracked::create(&destroyed, "first");
    // Runs inside the drain, from the destructor of "first", so the new object enters a pool that
    // is being emptied.
    first->onDestroy = [&] { Tracked::create(&destroyed, "made while draining"); };
    pool.drain();
    EXPECT_EQ(destroyed, Names{"first"});
    EXPECT_EQ(pool.size(), 1u);
    pool.drain();
    EXPECT_EQ(destroyed, (Names{"first", "made while draining"}));
}

TEST(AutoreleasePool, InnermostPoolTakesObjectsAndDrainsWhenItEnds) {
    Names destroyed;
    engine::AutoreleasePool outer;
    Tracked::create(&destroyed, "outer");
    {
        engine::AutoreleasePool inner;
        EXPECT_EQ(&engine::AutoreleasePool::current(), &inner);
        Tracked::create(&destroyed, "inner");
        EXPECT_EQ(inner.size(), 1u);
        EXPECT_EQ(outer.size(), 1u);
    }
    EXPECT_EQ(destroyed, Names{"inner"});
    EXPECT_EQ(&engine::AutoreleasePool::current(), &outer);
    Tracked* twice = Tracked::create(&destroyed, "twice");
    twice->retain();
    // Autorelease hands over the second reference without lowering the count. The pool now holds
    // this object twice, and one drain releases both.
    twice->autorelease();
    EXPECT_EQ(twice->referenceCount(), 2u);
    outer.drain();
    EXPECT_EQ(destroyed, (Names{"inner", "outer", "twice"}));
}
