#pragma once
// The promoted app's icon in the top-left corner of a screen (the main menu). A tap inside the
// picture opens the app's link and still reaches the screen underneath.
#include "Recommend/RecommendManage.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

namespace engine {
class Texture2D;
class Touch;
} // namespace engine

class RecommendIcon : public engine::Layer, public RecommendManageDelegate {
public:
    // The process-wide icon layer; invisible and without a picture until the first app's icon
    // is on disk. Registered as the delegate of RecommendManage::sharedIcon().
    static RecommendIcon* shared();

    // Show the icon on `target` (remembered when given), or hide it.
    void setDisplay(bool show, engine::Node* target);
    // Takes the icon away from `screen` (a screen that is left) and forgets the target.
    void removeDisplay(engine::Node* screen);

    void nextRecommendSuccess(RecommandImageType type, engine::Dictionary* app) override;
    void jsonDownloadSuccess() override;
    // The loaded picture: shown at the screen's top-left corner on the target.
    void refreshViewCallback(engine::Texture2D* texture);

    bool onTouchBegan(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

    engine::Sprite* getIconSprite() const { return iconSprite.get(); }
    engine::Dictionary* getCurrentAppInfo() const { return currentAppInfo.get(); }

    // The icon layer's tag on its screen, and its z-order there; the picture's z in the layer.
    static constexpr int kTagIcon = 40010;
    static constexpr int kZOnScreen = 100;
    static constexpr int kZPicture = 200;

protected:
    RecommendIcon() = default;
    bool init() override;

private:
    void askForNextApp(); // once, 0.1 s later
    engine::RefPtr<engine::Sprite> iconSprite;
    engine::RefPtr<engine::Node> target;
    engine::RefPtr<engine::Dictionary> currentAppInfo;
};
