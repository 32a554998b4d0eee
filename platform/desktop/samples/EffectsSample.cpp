// The game's small effects at work: an electric arc between two bubbles (glow sprites from the
// bubble sheet in one additive batch), floating score numbers of every size class, spinning
// coins that start out of step, and a bubble that shakes every two seconds.
#include <cmath>
#include <string>
#include <vector>

#include "Common/Effect/CoinSprite.h"
#include "Common/Effect/ElectricEffect.h"
#include "Common/Effect/ScoreSprite.h"
#include "Common/Effect/ShakeAction.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "samples/Sample.h"

namespace {

using engine::Point;

const int kScores[] = {60, 150, 300, 700, 1500};

// Keeps the arc, the scores and the shake on one clock, `time_`, advanced in update. Each effect
// remembers when it last ran and runs again once its interval has passed.
class EffectsNode : public engine::Node {
public:
    static EffectsNode* create() {
        auto* node = new EffectsNode();
        return engine::finishCreate(node, node->init());
    }

    bool init() override {
        if (!Node::init()) return false;
        // The score digits and the coin strip are found by bare name, as the game finds them.
        engine::FileUtils::getInstance().addSearchPath("animation");
        engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
        // The sheet must be loaded before the frame lookups below; without it init fails and no
        // scene is made.
        if (!engine::FileUtils::getInstance().isFileExist("packer/bubbles.plist") ||
            !frames.addSpriteFramesWithFile("packer/bubbles.plist"))
            return false;
        engine::SpriteFrame* glow = frames.spriteFrameByName("ElectricPoint1.png");
        if (!glow) return false;
        addBubble("bubbles_shandian.png", kArcFrom);
        addBubble("bubbles_2.png", kArcTo);
        // A batch draws from a single texture, so it takes the one the glow frame lies in.
        batch_ = engine::SpriteBatchNode::createWithTexture(glow->getTexture());
        engine::Node* arcs = engine::Node::create();
        // Order 2 puts the arc above the bubbles and coins (1) and below the scores (3).
        addChild(arcs, 2);
        addChild(batch_, 2);
        effect_ = ElectricEffect::create(batch_, {"ElectricPoint1.png", "ElectricPoint2.png", "ElectricPoint3.png"}, arcs);
        effect_->setDensity(10);
        effect_->setEffectType(ElectricEffectTypeLine);
        // The first arc is there from the start; update renews it after 1.2 seconds.
        strike();

        for (int i = 0; i < 5; ++i) {
            CoinSprite* coin = CoinSprite::create();
            coin->setPosition(140 + 90.f * i, 260);
            addChild(coin, 1);
        }
        if (engine::Sprite* boss = addBubble("bubbles_5.png", Point(320, 420))) boss->setScale(1.4f);
        scheduleUpdate();
        return true;
    }

    void update(float dt) override {
        time_ += dt;
        effect_->update(dt);
        if (time_ - lastStrike_ > 1.2f) strike();
        if (time_ - lastScore_ > 0.35f) addScore();
        if (time_ - lastShake_ > 2.0f) {
            lastShake_ = time_;
            // The lookup finds nothing if the bubble's frame was missing, and the shake is then
            // skipped until the next interval.
            if (engine::Node* boss = getChildByTag(kShakeTag)) boss->runAction(ShakeAction::create(0.3f, 5));
        }
        // Survivors go into a new list, so nothing is erased while `scores_` is being walked; the
        // swap then drops the references to finished scores.
        std::vector<engine::RefPtr<ScoreSprite>> live;
        for (const auto& score : scores_) {
            score->update(dt);
            if (!score->IsCanbeRemove()) live.push_back(score);
        }
        scores_.swap(live);
    }

private:
    static constexpr Point kArcFrom{80, 640};
    static constexpr Point kArcTo{560, 700};
    static constexpr int kShakeTag = 7;

    engine::Sprite* addBubble(const char* frame, Point at) {
        engine::Sprite* bubble = engine::Sprite::createWithSpriteFrameName(frame);
        if (!bubble) return nullptr;
        bubble->setPosition(at);
        // The exact float comparison holds because init passes the same literals. Moving that
        // bubble means changing both places, or update no longer finds it to shake.
        addChild(bubble, 1, at == Point(320, 420) ? kShakeTag : engine::Node::kInvalidTag);
        return bubble;
    }

    // The game's arc: ten nodes from one end towards the other, the middle jittering most.
    void strike() {
        lastStrike_ = time_;
        // Old flows go first, so arcs from earlier strikes do not pile up.
        effect_->clearFlows();
        ElectricFlow* flow = effect_->addFlow(0.2f);
        // Node i lies i/10 of the way, so the last one, i = 9, is at (512, 694), short of kArcTo.
        // The second argument is 0 for i = 0 and i = 9 and peaks at 80 for i = 4 and i = 5.
        for (int i = 0; i < 10; ++i)
            flow->AddNode(kArcFrom + (kArcTo - kArcFrom) * (i / 10.f), (4.5f - std::abs(i - 4.5f)) * 20, 1);
    }

    void addScore() {
        lastScore_ = time_;
        ScoreSprite* score = ScoreSprite::create();
        // Cycles through kScores, each value keeping its own column: 60 at x = 110, 150 at 215, up
        // to 1500 at 530. The sixth score is 60 at x = 110 again. The 5 here must match the length
        // of kScores.
        const int index = scoreCount_++ % 5;
        score->setThisScore(kScores[index], Point(110 + 105.f * index, 820));
        addChild(score, 3);
        scores_.emplace_back(score);
    }

    engine::SpriteBatchNode* batch_ = nullptr;
    engine::RefPtr<ElectricEffect> effect_;
    std::vector<engine::RefPtr<ScoreSprite>> scores_;
    // `lastScore_` starts at -1 so that the first update already exceeds the 0.35 second interval
    // and shows a score at once.
    float time_ = 0, lastStrike_ = 0, lastScore_ = -1, lastShake_ = 0;
    int scoreCount_ = 0;
};

engine::Scene* createEffectsScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* background = engine::LayerColor::create(engine::Color4B(24, 30, 60, 255));
    EffectsNode* effects = EffectsNode::create();
    if (!scene || !background || !effects) return nullptr;
    scene->addChild(background);
    // The positions above assume a height of 960. A taller view centres them, so 1136 leaves 176
    // spare and moves the node up by 88; a shorter one leaves it at 0.
    const float spare = engine::Director::getInstance()->getVisibleSize().height - 960;
    effects->setPosition(0, spare > 0 ? spare / 2 : 0);
    scene->addChild(effects);
    return scene;
}

} // namespace

BUBBLE_SAMPLE("effects", "the game's effects: electric arc, floating scores, spinning coins, shake", createEffectsScene)
