/*
 * Builds a scene that mixes sprites, text, particles, raw meshes, lines and nested clips, and
 * compares two pictures of it pixel by pixel. Movement comes from three sources: actions that last
 * one second, scheduled updates that advance a fixed amount per call, and a particle system with a
 * fixed seed. The result therefore depends on the steps the caller takes, and two runs should be
 * stepped alike before their frames are compared. The director is given the scene first and the
 * nodes are added to it afterwards.
 */
#include "BusyScene.h"

#include <memory>
#include <string>

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderContext.h"
#include "engine/Sprite.h"
#include "engine/TileGrid.h"

using namespace engine;

namespace bubble_test {
namespace {

// Draws its children clipped to its content rectangle, as a scroll view does.
class ClipNode : public Node {
public:
    static ClipNode* create(Size size) {
        auto* node = new ClipNode();
        node->setContentSize(size);
        return finishCreate(node, true);
    }
    // The node's own transform goes on the stack before the clip, so the clip rectangle can start
    // at Point() in local coordinates. The children are visited while both are in place, and the
    // two are popped in reverse order to leave the context as it was.
    void visit(RenderContext& context) override {
        context.pushNode(context.transform().concat(nodeToParentTransform()), context.opacity());
        context.pushClip(Rect(Point(), getContentSize()));
        Node::visit(context);
        context.popClip();
        context.popNode();
    }
};

// Thin and thick lines that move a little every frame.
class Lines : public Node {
public:
    static Lines* create() { return finishCreate(new Lines(), true); }
    // The time step is ignored: each update adds 1.5, so 10 updates give 15 whatever the frame
    // rate.
    void update(float) override { offset_ += 1.5f; }
    void draw(RenderContext& context) override {
        // The middle point stays put while the ends move at different speeds. With an offset of 15
        // the strip runs (0, 15), (60, 40), (120, 17.5), and the pair below starts at (0, 65).
        const Point strip[3] = {{0, offset_}, {60, 40}, {120, 10 + offset_ / 2}};
        context.drawLines(strip, 3, true, Color4F{1, 1, 0, 0.7f}, 1);
        const Point pair[2] = {{0, 80 - offset_}, {120, 60}};
        context.drawLines(pair, 2, false, Color4F{0, 1, 1, 1}, 5);
    }

private:
    float offset_ = 0;
};

// One mesh of two quads whose second quad jumps far every frame, as a particle does.
class Jumper : public Node {
public:
    static Jumper* create(Texture2D* texture) {
        auto* node = new Jumper();
        // A plain pointer with no reference taken, so the texture has to be kept alive elsewhere
        // for as long as this node draws.
        node->texture_ = texture;
        return finishCreate(node, true);
    }
    // Flips between two places: the first update puts the second quad at x = 150, the next one
    // back at 0.
    void update(float) override { far_ = !far_; }
    void draw(RenderContext& context) override {
        const float x = far_ ? 150.f : 0.f;
        const Color4B c = context.tinted(Color3B(255, 255, 255), 255);
        const Vertex quads[8] = {{{0, 0}, 0, 1, c},  {{30, 0}, 1, 1, c},     {{30, 30}, 1, 0, c},     {{0, 30}, 0, 0, c},
                                 {{x, 40}, 0, 1, c}, {{x + 30, 40}, 1, 1, c}, {{x + 30, 70}, 1, 0, c}, {{x, 70}, 0, 0, c}};
        // Two triangles for each quad, sharing the corners along its diagonal; the second quad
        // uses vertices 4 to 7.
        const uint16_t indices[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
        context.drawTriangles(texture_->handle(), quads, 8, indices, 12, BlendMode::Normal);
    }

private:
    Texture2D* texture_ = nullptr;
    bool far_ = false;
};

} // namespace

// Red rises along x, green along y, and blue is a pattern that wraps at 256: x = 20, y = 5 gives
// 17 * 16 = 272, stored as 16. Every fifth column, starting at 0, has half the alpha, so even an
// alpha of 255 leaves columns at 127.
Texture2D* patternTexture(int width, int height, uint8_t alpha) {
    Image image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.rgba.insert(image.rgba.end(), {uint8_t(x * 255 / width), uint8_t(y * 255 / height),
                                                 uint8_t((x ^ y) * 16), uint8_t(x % 5 == 0 ? alpha / 2 : alpha)});
    return Texture2D::create(image);
}

Node* createJumper(Texture2D* texture) {
    Jumper* jumper = Jumper::create(texture);
    // Without this the update is not called and the second quad stays at x = 0.
    jumper->scheduleUpdate();
    return jumper;
}

// Returns null if the label or the particles cannot be made. The director is already running the
// partly filled scene by then, so callers must check the result.
Scene* runBusyScene() {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->setClearColor(Color4B(30, 10, 50, 255));
    Texture2D* opaque = patternTexture(48, 40, 255);
    Texture2D* seeThrough = patternTexture(40, 40, 160);

    scene->addChild(LayerColor::create(Color4B(20, 60, 90, 255), 500, 700), -10);
    // Large still pictures, scaled: backdrops (opaque and tinted, see-through in columns, added).
    Image skyPicture;
    // Unlike patternTexture, this picture has alpha 255 in all its pixels. Scaled, it covers 90 *
    // 5.9 = 531 by 130 * 6.1 = 793 units.
    skyPicture.width = 90;
    skyPicture.height = 130;
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 90; ++x)
            skyPicture.rgba.insert(skyPicture.rgba.end(), {uint8_t(x * 2), uint8_t(40 + y), uint8_t((x * y) % 256), 255});
    Sprite* sky = Sprite::createWithTexture(Texture2D::create(skyPicture));
    sky->setPosition(330, 520);
    sky->setScaleX(5.9f);
    sky->setScaleY(6.1f);
    sky->setColor(Color3B(200, 220, 255));
    scene->addChild(sky, -9);
    Sprite* backdrop = Sprite::createWithTexture(patternTexture(160, 240, 255));
    backdrop->setPosition(300, 450);
    backdrop->setScaleX(3.3f);
    backdrop->setScaleY(3.55f);
    scene->addChild(backdrop, -8);
    Sprite* glow = Sprite::createWithTexture(patternTexture(64, 64, 200));
    glow->setBlendMode(BlendMode::Additive);
    glow->setPosition(420, 700);
    glow->setScale(4.7f);
    scene->addChild(glow, -7);
    Sprite* mover = Sprite::createWithTexture(opaque);
    mover->setPosition(100, 100);
    // This action and the others below last one second; after that their nodes rest, while the
    // label, particles, lines and jumper go on changing.
    mover->runAction(MoveBy::create(1, Point(97, 33)));
    scene->addChild(mover);
    Sprite* turner = Sprite::createWithTexture(seeThrough);
    turner->setPosition(300, 200);
    turner->setScale(1.37f);
    turner->runAction(RotateBy::create(1, 200));
    scene->addChild(turner);
    Sprite* fader = Sprite::createWithTexture(seeThrough);
    fader->setPosition(120, 600);
    fader->runAction(FadeTo::create(1, 30));
    scene->addChild(fader);
    // Placed 20 units right of the fader and 10 above it, and both pictures are 40 wide, so the
    // two overlap and their drawing order shows in the pixels.
    Sprite* additive = Sprite::createWithTexture(seeThrough);
    additive->setBlendMode(BlendMode::Additive);
    additive->setPosition(140, 610);
    additive->runAction(MoveBy::create(1, Point(-40, 10)));
    scene->addChild(additive);

