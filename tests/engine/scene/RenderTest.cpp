#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "HeadlessEngine.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/RenderContext.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

Texture2D* solidTexture(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 200);
    return Texture2D::create(image);
}

// Collects what a node and its subtree ask the device to draw.
class RecordingDevice : public HeadlessRenderDevice {
public:
    std::vector<std::vector<Vertex>> meshes;
    void drawTriangles(TextureHandle texture, const Vertex* vertices, std::size_t vertexCount, const uint16_t* indices,
                       std::size_t indexCount, BlendMode blend) override {
        meshes.emplace_back(vertices, vertices + vertexCount);
        HeadlessRenderDevice::drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
    }
};

// A running scene drawn through a device that keeps every mesh.
class RecordedRender : public testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->setRenderDevice(std::make_unique<RecordingDevice>());
        device = static_cast<RecordingDevice*>(Director::getInstance()->getRenderDevice());
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    bubble_test::HeadlessEngine engine;
    RecordingDevice* device = nullptr;
    Scene* scene = nullptr;
};

} // namespace

// Each new rectangle is a new frame, and a frame let go may free memory the next one takes: the
// quad must follow the sprite's present rectangle all the same.
TEST(Render, SpriteQuadFollowsEachNewTextureRect) {
    bubble_test::HeadlessEngine engine;
    RefPtr<Texture2D> texture(solidTexture(64, 64));
    RefPtr<Sprite> sprite(Sprite::createWithTexture(texture.get(), Rect(0, 0, 16, 16)));
    Vertex drawn[4];
    sprite->quadVertices(drawn, 1);
    const Rect rects[] = {Rect(0, 0, 32, 8), Rect(4, 4, 8, 32), Rect(10, 20, 20, 20), Rect(0, 0, 64, 64),
                          Rect(30, 2, 6, 40), Rect(1, 1, 50, 3)};
    for (std::size_t i = 0; i + 1 < std::size(rects); ++i) {
        SCOPED_TRACE(i);
        engine.step(); // lets go of the frames made so far
        sprite->setTextureRect(rects[i]);
        sprite->setTextureRect(rects[i + 1]);
        sprite->quadVertices(drawn, 1);
        Vertex expected[4];
        Sprite::createWithTexture(texture.get(), rects[i + 1])->quadVertices(expected, 1);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(drawn[k].position.x, expected[k].position.x) << k;
            EXPECT_EQ(drawn[k].position.y, expected[k].position.y) << k;
            EXPECT_EQ(drawn[k].u, expected[k].u) << k;
            EXPECT_EQ(drawn[k].v, expected[k].v) << k;
        }
    }
}

TEST(Render, BatchDrawsAllItsSpritesInOneCallPlainSpritesOneEach) {
    bubble_test::HeadlessEngine engine;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Texture2D* texture = TextureCache::getInstance().addTexture("atlas", solidTexture(64, 64));
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    scene->addChild(batch);
    for (int i = 0; i < 50; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture, Rect(0, 0, 16, 16));
        sprite->setPosition(i * 10.f, 100);
        batch->addChild(sprite);
    }
    batch->addChild(Node::create()); // refused: not a sprite
    EXPECT_EQ(batch->getChildrenCount(), 50u);
    engine.step();
    EXPECT_EQ(engine.renderDevice().frameStats().drawCalls, 1u);
    EXPECT_EQ(engine.renderDevice().frameStats().triangles, 100u);

    for (int i = 0; i < 5; ++i) scene->addChild(Sprite::createWithTexture(texture));
    Sprite* hidden = Sprite::createWithTexture(texture);
    hidden->setVisible(false);
    scene->addChild(hidden);
    scene->addChild(LayerColor::create(Color4B(10, 20, 30, 128)));
    engine.step();
    EXPECT_EQ(engine.renderDevice().frameStats().drawCalls, 1u + 5u + 1u);
    Image frame;
    ASSERT_TRUE(engine.renderDevice().readPixels(frame));
    EXPECT_EQ(frame.width, 640);
    EXPECT_EQ(frame.height, 960);
}

