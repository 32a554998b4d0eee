// Frames that change nothing are not drawn; a frame that changes one node redraws only the
// pixels that node covered before and covers now. Checked through the headless device, which
// records every frame it is asked for and the areas a partial frame redraws.
#include <gtest/gtest.h>

#include <functional>

#include "HeadlessEngine.h"
#include "engine/DisplayList.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/ProgressTimer.h"
#include "engine/RefPtr.h"
#include "engine/RenderContext.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

using namespace engine;

namespace {

Texture2D* solidTexture(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 200);
    return Texture2D::create(image);
}

// Design units are frame pixels here (640 x 960 both), y flipped.
PixelRect pixelsOf(const Node* node) {
    const Rect world = node->getParent()->nodeToWorldTransform().applyToRect(node->boundingBox());
    return pixelsCovering(Rect(world.getMinX(), 960 - world.getMaxY(), world.size.width, world.size.height));
}

bool contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

bool coveredBy(const std::vector<PixelRect>& areas, const PixelRect& rect) {
    for (const PixelRect& area : areas)
        if (contains(area, rect)) return true;
    return false;
}

bool touchesAny(const std::vector<PixelRect>& areas, const PixelRect& rect) {
    for (const PixelRect& area : areas)
        if (area.intersects(rect)) return true;
    return false;
}

// Every pixel of `rect` lies in one of `areas` (which may have cut it into pieces).
bool coveredByAll(const std::vector<PixelRect>& areas, const PixelRect& rect) {
    for (int y = rect.y; y < rect.bottom(); ++y)
        for (int x = rect.x; x < rect.right(); ++x) {
            const PixelRect pixel{x, y, 1, 1};
            if (!touchesAny(areas, pixel)) return false;
        }
    return true;
}

// A node that draws a clipped line, as scroll views and tile effects draw clipped content.
class ClippedLines : public Node {
public:
    static ClippedLines* create() { return finishCreate(new ClippedLines(), true); }
    Rect window{0, 0, 40, 40};
    float lineY = 10;
    void draw(RenderContext& context) override {
        context.pushClip(window);
        const Point line[2] = {{-100, lineY}, {100, lineY}};
        context.drawLines(line, 2, true, Color4F{1, 0, 0, 1}, 2);
        context.popClip();
    }
};

class Damage : public testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        texture = solidTexture(32, 32);
        witness = Sprite::createWithTexture(texture);
        witness->setPosition(600, 900); // far from everything the cases change
        scene->addChild(witness);
    }
    uint64_t frames() { return engine.renderDevice().framesDrawn(); }

    bubble_test::HeadlessEngine engine;
    Scene* scene = nullptr;
    Texture2D* texture = nullptr;
    Sprite* witness = nullptr;
};

} // namespace

TEST_F(Damage, StillSceneDrawsNothingAfterItsFirstFrame) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    scene->addChild(LayerColor::create(Color4B(0, 0, 80, 255), 200, 200), -1);
    int updates = 0;
    // A timer that runs every frame but changes nothing visible.
    sprite->schedule("count", [&updates](float) { ++updates; });
    engine.step();
    EXPECT_EQ(frames(), 1u);
    EXPECT_TRUE(engine.renderDevice().drawAreas().empty()) << "the first frame is drawn whole";
    engine.step(1.f / 60, 30);
    EXPECT_EQ(updates, 31);
    EXPECT_EQ(frames(), 1u) << "30 frames without a change drew nothing";

    sprite->setPosition(sprite->getPosition()); // the same place: still no change
    engine.step();
    EXPECT_EQ(frames(), 1u);
    Director::getInstance()->invalidateFrame();
    engine.step();
    EXPECT_EQ(frames(), 2u) << "an invalidated frame is drawn";
    EXPECT_TRUE(engine.renderDevice().drawAreas().empty()) << "and drawn whole";
}

TEST_F(Damage, MovingOneSpriteRedrawsOnlyItsOldAndNewPlace) {
    Sprite* moving = Sprite::createWithTexture(texture);
    moving->setPosition(100, 100);
    scene->addChild(moving);
    Sprite* still = Sprite::createWithTexture(texture);
    still->setPosition(400, 500);
    scene->addChild(still);
    engine.step();
    const PixelRect before = pixelsOf(moving);
    moving->setPosition(130, 100);
    engine.step();
    ASSERT_EQ(frames(), 2u);
    const std::vector<PixelRect>& areas = engine.renderDevice().drawAreas();
    ASSERT_EQ(areas.size(), 1u) << "the two places overlap: one area";
    EXPECT_TRUE(contains(areas[0], before.united(pixelsOf(moving))));
    EXPECT_FALSE(areas[0].intersects(pixelsOf(still)));
    EXPECT_FALSE(areas[0].intersects(pixelsOf(witness)));
    // A margin of a few pixels at most around the 62 x 32 pixels the sprite swept.
    EXPECT_LE(engine.renderDevice().frameStats().pixels, uint64_t(70 * 40));
    EXPECT_EQ(engine.renderDevice().frameStats().drawCalls, 1u) << "only the sprite that moved is drawn again";

    // Far apart: two areas, nothing between them.
    moving->setPosition(500, 100);
    engine.step();
    EXPECT_EQ(engine.renderDevice().drawAreas().size(), 2u);
    EXPECT_TRUE(coveredBy(engine.renderDevice().drawAreas(), pixelsOf(moving)));
    EXPECT_FALSE(touchesAny(engine.renderDevice().drawAreas(), pixelsOf(still)));
}