    // Cells of 4 by 40 cut the 48 by 40 picture into 12 characters starting at '0', enough for the
    // ten digits.
    LabelAtlas* label = LabelAtlas::create("0", opaque, 4, 40, '0');
    if (!label) return nullptr;
    label->setPosition(400, 800);
    scene->addChild(label);
    // The count lives behind a shared pointer because the lambda cannot change its captured
    // copies, and copies of the callback then share one count. The text runs 0, 7, 14, 21, so its
    // length changes as well as its digits.
    auto counter = std::make_shared<int>(0);
    label->schedule("count", [label, counter](float) { label->setString(std::to_string((*counter)++ * 7)); }, 0.05f);

    ProgressTimer* progress = ProgressTimer::create(Sprite::createWithTexture(opaque));
    progress->setPosition(500, 500);
    progress->setScale(2.3f);
    progress->runAction(ProgressTo::create(1, 100));
    scene->addChild(progress);

    ParticleConfig config;
    config.duration = -1;
    config.maxParticles = 40;
    config.life = 0.4f;
    config.startSize = 12;
    config.endSize = 4;
    config.speed = 120;
    config.angleVariance = 180;
    config.startColor = {1, 0.5f, 0.2f, 1};
    config.endColor = {0.2f, 0.2f, 1, 0.3f};
    ParticleSystem* particles = ParticleSystem::createWithConfig(config, seeThrough);
    if (!particles) return nullptr;
    // A fixed seed gives the same particles in each run; it is set before the system enters the
    // scene and starts emitting.
    particles->setRandomSeed(7);
    particles->setPosition(450, 250);
    scene->addChild(particles);

    ClipNode* window = ClipNode::create(Size(150, 90));
    window->setPosition(60, 300);
    scene->addChild(window);
    Sprite* scrolled = Sprite::createWithTexture(opaque);
    scrolled->setPosition(0, 45);
    scrolled->runAction(MoveBy::create(1, Point(200, 0)));
    window->addChild(scrolled);
    // This clip is inside the window's: it is pushed while the window visits its children, with
    // the outer clip still on the stack.
    ClipNode* inner = ClipNode::create(Size(60, 60));
    inner->setPosition(20, 10);
    window->addChild(inner);
    Lines* lines = Lines::create();
    lines->scheduleUpdate();
    inner->addChild(lines);

    Node* tiles = LayerColor::create(Color4B(200, 200, 40, 255), 120, 120);
    tiles->setPosition(420, 40);
    scene->addChild(tiles);
    tiles->runAction(FadeOutUpTiles::create(1, Size(4, 3)));

    Node* jumper = createJumper(opaque);
    jumper->setPosition(300, 650);
    scene->addChild(jumper);

    return scene;
}

// Counts a pixel once however many of its channels differ. Pictures of different sizes give the
// largest size_t, so a check for few differences fails instead of comparing unrelated pixels. Both
// buffers must hold width * height * 4 bytes, since b is read up to the length of a.
std::size_t differingPixels(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return std::size_t(-1);
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2] ||
            a.rgba[i + 3] != b.rgba[i + 3])
            ++count;
    return count;
}

} // namespace bubble_test
