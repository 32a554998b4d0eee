#pragma once
// The floating score number over a popped bubble: it pops to its size, rises, sways and fades,
// then removes itself. It has no picture of its own; the digits are a character-map child
// whose opacity it sets itself (so its own opacity does not fade the digits a second time).
#include "engine/LabelAtlas.h"
#include "engine/Sprite.h"

class ScoreSprite : public engine::Sprite {
public:
    static constexpr float kFadeInterval = 0.1f; // seconds of fade timer per fade step
    static constexpr int kFadeStep = 15;
    static constexpr int kRemoveOpacity = 49;    // removed once the opacity is at or below it

    static ScoreSprite* create(); // empty; autoreleased

    // Places the sprite at `position` and builds the digits of `score`: the gold map
    // "combo_score2.png" above 100, else "combo_score.png", sized by the score.
    void setThisScore(int score, engine::Point position);
    // One frame of rise, sway and fade; the game screen calls it each frame.
    void update(float dt) override;
    // True once the sprite has removed itself from its parent.
    bool IsCanbeRemove() const { return canbeRemove; }

    int getScore() const { return score; }
    engine::LabelAtlas* getScoreLabel() const { return scoreLabel; }

protected:
    ScoreSprite() = default;

private:
    int score = 0;
    engine::LabelAtlas* scoreLabel = nullptr; // a child: owned by the tree
    float startX = 0;
    float wobblePhase = 0;
    float fadeTimer = 0;
    bool canbeRemove = false;
};