// A batch draws its sprites in one mesh: a sprite that leaves it, joins it or moves inside it
// redraws only that sprite's places, although every sprite after it in the mesh moved up or
// down in the vertex order; a sprite drawn on its own that lands in the batch (a shot joining
// the board) redraws where it was and where it lands, not the whole batch.
TEST_F(Damage, BatchedSpritesRedrawOnlyTheSpriteThatChanged) {
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    scene->addChild(batch);
    std::vector<Sprite*> row;
    for (int i = 0; i < 12; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(40.f + 40.f * float(i), 300);
        batch->addChild(sprite);
        row.push_back(sprite);
    }
    Sprite* flying = Sprite::createWithTexture(texture);
    flying->setPosition(300, 800);
    scene->addChild(flying);
    engine.step();
    const uint64_t oneSprite = uint64_t(40 * 40); // 32 x 32 and a margin
    struct Step {
        const char* what;
        std::function<std::vector<PixelRect>()> change; // returns the pixels that must be redrawn
    };
    const Step steps[] = {
        {"one leaves the middle",
         [&] {
             const PixelRect was = pixelsOf(row[3]);
             batch->removeChild(row[3], true);
             return std::vector<PixelRect>{was};
         }},
        {"one joins at the front",
         [&] {
             Sprite* sprite = Sprite::createWithTexture(texture);
             sprite->setPosition(140, 500);
             batch->addChild(sprite, -1);
             return std::vector<PixelRect>{pixelsOf(sprite)};
         }},
        {"one in the middle moves",
         [&] {
             const PixelRect was = pixelsOf(row[6]);
             row[6]->setPositionY(340);
             return std::vector<PixelRect>{was, pixelsOf(row[6])};
         }},
        {"a sprite of its own lands in the batch",
         [&] {
             const PixelRect was = pixelsOf(flying);
             flying->retain();
             flying->removeFromParent();
             flying->setPosition(160, 340);
             batch->addChild(flying);
             flying->release();
             return std::vector<PixelRect>{was, pixelsOf(flying)};
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::vector<PixelRect> changed = step.change();
        const uint64_t framesBefore = frames();
        engine.step();
        ASSERT_EQ(frames(), framesBefore + 1);
        const std::vector<PixelRect>& areas = engine.renderDevice().drawAreas();
        ASSERT_FALSE(areas.empty()) << "drawn in part";
        uint64_t drawn = 0;
        for (const PixelRect& area : areas) {
            drawn += area.area();
            EXPECT_FALSE(area.intersects(pixelsOf(row[10]))) << "a sprite far along the batch is not redrawn";
        }
        EXPECT_LE(drawn, 2 * oneSprite + 64 * 64);
        for (const PixelRect& place : changed) EXPECT_TRUE(coveredByAll(areas, place));

    }
}

// A batch whose sprites all move at once (rising bubbles, a particle system) redraws where each
// sprite was and is, not the whole stretch between its sprites.
TEST_F(Damage, BatchWhoseSpritesAllMoveRedrawsEachSpriteNotTheBatch) {
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    scene->addChild(batch);
    std::vector<Sprite*> corners;
    for (const Point at : {Point(60, 60), Point(560, 60), Point(60, 820), Point(560, 820)}) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(at);
        batch->addChild(sprite);
        corners.push_back(sprite);
    }
    engine.step();
    std::vector<PixelRect> changed;
    for (Sprite* sprite : corners) {
        changed.push_back(pixelsOf(sprite));
        sprite->setPositionY(sprite->getPositionY() + 3);
        changed.push_back(pixelsOf(sprite));
    }
    engine.step();
    const std::vector<PixelRect>& areas = engine.renderDevice().drawAreas();
    ASSERT_FALSE(areas.empty()) << "drawn in part";
    for (const PixelRect& place : changed) EXPECT_TRUE(coveredByAll(areas, place));
    EXPECT_FALSE(touchesAny(areas, PixelRect{300, 400, 40, 40})) << "the middle of the frame is not redrawn";
    EXPECT_LE(engine.renderDevice().frameStats().pixels, uint64_t(4 * 40 * 44));
}

// Every kind of change to a node's look redraws it: the areas hold the pixels whose drawing
// changed (where the node was and where it is, or only the part that changed).
TEST_F(Damage, EveryChangeOfLookRedrawsTheNode) {
    enum class Region { OldAndNew, Overlap, Child };
    struct Case {
        const char* what;
        std::function<void(Sprite*)> change;
        Region mustRedraw;
    };
    const Case cases[] = {
        {"position", [](Sprite* s) { s->setPosition(220, 210); }, Region::OldAndNew},
        {"scale", [](Sprite* s) { s->setScale(1.5f); }, Region::OldAndNew},
        {"rotation", [](Sprite* s) { s->setRotation(30); }, Region::OldAndNew},
        {"anchor", [](Sprite* s) { s->setAnchorPoint(Point(0, 0)); }, Region::OldAndNew},
        {"colour", [](Sprite* s) { s->setColor(Color3B(255, 0, 0)); }, Region::OldAndNew},
        {"opacity", [](Sprite* s) { s->setOpacity(100); }, Region::OldAndNew},
        {"parent's opacity", [](Sprite* s) { s->getParent()->setOpacity(100); }, Region::OldAndNew},
        {"parent's position", [](Sprite* s) { s->getParent()->setPosition(5, 0); }, Region::OldAndNew},
        {"hidden", [](Sprite* s) { s->setVisible(false); }, Region::OldAndNew},
        {"removed", [](Sprite* s) { s->removeFromParent(); }, Region::OldAndNew},
        {"flipped", [](Sprite* s) { s->setFlipX(true); }, Region::OldAndNew},
        {"other picture", [](Sprite* s) { s->setTextureRect(Rect(0, 0, 16, 16)); }, Region::OldAndNew},
        // Only where the two sprites overlap does the order of drawing show.
        {"z order", [](Sprite* s) { s->setZOrder(-5); }, Region::Overlap},
        {"a child added", [](Sprite* s) { s->addChild(LayerColor::create(Color4B(1, 2, 3, 255), 10, 10)); },
         Region::Child},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* holder = Node::create();
        scene->addChild(holder);
        Sprite* under = Sprite::createWithTexture(texture);
        under->setPosition(205, 200);
        holder->addChild(under);
        Sprite* sprite = Sprite::createWithTexture(texture);
        const RefPtr<Sprite> keepAfterRemoval(sprite);  // the "removed" case checks it afterwards
        sprite->setPosition(200, 200);
        holder->addChild(sprite);
        engine.step();
        const uint64_t drawn = frames();
        const PixelRect before = pixelsOf(sprite);
        c.change(sprite);
        engine.step();
        EXPECT_EQ(frames(), drawn + 1);
        const std::vector<PixelRect>& areas = engine.renderDevice().drawAreas();
        switch (c.mustRedraw) {
        case Region::OldAndNew:
            EXPECT_TRUE(coveredBy(areas, before));
            if (sprite->getParent() && sprite->isVisible()) {
                EXPECT_TRUE(coveredBy(areas, pixelsOf(sprite)));
            }
            break;
        case Region::Overlap: EXPECT_TRUE(coveredBy(areas, before.intersection(pixelsOf(under)))); break;
        case Region::Child: {
            const Node* child = sprite->getChildren().at(0);
            const Rect world = sprite->nodeToWorldTransform().applyToRect(child->boundingBox());
            EXPECT_TRUE(coveredBy(areas, pixelsCovering(Rect(world.getMinX(), 960 - world.getMaxY(),
                                                             world.size.width, world.size.height))));
            break;
        }
        }
        EXPECT_FALSE(touchesAny(areas, pixelsOf(witness)));
        holder->removeFromParent();
        engine.step();
    }
}

TEST_F(Damage, ProgressClipsAndLayersRedrawWhenTheyChange) {
    Sprite* bar = Sprite::createWithTexture(texture);
    ProgressTimer* progress = ProgressTimer::create(bar);
    progress->setPosition(100, 100);
    progress->setPercentage(20);
    scene->addChild(progress);
    ClippedLines* clipped = ClippedLines::create();
    clipped->setPosition(300, 300);
    scene->addChild(clipped);
    LayerColor* layer = LayerColor::create(Color4B(0, 100, 0, 255), 50, 50);
    layer->setPosition(100, 500);
    scene->addChild(layer);
    engine.step();

    progress->setPercentage(60);
    engine.step();
    EXPECT_EQ(frames(), 2u) << "a progress timer that fills";
    EXPECT_TRUE(touchesAny(engine.renderDevice().drawAreas(), pixelsOf(progress)));
    EXPECT_FALSE(touchesAny(engine.renderDevice().drawAreas(), pixelsOf(layer)));

    clipped->lineY = 500; // the line leaves its clip: it vanishes
    engine.step();
    EXPECT_EQ(frames(), 3u);
    clipped->lineY = 600; // outside the clip before and after: nothing on screen changes
    engine.step();
    EXPECT_EQ(frames(), 3u) << "a change hidden by the clip draws nothing";
    clipped->lineY = 20;
    engine.step();
    EXPECT_EQ(frames(), 4u) << "a change inside the clip";
    const std::vector<PixelRect>& areas = engine.renderDevice().drawAreas();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_LE(areas[0].w, 40) << "confined to the clip's 40 pixels";

    layer->setColor(Color3B(200, 0, 0));
    engine.step();
    EXPECT_EQ(frames(), 5u) << "a colour layer's colour";
    EXPECT_TRUE(coveredBy(engine.renderDevice().drawAreas(), pixelsOf(layer)));

    Director::getInstance()->setClearColor(Color4B(9, 9, 9, 255));
    engine.step();
    EXPECT_EQ(frames(), 6u);
    EXPECT_TRUE(engine.renderDevice().drawAreas().empty()) << "a new clear colour redraws everything";
}

// Damage rectangles never overlap (an overlap would be drawn twice and blend twice) and stay few.
TEST(DamageAreas, MergeIntoFewDisjointRectangles) {
    struct Case {
        const char* what;
        std::vector<PixelRect> added;
        std::size_t maxRects;
        std::size_t expectedCount;
    };
    const Case cases[] = {
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 8, 1},
        {"near", {{0, 0, 100, 100}, {110, 0, 100, 100}}, 8, 1},
        {"far", {{0, 0, 10, 10}, {500, 500, 10, 10}}, 8, 2},
        {"a chain that joins up", {{0, 0, 10, 10}, {300, 0, 10, 10}, {0, 0, 310, 10}}, 8, 1},
        {"too many", {{0, 0, 50, 50}, {300, 0, 50, 50}, {600, 0, 50, 50}, {0, 600, 50, 50}, {300, 600, 50, 50}}, 3, 3},
        {"empty ones vanish", {{0, 0, 0, 10}, {3, 3, 10, 0}}, 8, 0},
        // A long thin change crossing another: one rectangle over both would redraw 400 x 400.
        {"crossing", {{0, 195, 400, 10}, {195, 0, 10, 400}}, 8, 3},
        {"crossing, too many", {{0, 195, 400, 10}, {195, 0, 10, 400}}, 2, 1},
        {"scattered sparks", {{0, 0, 16, 16}, {300, 0, 16, 16}, {150, 150, 16, 16}, {0, 300, 16, 16},
                              {300, 300, 16, 16}, {140, 140, 40, 40}, {0, 0, 316, 16}}, 8, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PixelRect> rects;
        for (const PixelRect& r : c.added) addDamage(rects, r, c.maxRects);
        EXPECT_EQ(rects.size(), c.expectedCount);
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(rects[i].intersects(rects[j]));
        EXPECT_LE(rects.size(), c.maxRects);
        uint64_t area = 0;
        for (const PixelRect& r : rects) area += r.area();
        EXPECT_LE(area, uint64_t(400 * 400)) << "never more than the whole of what was added";
        for (const PixelRect& r : c.added) EXPECT_TRUE(coveredByAll(rects, r));
    }
}

// Many overlapping changes of every shape, as a busy frame brings: the areas always cover every
// pixel added, never overlap and stay within the limit.
TEST(DamageAreas, ManyRandomChangesStayCoveredDisjointAndFew) {
    uint32_t seed = 12345;
    auto next = [&seed](int below) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(below));
    };
    for (const std::size_t maxRects : {std::size_t(2), std::size_t(8), std::size_t(32)}) {
        SCOPED_TRACE(maxRects);
        std::vector<PixelRect> rects, added;
        for (int i = 0; i < 300; ++i) {
            const bool thin = next(3) == 0;
            const PixelRect r{next(180), next(180), thin ? 1 + next(120) : 1 + next(24), thin ? 1 + next(3) : 1 + next(24)};
            addDamage(rects, r, maxRects);
            added.push_back(r);
            ASSERT_LE(rects.size(), maxRects);
            for (std::size_t a = 0; a < rects.size(); ++a)
                for (std::size_t b = a + 1; b < rects.size(); ++b) ASSERT_FALSE(rects[a].intersects(rects[b]));
        }
        for (const PixelRect& r : added) EXPECT_TRUE(coveredByAll(rects, r));
    }
}
