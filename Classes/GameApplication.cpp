/*
 * Carries the application through launch, background and return, and starts a new day once the
 * splash is over. Launch needs the view first, then the session language and profile, and last the
 * splash scene. splashOver() takes the day from the device's clock or, when there is a server
 * address, from the server's reply; both ways end in startNewDay(), which resets the spins and
 * pushes the bonus screen. The queued call and the reply callback capture the application, so it
 * must still exist when they run.
 */
#include "GameApplication.h"

#include <cstdio>
#include <cstdlib>

#include "BriagePlatform.h"
#include "BuildSettings.h"
#include "Common/CommonFunction.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "Layers/DailyBonusLayer.h"
#include "Layers/DailyBonusRules.h"
#include "Layers/NoCoinLayer.h"
#include "Recommend/RecommendManage.h"
#include "WPSplash.h"
#include "engine/AudioDevice.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextureArchive.h"


namespace {

constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 960;

GameApplication* liveApplication = nullptr;

} // namespace

GameApplication::GameApplication(std::string serverUrl)
    : serverUrl_(std::move(serverUrl)) {
    engine::setTextureArchiveKey(settings::kTextureArchiveKey);
    RecommendManage::sharedIcon()->setServerUrl(serverUrl_);
    RecommendManage::sharedPoster()->setServerUrl(serverUrl_);
    liveApplication = this;
}

GameApplication::~GameApplication() {
    // A newer application may have taken over the pointer, and destroying the older one must not
    // clear it.
    if (liveApplication == this) liveApplication = nullptr;
}

GameApplication* GameApplication::sharedApplication() { return liveApplication; }

engine::FitPolicy GameApplication::fitPolicyForFrame(float width, float height) {
    // The limit 1.5 is the design's own 960 / 640. A 1080 x 1920 frame (about 1.78) gets
    // FixedWidth, a 768 x 1024 one (about 1.33) ShowAll. Testing the width first keeps a zero
    // width out of the division.
    return width > 0 && height / width >= 1.5f ? engine::FitPolicy::FixedWidth : engine::FitPolicy::ShowAll;
}

bool GameApplication::applicationDidFinishLaunching() {
    // With a fixed seed, the drand48 sequence is the same at each launch until something seeds it
    // again.
    srand48(0);

    engine::Director* director = engine::Director::getInstance();
    // A view that is already set is kept. One must exist before the next line reads the frame size
    // from it.
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create(director->getFrameSize()));
    const engine::Size frame = director->getOpenGLView()->getFrameSize();

    VariableCell::sharedBank()->setCurrentLanguage(engine::Application::getCurrentLanguage());
    VariableBank::sharedBank()->resetInfoFromFile();
    BriagePlatform::initBriage();

    director->setContentScaleFactor(1.0f);
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, fitPolicyForFrame(frame.width, frame.height));
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    engine::Scene* splash = WPSplash::scene();
    if (!splash) return false;
    director->runWithScene(splash);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    // A game being played is saved; from any other screen nothing is.
    if (GamePlayLayer* game = GamePlayLayer::running()) game->saveData();
    // The volume goes to zero here, and applicationWillEnterForeground() sets it again from the
    // profile.
    engine::Audio::device().setBackgroundMusicVolume(0);
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    VariableBank* profile = VariableBank::sharedBank();
    // The profile is read again before the music volume below is taken from it.
    profile->resetInfoFromFile();
    // A player back from the store page may have rated: the no-coins dialog drops its offer.
    if (engine::Scene* running = director->getRunningScene())
        if (auto* noCoins = dynamic_cast<NoCoinLayer*>(running->getChildByTag(SceneTags::kTagNoCoinLayer))) noCoins->HandleRateBtn();
    engine::Audio::device().setBackgroundMusicVolume(
        CommonFunction::getSoundPercent(static_cast<int>(profile->getMusicVolume())));
}

