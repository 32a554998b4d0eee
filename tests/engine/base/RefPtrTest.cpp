/*
 * Follows the reference count through copying, moving, adopting and resetting RefPtr handles. A
 * plain RefPtr adds its own reference to the raw object, while adopt() takes over the creator's,
 * so the first case must release that one by hand.
 */
#include <gtest/gtest.h>

#include <utility>

#include "Tracked.h"
#include "engine/RefPtr.h"

using Names = std::vector<std::string>;

namespace {
// Exists to test conversion from a handle of a derived type to one of its base.
class Derived : public Tracked {
public:
    using Tracked::Tracked;
};
} // namespace

TEST(RefPtr, OwnsOneReferencePerHolder) {
    Names destroyed;
    auto* raw = new Tracked(&destroyed, "a");
    {
        engine::RefPtr<Tracked> first(raw);
        EXPECT_EQ(raw->referenceCount(), 2u);
        engine::RefPtr<Tracked> copy = first;
        EXPECT_EQ(raw->referenceCount(), 3u);
        engine::RefPtr<Tracked> moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(raw->referenceCount(), 3u);
        moved = moved; // self-assignment keeps the object
        EXPECT_EQ(raw->referenceCount(), 3u);
        moved = std::move(moved);
        EXPECT_EQ(moved.get(), raw);
        // "first" and "moved" remain as the two owners, and the object dies when both leave the
        // block.
        raw->release(); // the creator's reference
        EXPECT_EQ(raw->referenceCount(), 2u);
    }
    EXPECT_EQ(destroyed, Names{"a"});
}

TEST(RefPtr, AdoptResetAndConversion) {
    Names destroyed;
    engine::RefPtr<Derived> derived = engine::adopt(new Derived(&destroyed, "d"));
    EXPECT_EQ(derived->referenceCount(), 1u);
    engine::RefPtr<Tracked> base = derived;
    EXPECT_EQ(base->referenceCount(), 2u);
    EXPECT_EQ(base.get(), derived.get());

    // Lets go of "d", which "derived" still holds, and raises the count of "t" to 2.
    base.reset(new Tracked(&destroyed, "t"));
    base->release(); // drop the creator's reference
    derived = nullptr;
    EXPECT_EQ(destroyed, Names{"d"});
    engine::RefPtr<Tracked> other = base;
    base.reset();
    EXPECT_EQ(destroyed, Names{"d"});
    other = nullptr;
    EXPECT_EQ(destroyed, (Names{"d", "t"}));
    EXPECT_FALSE(engine::adopt<Tracked>(nullptr));
}
