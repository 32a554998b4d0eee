#pragma once
// A set of electric arcs that share one sprite batch for their glow and one parent node for
// their line strips. The game screen adds flows for a strike, steps the effect each frame and
// clears its flows shortly after.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/SpriteBatchNode.h"

#include "Common/Effect/ElectricFlow.h"

class ElectricEffect : public engine::Ref {
public:
    // batchNode: the glow sprites' batch; textureList: sprite-frame names handed to each flow;
    // parentNode: receives the flows. Both nodes are retained. Null without either node.
    // Autoreleased.
    static ElectricEffect* create(engine::SpriteBatchNode* batchNode, const std::vector<std::string>& textureList,
                                  engine::Node* parentNode);

    // A new flow with the effect's density and type, added to the parent (default z) and to
    // the list; lifeSpan 0 means 0.2 s. The flow belongs to the parent and the list.
    ElectricFlow* addFlow(float lifeSpan);
    // Steps every flow in order.
    void update(float dt);
    // Removes every flow from the parent and every sprite from the batch (with clean-up).
    void clearFlows();

    const std::vector<engine::RefPtr<ElectricFlow>>& getElectricFlowList() const { return electricFlowList; }
    const std::vector<std::string>& getTextureList() const { return textureList; }
    engine::SpriteBatchNode* getBatchNode() const { return batchNode.get(); }
    engine::Node* getParentNode() const { return parentNode.get(); }
    float getSpeedFactor() const { return speedFactor; }
    void setSpeedFactor(float value) { speedFactor = value; }
    int getDensity() const { return density; }
    void setDensity(int value) { density = value; }
    ElectricEffectType getEffectType() const { return effectType; }
    void setEffectType(ElectricEffectType value) { effectType = value; }

protected:
    ElectricEffect(engine::SpriteBatchNode* batch, std::vector<std::string> textures, engine::Node* parent);

private:
    engine::RefPtr<engine::SpriteBatchNode> batchNode;
    engine::RefPtr<engine::Node> parentNode;
    std::vector<engine::RefPtr<ElectricFlow>> electricFlowList;
    std::vector<std::string> textureList;
    float speedFactor = 1.0f; // kept for callers; nothing uses it
    int density = ElectricFlow::kDefaultDensity;
    ElectricEffectType effectType = ElectricEffectTypeCatmullRom;
};
