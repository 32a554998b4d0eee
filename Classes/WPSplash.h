#pragma once
// The first scene of every launch: the language's splash picture for 3.1 s while the session
// is prepared (search paths, shared sheets, volumes, first-launch gift, launch counter, ad
// network, promotion list), then the application's date check, the music and the main menu.
#include "engine/Layer.h"

namespace engine {
class Node;
class Scene;
} // namespace engine

class WPSplash : public engine::LayerColor {
public:
    // A new scene with a new splash layer as its child at z 0; null when the layer fails.
    static engine::Scene* scene();
    static WPSplash* create();
    bool init() override;

    // 0.1 s after the start: volumes, the first-launch gift, the launch counter, the ad network
    // and the promotion requests.
    void afterSplashShow();
    // 3.1 s after the start: the application's date check, the music, then the main menu.
    void splashOver(engine::Node* picture);

    // The engine set-up every way into the game needs, the splash's and any shortcut's
    // (a level started from the command line): the asset search paths in front of the
    // engine's own, the two shared sprite sheets, and the effects and music volumes from the
    // profile.
    static void prepareEngine();
    // The seven asset folders, searched in this order before the engine's own search paths
    // (after the colour-blind bubbles when the player chose them).
    static void setUpSearchPaths();
    // "bubbles.plist" and "game.plist", kept loaded for the whole run.
    static void loadSharedSheets();
    // Effects and music volumes from the profile's sliders through the volume curve.
    static void applyVolumes();

    // The interstitial share used to pick the AdMob account (a draw r of random(0, 100) above
    // it takes the first pair, else the second).
    static constexpr int kInterstitialShare = 20;
    static constexpr int kFirstLaunchCoins = 500;

protected:
    WPSplash() = default;

private:
    void chooseAdNetwork();
};
