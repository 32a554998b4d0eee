/*
 * Takes the game from launch to the main menu, driven by one timed action sequence on the splash
 * picture. init() does what the picture itself needs, search paths and shared sheets, then starts
 * the sequence. The sequence first calls afterSplashShow(), which updates and saves the profile
 * and starts the ad and promotion work, and later splashOver(), which swaps in the menu scene. The
 * static set-up steps keep no state here: they act on the engine's shared objects and the profile,
 * so they also work without a splash layer.
 */
#include "WPSplash.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "BriagePlatform.h"
#include "BuildSettings.h"
#include "Common/ColourBlindBubbles.h"
#include "Common/CommonFunction.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "GameApplication.h"
#include "Layers/LayerSkeleton.h"
#include "Layers/MainMenu.h"
#include "Recommend/RecommendManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioDevice.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"


namespace {

const char* const kAssetFolders[] = {"animation", "stage", "particle", "fonts", "sound", "packer", "screen"};
constexpr int kLanguageChinese = 1;

} // namespace

engine::Scene* WPSplash::scene() {
    WPSplash* layer = create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer, 0);
    return scene;
}

WPSplash* WPSplash::create() {
    auto* layer = new WPSplash();
    return engine::finishCreate(layer, layer->init());
}

void WPSplash::setUpSearchPaths() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.purgeCachedEntries();
    std::vector<std::string> paths(std::begin(kAssetFolders), std::end(kAssetFolders));
    // A second launch in the same process keeps one copy of each folder.
    for (const std::string& previous : files.getSearchPaths())
        if (std::find(paths.begin(), paths.end(), previous) == paths.end()) paths.push_back(previous);
    // Runs on the merged list, after the folders kept from earlier calls have been added, so its
    // placement is decided over the complete search order.
    ColourBlindBubbles::placeSearchPath(paths);
    files.setSearchPaths(paths);
}

void WPSplash::loadSharedSheets() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("bubbles.plist");
    frames.addSpriteFramesWithFile("game.plist");
}

void WPSplash::applyVolumes() {
    VariableBank* profile = VariableBank::sharedBank();
    engine::AudioDevice& audio = engine::Audio::device();
    audio.setEffectsVolume(CommonFunction::getSoundPercent(static_cast<int>(profile->getEffectVolume())));
    audio.setBackgroundMusicVolume(CommonFunction::getSoundPercent(static_cast<int>(profile->getMusicVolume())));
}

// Paths come first because the sheets are named without a folder. The splash does not call this:
// init() runs the first two steps, and afterSplashShow() sets the volumes.
void WPSplash::prepareEngine() {
    setUpSearchPaths();
    loadSharedSheets();
    applyVolumes();
}

bool WPSplash::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor(engine::Color4B(0, 0, 0, 100), visible.width, visible.height)) return false;

    setUpSearchPaths();
    loadSharedSheets();

    engine::Sprite* picture = engine::Sprite::create(layers::languagePicture("iphone5-", ".png"));
    if (!picture) picture = engine::Sprite::create(); // a missing picture draws nothing; the timing stays
    picture->setPosition(engine::Point(visible.width / 2, visible.height / 2));
    picture->setAnchorPoint(engine::Point(0.5f, 0.5f));
    addChild(picture);
    layers::coverVisibleArea(picture); // no bars above and below it on a tall phone

    // The delays add up: 0.1 s, then 3.0 s more, so splashOver() runs about 3.1 s after the start.
    // The picture runs the sequence, but the callbacks use this layer, its parent.
    picture->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.1f),
        engine::CallFunc::create([this] { afterSplashShow(); }),
        engine::DelayTime::create(3.0f),
        engine::CallFuncN::create([this](engine::Node* node) { splashOver(node); }),
    }));
    return true;
}

void WPSplash::afterSplashShow() {
    applyVolumes();

    VariableBank* profile = VariableBank::sharedBank();
    if (profile->getIsFirstTimeGame()) {
        profile->setIsFirstTimeGame(false);
        profile->addCoins(kFirstLaunchCoins);
    }
    // The count stops at its largest value instead of wrapping below zero.
    if (profile->getLaunchTimes() < INT_MAX) profile->setLaunchTimes(profile->getLaunchTimes() + 1);
    // One save after all three changes, so the cleared first-launch flag, the coins and the new
    // count are written together.
    profile->saveInfoToFile();

    // Rebuilds the app records from the cached list without choosing an app or fetching pictures;
    // the request below then refreshes that cache for later calls.
    RecommendManage::sharedIcon()->nextRecommend(RecommandImageNone, nullptr);
    chooseAdNetwork();
    RecommendManage::sharedIcon()->requestRecommendInfo();
}

void WPSplash::chooseAdNetwork() {
    if (VariableCell::sharedBank()->getCurrentLanguage() == kLanguageChinese) {
        BriagePlatform::initMogo(settings::kMogoBannerId, 0);
        BriagePlatform::initMogoInterstitial(settings::kMogoInterstitialId);
        return;
    }
    // One draw picks both ids, so banner and interstitial come from the same pair: 21 gives the
    // first pair, 20 still gives the second.
    const int r = CommonFunction::random(0, 100);
    const bool firstAccount = r > kInterstitialShare;
    BriagePlatform::initAdmob(firstAccount ? settings::kAdmobBannerId : settings::kAdmobBannerId2);
    BriagePlatform::initAdmobInterstitial(firstAccount ? settings::kAdmobInterstitialId
                                                       : settings::kAdmobInterstitialId2);
}

void WPSplash::splashOver(engine::Node* /*picture*/) {
    if (GameApplication* application = GameApplication::sharedApplication()) application->splashOver();
    BriagePlatform::playBackgroundMusic("bggame", true);
    engine::Scene* menu = MainMenu::scene();
    // Without a menu scene the splash stays on screen, with the music already started.
    if (!menu) return;
    // Called while the splash is still the running scene, before the menu replaces it.
    if (auto* layer = dynamic_cast<MainMenu*>(menu->getChildByTag(SceneTags::kTagMainMenu))) layer->handleRatePopup();
    engine::Director::getInstance()->replaceScene(menu);
}
