#pragma once
// One electric arc: a chain of jittering nodes that draws itself each frame as a thin white
// line strip through its samples, with a glowing sprite on every sample point. The sprites
// live in a shared sprite batch (drawn additively) so all arcs glow in one draw.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

#include "Common/Effect/ElectricNode.h"

enum ElectricEffectType {
    ElectricEffectTypeLine = 0,
    ElectricEffectTypeBezier = 1,
    ElectricEffectTypeCatmullRom = 2,
};

class ElectricFlow : public engine::Node {
public:
    static constexpr float kDefaultLifeSpan = 0.2f;
    static constexpr int kDefaultDensity = 10;
    static constexpr engine::Color3B kSpriteColor{128, 128, 128};

    // textureList: sprite-frame names for the glow sprites (copied); batchNode: where the
    // sprites go (retained; its blending becomes additive); lifeSpan: seconds before the flow
    // picks another picture, 0 for 0.2 s. Null without a batch node. Autoreleased.
    static ElectricFlow* create(const std::vector<std::string>& textureList, engine::SpriteBatchNode* batchNode,
                                float lifeSpan);

    // Appends a node resting at `point` (in this flow's space) to the chain.
    void AddNode(engine::Point point, float radius, float speed);
    // Ages the flow (resetting it at its life span), then steps every node in order.
    void update(float dt) override;
    // age 0 and a new random picture for sprites created from now on.
    void Reset();

    // The flow updates itself every frame while it is on screen.
    void onEnter() override;
    void onExit() override;
    // The colour (getColor / setColor, white at first) is handed to the drawing functions.
    // Samples the chain by the effect type, draws the strip and places the glow sprites
    // (created on the first draw, moved afterwards), all at one flickering opacity 160-191.
    void draw(engine::RenderContext& context) override;

    virtual const std::vector<engine::RefPtr<ElectricNode>>& getElectricNodeList() const { return electricNodeList; }
    virtual void setElectricNodeList(std::vector<engine::RefPtr<ElectricNode>> list) { electricNodeList = std::move(list); }
    virtual float getLifeSpan() const { return lifeSpan; }
    virtual void setLifeSpan(float value) { lifeSpan = value; }
    virtual float getAge() const { return age; }
    virtual void setAge(float value) { age = value; }
    virtual int getDensity() const { return density; }
    virtual void setDensity(int value) { density = value; }
    virtual ElectricEffectType getEffectType() const { return effectType; }
    virtual void setEffectType(ElectricEffectType value) { effectType = value; }

    const std::string& getTextureName() const { return textureName; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getSpriteList() const { return spriteList; }
    engine::SpriteBatchNode* getBatchNode() const { return batchNode.get(); }

protected:
    ElectricFlow() = default;

private:
    using engine::Node::init; // the set-up below overloads it, it does not replace it
    bool init(const std::vector<std::string>& textures, engine::SpriteBatchNode* batch, float life);
    void placeSprites(const std::vector<engine::Point>& points);

    engine::RefPtr<engine::SpriteBatchNode> batchNode;
    std::vector<std::string> textureList;
    std::string textureName;
    std::vector<engine::RefPtr<engine::Sprite>> spriteList;
    std::vector<engine::RefPtr<ElectricNode>> electricNodeList;
    float age = 0;
    float lifeSpan = kDefaultLifeSpan;
    int density = kDefaultDensity;
    ElectricEffectType effectType = ElectricEffectTypeCatmullRom;
};
