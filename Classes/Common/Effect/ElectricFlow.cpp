#include "Common/Effect/ElectricFlow.h"

#include <algorithm>
#include <cstdlib>

#include "Common/Effect/PrimitiveUtil.h"
#include "engine/DrawPrimitives.h"

namespace {

// The glow's flicker is a look only: it draws from a generator of its own, so whether and how
// often frames are drawn never changes the game's sequence of random numbers.
long flickerDraw() {
    static unsigned short state[3] = {0x330E, 0, 0};
    return nrand48(state);
}

} // namespace

ElectricFlow* ElectricFlow::create(const std::vector<std::string>& textureList, engine::SpriteBatchNode* batchNode,
                                   float lifeSpan) {
    auto* flow = new ElectricFlow();
    return engine::finishCreate(flow, flow->init(textureList, batchNode, lifeSpan));
}

bool ElectricFlow::init(const std::vector<std::string>& textures, engine::SpriteBatchNode* batch, float life) {
    if (!Node::init() || !batch) return false;
    batchNode = batch;
    batchNode->setBlendMode(engine::BlendMode::Additive);
    textureList = textures;
    if (life != 0) lifeSpan = life;
    Reset();
    return true;
}

void ElectricFlow::AddNode(engine::Point point, float radius, float speed) {
    electricNodeList.emplace_back(ElectricNode::create(point, radius, speed));
}

void ElectricFlow::Reset() {
    age = 0;
    if (!textureList.empty())
        textureName = textureList[static_cast<std::size_t>(lrand48()) % textureList.size()];
}

void ElectricFlow::update(float dt) {
    if (age < lifeSpan)
        age += dt;
    else
        Reset();
    for (const auto& node : electricNodeList) node->update(dt);
}

void ElectricFlow::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ElectricFlow::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ElectricFlow::draw(engine::RenderContext& context) {
    if (electricNodeList.empty()) return;
    engine::PrimitiveDrawScope scope(context);
    engine::PointArray* samples = nullptr;
    switch (effectType) {
    case ElectricEffectTypeLine:
        samples = PrimitiveUtil::DrawLine(electricNodeList, density, getColor());
        break;
    case ElectricEffectTypeBezier:
        samples = PrimitiveUtil::DrawBezierCurve(electricNodeList, density, getColor());
        break;
    case ElectricEffectTypeCatmullRom:
        samples = PrimitiveUtil::DrawCatmullRomCurve(electricNodeList, density, getColor());
        break;
    default:
        return;
    }
    placeSprites(samples->points());
}

void ElectricFlow::placeSprites(const std::vector<engine::Point>& points) {
    const auto opacity = static_cast<uint8_t>(160 + flickerDraw() % 32);
    if (spriteList.empty()) {
        for (const engine::Point& point : points) {
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(textureName);
            if (!sprite) return; // a missing picture shows no glow
            sprite->setColor(kSpriteColor);
            sprite->setOpacity(opacity);
            batchNode->addChild(sprite);
            spriteList.emplace_back(sprite);
            sprite->setPosition(point);
        }
        return;
    }
    // Sprites made on the first draw follow their sample points; a chain that has grown or
    // shrunk since moves only the sprites that still have a point.
    const std::size_t count = std::min(points.size(), spriteList.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::Sprite* sprite = spriteList[i].get();
        sprite->setColor(kSpriteColor);
        sprite->setOpacity(opacity);
        sprite->setPosition(points[i]);
    }
}