TEST_F(RecordedRender, SpriteQuadCarriesFrameUvTintCascadedOpacityAndWorldPositions) {
    Texture2D* texture = solidTexture(100, 50);
    Node* parent = Node::create();
    parent->setOpacity(128);
    parent->setPosition(200, 300);
    scene->addChild(parent);
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(10, 20, 40, 30));
    sprite->setColor(Color3B(255, 0, 10));
    sprite->setOpacity(255);
    parent->addChild(sprite);
    engine.step();
    ASSERT_EQ(device->meshes.size(), 1u);
    const std::vector<Vertex>& quad = device->meshes[0];
    ASSERT_EQ(quad.size(), 4u);
    // Bottom-left corner: centred on the anchor, at the bottom of the rectangle in the picture.
    EXPECT_FLOAT_EQ(quad[0].position.x, 200 - 20);
    EXPECT_FLOAT_EQ(quad[0].position.y, 300 - 15);
    EXPECT_FLOAT_EQ(quad[0].u, 0.1f);
    EXPECT_FLOAT_EQ(quad[0].v, 1.0f);
    EXPECT_FLOAT_EQ(quad[2].u, 0.5f);
    EXPECT_FLOAT_EQ(quad[2].v, 0.4f);
    EXPECT_EQ(quad[0].color, Color4B(255, 0, 10, 128));
}

// A drifting decoration drawn at whole pixels: its origin lands on a whole framebuffer pixel
// whatever fraction it has moved by, so a drift within the pixel draws nothing new; a node
// without the option follows every fraction.
TEST_F(RecordedRender, NodesDrawnAtWholePixelsMoveInWholePixelSteps) {
    Director* director = Director::getInstance();
    director->setFrameSize(540, 960);
    director->setDesignResolutionSize(640, 960, FitPolicy::FixedWidth); // 0.84375 pixels a unit
    Sprite* drifting = Sprite::createWithTexture(solidTexture(32, 32));
    drifting->setDrawnAtWholePixels(true);
    scene->addChild(drifting);
    const AffineTransform view = director->designToFrameTransform();
    auto cornerOnAPixel = [&] {
        const Point corner = view.apply(device->meshes.back()[0].position);
        return std::fabs(corner.x - std::round(corner.x)) < 1e-3f && std::fabs(corner.y - std::round(corner.y)) < 1e-3f;
    };
    const struct {
        float x, y;
        bool redrawn;
    } steps[] = {{100.3f, 200.7f, true}, {100.4f, 200.75f, false}, {105.9f, 203.1f, true}, {106.f, 203.f, false}};
    for (const auto& step : steps) {
        const uint64_t before = device->framesDrawn();
        drifting->setPosition(step.x, step.y);
        engine.step();
        EXPECT_EQ(device->framesDrawn() > before, step.redrawn) << step.x;
        EXPECT_TRUE(cornerOnAPixel()) << step.x;
    }
    drifting->setDrawnAtWholePixels(false);
    const uint64_t before = device->framesDrawn();
    drifting->setPosition(106.1f, 203.f);
    engine.step();
    EXPECT_GT(device->framesDrawn(), before);
    EXPECT_FALSE(cornerOnAPixel());
}

TEST_F(RecordedRender, NegativeZChildrenDrawBeforeTheirParent) {
    Texture2D* texture = solidTexture(8, 8);
    Sprite* parent = Sprite::createWithTexture(texture);
    parent->setPosition(100, 100);
    scene->addChild(parent);
    const float offsets[] = {1, -2, 3};
    const int zs[] = {1, -1, 0};
    for (int i = 0; i < 3; ++i) {
        Sprite* child = Sprite::createWithTexture(texture);
        child->setPosition(offsets[i] * 100, 0);
        parent->addChild(child, zs[i]);
    }
    engine.step();
    ASSERT_EQ(device->meshes.size(), 4u);
    // Left x of each quad in drawing order: z -1 child, parent, z 0 child, z 1 child.
    std::vector<float> lefts;
    for (const auto& mesh : device->meshes) lefts.push_back(mesh[0].position.x);
    EXPECT_EQ(lefts, (std::vector<float>{-108, 96, 392, 192}));
}

