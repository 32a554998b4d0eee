/*
 * Creates electric flows, steps them and removes them together. Each flow is held twice, as a
 * child of the parent node and by a counted reference in the list, so clearFlows has to undo both.
 */
#include "Common/Effect/ElectricEffect.h"

ElectricEffect* ElectricEffect::create(engine::SpriteBatchNode* batchNode, const std::vector<std::string>& textureList,
                                       engine::Node* parentNode) {
    if (!batchNode || !parentNode) return nullptr;
    auto* effect = new ElectricEffect(batchNode, textureList, parentNode);
    effect->autorelease();
    return effect;
}

ElectricEffect::ElectricEffect(engine::SpriteBatchNode* batch, std::vector<std::string> textures, engine::Node* parent)
    : batchNode(batch), parentNode(parent), textureList(std::move(textures)) {}

ElectricFlow* ElectricEffect::addFlow(float lifeSpan) {
    ElectricFlow* flow = ElectricFlow::create(textureList, batchNode.get(), lifeSpan);
    // The flow gets the values current now; later calls of the effect's setters do not reach flows
    // already added.
    flow->setEffectType(effectType);
    flow->setDensity(density);
    parentNode->addChild(flow);
    electricFlowList.emplace_back(flow);
    return flow;
}

void ElectricEffect::update(float dt) {
    // A flow's step cannot change the list, but a copy keeps the walk safe whatever it calls.
    const std::vector<engine::RefPtr<ElectricFlow>> flows = electricFlowList;
    for (const auto& flow : flows) flow->update(dt);
}

void ElectricEffect::clearFlows() {
    // The list's references keep the flows alive while they are detached, so it is emptied last.
    for (const auto& flow : electricFlowList) flow->removeFromParentAndCleanup(true);
    batchNode->removeAllChildrenWithCleanup(true);
    electricFlowList.clear();
}
