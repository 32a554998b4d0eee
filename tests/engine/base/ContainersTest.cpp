/*
 * Exercises the order and ownership rules of the Dictionary and Array containers. Order is checked
 * by joining keys or item texts into one string, ownership by Tracked objects that record their
 * destruction. Each test opens an autorelease pool first, because create() leaves the new object's
 * first reference to the current pool.
 */
#include <gtest/gtest.h>

#include "Tracked.h"
#include "engine/AutoreleasePool.h"
#include "engine/Values.h"

using Names = std::vector<std::string>;
using engine::Array;
using engine::Dictionary;
using engine::String;

namespace {

std::string joinedKeys(const Dictionary* d) {
    std::string out;
    for (const std::string& k : d->allKeys()) out += (out.empty() ? "" : ",") + k;
    return out;
}

// Gives a marker for null and for objects that are not a String, so a failed lookup shows up as a
// text mismatch and not as a crash.
std::string text(engine::Ref* r) {
    auto* s = dynamic_cast<String*>(r);
    return s ? s->text() : "<none>";
}

} // namespace

TEST(Dictionary, KeepsInsertionOrderThroughReplaceRemoveAndReAdd) {
    engine::AutoreleasePool pool;
    Dictionary* d = Dictionary::create();
    for (const char* key : {"maxLevel", "coins", "effectVolume", "musicVolume", "launchTimes"})
        d->setObject(String::create(std::string("v-") + key), key);
    EXPECT_EQ(joinedKeys(d), "maxLevel,coins,effectVolume,musicVolume,launchTimes");

    d->setObject(String::create("1200"), "coins");
    EXPECT_EQ(joinedKeys(d), "maxLevel,coins,effectVolume,musicVolume,launchTimes") << "replace keeps the place";
    EXPECT_EQ(d->valueForKey("coins")->text(), "1200");

    d->removeObjectForKey("effectVolume");
    EXPECT_EQ(joinedKeys(d), "maxLevel,coins,musicVolume,launchTimes");
    EXPECT_EQ(text(d->objectForKey("launchTimes")), "v-launchTimes") << "later keys still found after a removal";
    EXPECT_EQ(text(d->objectForKey("musicVolume")), "v-musicVolume");
    EXPECT_EQ(d->objectForKey("effectVolume"), nullptr);

    d->setObject(String::create("50"), "effectVolume");
    EXPECT_EQ(joinedKeys(d), "maxLevel,coins,musicVolume,launchTimes,effectVolume") << "re-added goes last";
    // Setting null removes the key and stores no empty entry.
    d->setObject(nullptr, "maxLevel");
    EXPECT_EQ(joinedKeys(d), "coins,musicVolume,launchTimes,effectVolume");
    d->removeObjectForKey("absent");
    EXPECT_EQ(d->count(), 4u);
    EXPECT_FALSE(d->hasKey("maxLevel"));
    EXPECT_TRUE(d->hasKey("coins"));

    d->setObject(engine::Integer::create(3), "number");
    EXPECT_EQ(d->valueForKey("number"), nullptr) << "valueForKey only gives text";
    EXPECT_NE(d->objectForKey("number"), nullptr);
    d->removeAllObjects();
    EXPECT_EQ(d->count(), 0u);
    EXPECT_EQ(d->objectForKey("coins"), nullptr);
    d->setObject(String::create("again"), "coins");
    EXPECT_EQ(joinedKeys(d), "coins");
}

TEST(Dictionary, RetainsItsValues) {
    Names destroyed;
    engine::AutoreleasePool pool;
    Dictionary* d = Dictionary::create();
    // The pool owns the reference from create(), so without this retain the drain below would
    // destroy the dictionary and its values.
    d->retain();
    d->setObject(Tracked::create(&destroyed, "kept"), "a");
    d->setObject(Tracked::create(&destroyed, "replaced"), "b");
    pool.drain();
    EXPECT_TRUE(destroyed.empty());
    // Since the drain the dictionary has held the only reference to this value; releasing the old
    // value before retaining the new one would destroy it.
    auto* same = d->objectForKey("a");
    d->setObject(same, "a"); // setting the value a key already holds keeps it alive
    d->setObject(Tracked::create(&destroyed, "new"), "b");
    EXPECT_EQ(destroyed, Names{"replaced"});
    // The last reference to the dictionary, so "kept" dies with it. "new" was created after the
    // first drain and lives until the pool lets go of it too.
    d->release();
    pool.drain();
    EXPECT_EQ(destroyed.size(), 3u);
}

TEST(Array, EditsKeepOrderAndOwnership) {
    Names destroyed;
    engine::AutoreleasePool pool;
    Array* a = Array::create();
    auto* x = String::create("x");
    auto* y = String::create("y");
    auto* z = String::create("z");
    // The edits go "x", null ignored, "yx", "yxz", "yxzx".
    a->addObject(x);
    a->addObject(nullptr);
    a->insertObject(y, 0);
    a->insertObject(z, 99); // clamped to the end
    a->addObject(x);
    auto order = [&] {
        std::string out;
        for (const auto& item : a->items()) out += text(item.get());
        return out;
    };
    EXPECT_EQ(order(), "yxzx");
    EXPECT_EQ(a->indexOfObject(x), 1);
    EXPECT_EQ(a->lastObject(), x);
    a->removeObject(x); // first occurrence only
    EXPECT_EQ(order(), "yzx");
    // An index past the end is ignored, and objectAtIndex() below answers null for one.
    a->removeObjectAtIndex(7);
    EXPECT_EQ(order(), "yzx");
    a->removeObjectAtIndex(0);
    EXPECT_EQ(order(), "zx");
    EXPECT_FALSE(a->containsObject(y));
    EXPECT_EQ(a->indexOfObject(y), -1);
    EXPECT_EQ(a->objectAtIndex(2), nullptr);

    // A removed object may look at the array from its destructor and sees it consistent.
    auto* watcher = new Tracked(&destroyed, "watcher");
    a->insertObject(watcher, 0);
    // Leaves the array as the only owner, so the removal below runs the destructor.
    watcher->release();
    // 99 is a value the array never reaches, so reading 2 proves that the callback ran after the
    // item had left the array.
    std::size_t countSeen = 99;
    watcher->onDestroy = [&] { countSeen = a->count(); };
    a->removeObjectAtIndex(0);
    EXPECT_EQ(destroyed, Names{"watcher"});
    EXPECT_EQ(countSeen, 2u);

    a->removeAllObjects();
    EXPECT_EQ(a->count(), 0u);
    EXPECT_EQ(a->lastObject(), nullptr);
}