TEST_F(RecordedRender, RotatedTrimmedFrameMapsCornersToTheTurnedRectangle) {
    // A 20x10 picture stored turned a quarter clockwise at (0, 0) of a 10x20 texture, trimmed
    // out of a 24x14 original and shifted 1 right.
    Texture2D* texture = solidTexture(10, 20);
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(0, 0, 20, 10), true, Point(1, 0), Size(24, 14));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setAnchorPoint(Point(0, 0));
    scene->addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(24, 14));
    engine.step();
    ASSERT_EQ(device->meshes.size(), 1u);
    const std::vector<Vertex>& quad = device->meshes[0];
    EXPECT_FLOAT_EQ(quad[0].position.x, 3);  // (24 - 20) / 2 + 1
    EXPECT_FLOAT_EQ(quad[0].position.y, 2);  // (14 - 10) / 2
    EXPECT_FLOAT_EQ(quad[2].position.x, 23);
    EXPECT_FLOAT_EQ(quad[2].position.y, 12);
    // The picture's top-left is the stored top-right, its bottom-left the stored top-left.
    EXPECT_FLOAT_EQ(quad[3].u, 1);
    EXPECT_FLOAT_EQ(quad[3].v, 0);
    EXPECT_FLOAT_EQ(quad[0].u, 0);
    EXPECT_FLOAT_EQ(quad[0].v, 0);
    EXPECT_FLOAT_EQ(quad[2].u, 1);
    EXPECT_FLOAT_EQ(quad[2].v, 1);
}

// A dialog is a translucent colour layer with its buttons on it: the alpha darkens the screen
// beneath and leaves the buttons opaque; a fade of the layer's parent still reaches both.
TEST_F(RecordedRender, ColourLayerAlphaTintsItsRectangleNotItsChildren) {
    Node* holder = Node::create();
    scene->addChild(holder);
    LayerColor* dialog = LayerColor::create(Color4B(0, 0, 0, 100), 200, 100);
    holder->addChild(dialog);
    dialog->addChild(Sprite::createWithTexture(solidTexture(8, 8)));
    engine.step();
    ASSERT_EQ(device->meshes.size(), 2u);
    EXPECT_EQ(device->meshes[0][0].color, Color4B(0, 0, 0, 100));
    EXPECT_EQ(device->meshes[1][0].color.a, 255) << "the button on the dialog stays opaque";

    holder->setOpacity(128);
    device->meshes.clear();
    engine.step();
    ASSERT_EQ(device->meshes.size(), 2u);
    EXPECT_EQ(device->meshes[0][0].color.a, 50);
    EXPECT_EQ(device->meshes[1][0].color.a, 128);
}

// A node that fades a child itself (a score number fading with its holder) turns cascading off:
// its opacity then fades only its own picture, while a fade above it still reaches both. The
// same holds for sprites drawn through a batch.
TEST_F(RecordedRender, OpacityCascadesToChildrenUnlessTheNodeTurnsItOff) {
    struct Case {
        bool batched;
        bool cascade;
        uint8_t parentAlpha, childAlpha;            // drawn alphas
        uint8_t fadedParentAlpha, fadedChildAlpha;  // with the holder at 51 (0.2)
    };
    const Case cases[] = {
        {false, true, 128, 64, 26, 13}, // 128 * 128 / 255
        {false, false, 128, 128, 26, 26},
        {true, true, 128, 64, 26, 13},
        {true, false, 128, 128, 26, 26},
    };
    Texture2D* texture = TextureCache::getInstance().addTexture("cascade", solidTexture(8, 8));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "batched " << c.batched << " cascade " << c.cascade);
        scene->removeAllChildren();
        Node* holder = Node::create();
        holder->setOpacity(255);
        scene->addChild(holder);
        Node* root = holder;
        if (c.batched) {
            root = SpriteBatchNode::createWithTexture(texture);
            holder->addChild(root);
        }
        Sprite* parent = Sprite::createWithTexture(texture);
        parent->setOpacity(128);
        parent->setCascadeOpacityEnabled(c.cascade);
        root->addChild(parent);
        Sprite* child = Sprite::createWithTexture(texture);
        child->setOpacity(128);
        parent->addChild(child);

        device->meshes.clear();
        engine.step();
        std::vector<uint8_t> alphas;
        for (const auto& mesh : device->meshes)
            for (std::size_t q = 0; q < mesh.size(); q += 4) alphas.push_back(mesh[q].color.a);
        EXPECT_EQ(alphas, (std::vector<uint8_t>{c.parentAlpha, c.childAlpha}));

        holder->setOpacity(51);
        device->meshes.clear();
        engine.step();
        alphas.clear();
        for (const auto& mesh : device->meshes)
            for (std::size_t q = 0; q < mesh.size(); q += 4) alphas.push_back(mesh[q].color.a);
        EXPECT_EQ(alphas, (std::vector<uint8_t>{c.fadedParentAlpha, c.fadedChildAlpha}));
    }
}