void GameApplication::splashOver() {
    RecommendManage::sharedIcon()->nextRecommend(RecommandImageNone, nullptr);
    const std::string localDate = CommonFunction::getDateNow();
    // The saved date equal to the device's ends the matter without a request. A date that differs
    // either way goes on, and isNewDay() decides later.
    if (localDate == VariableBank::sharedBank()->getDateSaved()) return;
    if (serverUrl_.empty()) {
        // On the next frame, as a server's reply would come: the splash replaces itself with
        // the main menu first, and the daily bonus is pushed over that.
        engine::Director::getInstance()->runOnMainThread([this, localDate] { startNewDay(localDate); });
        return;
    }

    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(serverUrl_ + "/today.php");
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setTarget(this);
    request->setResponseCallback([this](engine::HttpClient* client, engine::HttpResponse* response) {
        onHttpRequestDateCompleted(client, response);
    });
    engine::HttpClient::getInstance().send(request);
}

bool GameApplication::parseServerDate(const std::string& body, std::string& date) {
    std::string text = body;
    // One line end is dropped, either "\n" or "\r\n". A second one stays and fails the length test
    // below.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // Digits only where digits belong: sscanf alone would take signs, spaces and longer fields.
    const std::size_t firstDash = text.find('-');
    if (firstDash == std::string::npos || firstDash < 1 || firstDash > 4) return false;
    // A four-digit year puts the first dash at 4, so the text must have 10 characters and its
    // second dash at 7; "2024-3-05" has 9 and fails. The length is compared first, which keeps the
    // index inside the text.
    if (text.size() != firstDash + 6 || text[firstDash + 3] != '-') return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == firstDash || i == firstDash + 3;
        if (dash ? text[i] != '-' : (text[i] < '0' || text[i] > '9')) return false;
    }
    const int year = std::atoi(text.substr(0, firstDash).c_str());
    const int month = std::atoi(text.substr(firstDash + 1, 2).c_str());
    const int day = std::atoi(text.substr(firstDash + 4, 2).c_str());
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    char canonical[32];
    std::snprintf(canonical, sizeof canonical, "%d-%02d-%02d", year, month, day);
    // "0987-01-02" is printed back as "987-01-02", differs and is refused. The caller's date is
    // written after this last test, so a failure leaves it untouched.
    if (text != canonical) return false; // no leading zeros in the year
    date = canonical;
    return true;
}

bool GameApplication::isNewDay(const std::string& today, const std::string& saved) {
    return DailyBonusRules::isNewDay(today, saved);
}

void GameApplication::onHttpRequestDateCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    // A failed or unreadable reply leaves the profile as it was, so a later splashOver() can ask
    // again.
    if (!response || !response->isSucceed()) return;
    std::string today;
    if (!parseServerDate(response->getResponseDataString(), today)) return;
    // A date more than a day ahead of the local clock (time zones account for one) is not
    // believed: stored, it would leave every real day after it in the past.
    const auto server = DailyBonusRules::dayNumber(today), local = DailyBonusRules::dayNumber(CommonFunction::getDateNow());
    // Both day numbers must exist before they are read. With the local day at N, N + 1 passes and
    // N + 2 is refused; a server date behind the clock is left to isNewDay().
    if (server && local && *server > *local + 1) {
        engine::log("the server's date %s is more than a day ahead of this device's; it is ignored", today.c_str());
        return;
    }
    startNewDay(today);
}

void GameApplication::startNewDay(const std::string& today) {
    VariableBank* profile = VariableBank::sharedBank();
    // Both routes are checked here against the profile as it is now, since time has passed since
    // splashOver() looked at it.
    if (!isNewDay(today, profile->getDateSaved())) return;
    profile->setSpinTimes(0);
    profile->setDateToday(today);
    // Saving comes before the push, so the zeroed spins and the new date stand even when no bonus
    // scene could be made.
    profile->saveInfoToFile();
    if (engine::Scene* bonus = DailyBonusLayer::scene()) engine::Director::getInstance()->pushScene(bonus);
}
