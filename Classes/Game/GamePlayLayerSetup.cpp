// The game screen's construction, screen set-up, heads-up display and score display.
#include <cstdio>

#include "Board/BoardGeneration.h"
#include "Board/BoardGrid.h"
#include "BriagePlatform.h"
#include "Common/CommonFunction.h"
#include "Common/Effect/ElectricEffect.h"
#include "Common/Effect/ScoreSprite.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/BaseArrowSprite.h"
#include "Game/GamePlayLayer.h"
#include "Game/PopUpArea.h"
#include "Layers/LayerSkeleton.h"
#include "Layers/MaskLayer.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ParticleBatchNode.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

// Texture shared by bubbleBatch and electricBatch. A batch draws sprites of one texture, so what
// is put into either must come from this sheet.
const char* const kBubbleSheet = "bubbles.pvr.ccz";

// The sheet of the screen's words in the session language ("bubblescn", "bubblesjp", "bubblesen").
std::string wordSheet() { return layers::languageSheet("bubbles"); }

std::string stockText(int n) { return engine::formatText("x%d", n); }

// A floating score number's digits (the character map's cells at the largest scale of its pop)
// and how far it rises before it has faded.
constexpr float kScoreDigitWidth = 40, kScoreDigitHeight = 44, kScoreScale = 0.9f;
constexpr float kScoreRise = 80;
constexpr float kScoreSway = 12;
constexpr float kBannerScale = 1.4f; // the combo and praise words at their largest

// The map is cut into cells of 40 by 44 starting at '.', so the text may hold digits but no minus
// sign or space, which come before '.' in the character order.
engine::LabelAtlas* scoreDigits(const char* text) {
    return engine::LabelAtlas::create(text, "combo_score.png", 40, 44, '.');
}

// A frame sprite, or an empty one when the frame is missing (the engine logs nothing; the
// picture just does not show).
engine::Sprite* frameSprite(const char* name) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(name);
    return s ? s : engine::Sprite::create();
}

} // namespace

// The flag lives in the shared session and outlasts the screen, so each new game screen starts
// with the aim line off.
GamePlayLayer::GamePlayLayer() {
    VariableCell::sharedBank()->setIsEnableAimLine(false);
}

// Frames refer to their textures, so they leave the cache first and the final sweep can then
// release textures nobody else holds. The word sheet's name is worked out again from the session
// language, which must therefore not change while the screen exists.
GamePlayLayer::~GamePlayLayer() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    frames.removeSpriteFramesFromFile(wordSheet() + ".plist");
    engine::TextureCache::getInstance().removeTextureForKey(wordSheet() + ".pvr.ccz");
    frames.removeSpriteFramesFromFile("gamecoverother.plist");
    engine::TextureCache::getInstance().removeUnusedTextures();
}

// Returns null when the layer could not be built, so the caller must check before switching
// scenes. The tag given here is the one running() searches for.
engine::Scene* GamePlayLayer::scene() {
    GamePlayLayer* layer = create();
    if (!layer) return nullptr;
    engine::Scene* s = engine::Scene::create();
    s->addChild(layer, SceneTags::kZGamePlayLayer, SceneTags::kTagGamePlayLayer);
    return s;
}

// Gives null when no scene is running or when the running scene is not a game screen, so callers
// elsewhere can use it to ask whether a game is on.
GamePlayLayer* GamePlayLayer::running() {
    engine::Scene* s = engine::Director::getInstance()->getRunningScene();
    return s ? dynamic_cast<GamePlayLayer*>(s->getChildByTag(SceneTags::kTagGamePlayLayer)) : nullptr;
}

GamePlayLayer* GamePlayLayer::create() {
    auto* layer = new GamePlayLayer();
    return engine::finishCreate(layer, layer->init());
}

// Works in a fixed order: load the sheets, measure the screen, build the display, then fill the
// board. The load checks come before any child is added, so a failure leaves nothing half built.
bool GamePlayLayer::init() {
    if (!engine::Layer::init()) return false;
    VariableCell* session = VariableCell::sharedBank();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // Without its sheets the screen cannot hold a board (bubbles would have no batch to live
    // in): it is not built, and the screen that asked for it stays.
    const auto cannotLoad = [](const std::string& file) {
        engine::log("the game screen cannot load %s; it does not open", file.c_str());
        return false;
    };
    for (const std::string& sheet : {wordSheet() + ".plist", std::string("gamecoverother.plist")})
        if (!frames.addSpriteFramesWithFile(sheet)) return cannotLoad(sheet);
    if (!engine::TextureCache::getInstance().addImage(kBubbleSheet)) return cannotLoad(kBubbleSheet);

    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    w = size.width;
    h = size.height;
    // -1 lies outside the grid and stands for no landing cell.
    landingRow = landingCol = -1;
    session->setLevelStartY(h - 90);
    shotCeilingY = h - 30;

    // The line the lowest bubble must reach before the board is pulled down, snapped to the
    // row grid that ends at y 613, and the number of rows that fit above it.
    const float levelStartY = session->getLevelStartY();
    // Half the distance between the start line and the launcher, shifted by fixed offsets; the
    // fraction is dropped because the snapping below works in whole numbers.
    const int v = static_cast<int>((levelStartY - board::kLauncherY + 162) * 0.5f + board::kDangerLineY - 50);
    const int row = static_cast<int>(board::kRowHeight);
    const int r = (v - 613) % row;
    // Snaps v to a line that is a whole number of rows from 613. A remainder of 10 moves it down
    // by 10, while 28 or more moves it up to the next line. Below 613 the remainder is zero or
    // negative, so v - r moves up to the grid.
    advanceLineY = r < 28 ? v - r : v - r + row;
    // Climbs from the snapped line in whole rows until it reaches or passes the start line, so b
    // remains on the same grid.
    float b = static_cast<float>(advanceLineY);
    while (levelStartY > b) b += board::kRowHeight;
    visibleRows = (static_cast<int>(b + 162) - 613) / row + 5;

    // The builders come before the board is filled: starting or restoring a game needs the bubble
    // batch and the labels to be there.
    buildHud();
    buildButtons();
    buildBatches();

    VariableBank* profile = VariableBank::sharedBank();
    if (profile->getIsFstMovedown()) MaskLayer::decodePicturesAhead(); // the first advance's explanation
    // The two profile flags read in opposite senses: the first-advance pictures are prepared while
    // their flag is set, the swap tip's while its flag is clear.
    if (!profile->getIsChangedBubble()) layers::decodePicturesAhead(swapTipPictures());
    // Stage mode alone gets the cover and the ceiling line here, so code shared with endless mode
    // must not count on either.
    if (session->getCurrentGameMode() == GameModeStage) {
        // An opaque block above the ceiling. At z 3 it hides bubbles (z 2) that lie above row 0,
        // while the top bar and its labels at z 4 still show over it.
        auto* cover = engine::LayerColor::create(engine::Color4B(12, 0, 66, 255), w, 1136);
        cover->setPosition(engine::Point(0, levelStartY + 30));
        addChild(cover, 3);
        ceilingCover = cover;
        ceilingLine = frameSprite("bgMoveDownLine.png");
        ceilingLine->setAnchorPoint(engine::Point(0.5f, 0));
        ceilingLine->setPosition(engine::Point(w / 2, levelStartY + 30)); // on the top of row 0
        addChild(ceilingLine, 3);
        // A saved stage is taken up again when the chosen level is both the furthest one reached
        // and the one recorded as being played. With a furthest level of 12, level 12 is restored
        // if 12 is also recorded; level 11 starts afresh.
        if (session->getLevel() == profile->getMaxLevel() && profile->getIsPlayingStage() == profile->getMaxLevel())
            restoreSavedGame();
        else
            StartLevel();
    } else if (session->getIsContinue()) {
        restoreSavedGame();
    } else {
        StartEndless();
    }
    BriagePlatform::sendScreenGoogleAnalytics("GamePlayView");
    return true;
}

void GamePlayLayer::buildHud() {
    VariableCell* session = VariableCell::sharedBank();
    const bool endless = session->getCurrentGameMode() == GameModeEndless;
    const std::string background =
        endless ? "bg_skin_endless.jpg" : engine::formatText("bg_skin_scene%d.jpg", session->getCurrentScene());
    // Pictures loaded straight from a file can be null and are then left out, unlike those from
    // frameSprite, which can be used without a check.
    if (engine::Sprite* bg = engine::Sprite::create(background)) {
        bg->setAnchorPoint(engine::Point(0.5f, 0.5f));
        bg->setPosition(engine::Point(w / 2, h / 2 + 25));
        addChild(bg, 0);
        layers::coverVisibleArea(bg); // windows taller than the picture: no bare strips
    }
    engine::Sprite* bottom = frameSprite("bg_bottom.png");
    bottom->setAnchorPoint(engine::Point(0, 0));
    bottom->setPosition(engine::Point(0, 0));
    addChild(bottom, 4);
    if (engine::Sprite* top = engine::Sprite::create("bg_top_ip5.png")) {
        top->setAnchorPoint(engine::Point(0, 1));
        top->setPosition(engine::Point(0, h));
        addChild(top, 4);
    }

    const float captionY = h - 30;
    // The same slot serves both modes: a stage caption, or a high score caption whose number
    // scoreShowing raises during play.
    engine::Sprite* caption = frameSprite(endless ? "charHighscore.png" : "charStage.png");
    caption->setAnchorPoint(engine::Point(0, 0.5f));
    caption->setPosition(engine::Point(25, captionY));
    addChild(caption, 4);
    levelLabel = scoreDigits("1");
    if (levelLabel) {
        levelLabel->setScale(0.6f);
        levelLabel->setAnchorPoint(engine::Point(0, 0.5f));
        // Placed from the caption's real width, which differs by language and mode: a caption 100
        // wide puts the number at x = 25 + 100 + 5 = 130.
        levelLabel->setPosition(engine::Point(25 + caption->getContentSize().width + 5, captionY));
        addChild(levelLabel, 4);
    }

    engine::Sprite* scoreCaption = frameSprite("charScore.png");
    scoreCaption->setAnchorPoint(engine::Point(0, 0.5f));
    scoreCaption->setPosition(engine::Point(285, captionY));
    addChild(scoreCaption, 4);
    engine::Sprite* coin = frameSprite("icoCoin.png");
    coin->setPosition(engine::Point(w / 2 - 250, 175));
    addChild(coin, 4);
    coinsLabel = engine::LabelBMFont::create(stockText(VariableBank::sharedBank()->getCoins()), "en_number2.fnt");
    if (coinsLabel) {
        coinsLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
        coinsLabel->setScale(0.8f);
        coinsLabel->setPosition(engine::Point(coin->getPositionX(), 128));
        addChild(coinsLabel, 4);
    }
    scoreLabel = scoreDigits("0");
    if (scoreLabel) {
        scoreLabel->setAnchorPoint(engine::Point(0, 0.5f));
        scoreLabel->setScale(0.6f);
        scoreLabel->setPosition(engine::Point(285 + scoreCaption->getContentSize().width + 5, captionY));
        addChild(scoreLabel, 4);
    }

    dangerLine = frameSprite("danger_line.png");
    dangerLine->setPosition(engine::Point(w / 2, board::kDangerLineY));
    dangerLine->setVisible(false);
    addChild(dangerLine, 3);
    launcherArrow = BaseArrowSprite::create("guangshu.png");
    if (launcherArrow) {
        // Anchored at the middle of its lower edge, so the arrow's foot stays on the launcher
        // point when it is turned.
        launcherArrow->setAnchorPoint(engine::Point(0.5f, 0));
        launcherArrow->setPosition(engine::Point(w / 2, board::kLauncherY));
        addChild(launcherArrow, 1);
    }
}

// The buttons belong to one menu, while the count labels, the cooldown and the counter are
// children of the layer. Moving or hiding a button therefore does not affect its label, which has
// to be handled along with it.
void GamePlayLayer::buildButtons() {
    using engine::MenuItemSprite;
    VariableBank* profile = VariableBank::sharedBank();
    const float captionY = h - 30;
    // Callbacks receive a general Ref and the handlers want a Node; the dynamic_cast at each use
    // yields null for anything else, so the handlers must cope with a null sender.
    const auto item = [](const char* normal, const char* selected, MenuItemSprite::Callback callback) {
        return MenuItemSprite::create(frameSprite(normal), frameSprite(selected), std::move(callback));
    };

    MenuItemSprite* pause = item("btnPause.png", "btnPauseOn.png",
                                 [this](engine::Ref* sender) { menuPauseCallback(dynamic_cast<engine::Node*>(sender)); });
    pause->setPosition(engine::Point(w - pause->getContentSize().width / 2 - 10, captionY - 4));

    // The image is kept in a member because the button has no selected picture of its own;
    // whatever changes its look has to go through this sprite.
    propsButtonImage = frameSprite("btn_up.png");
    propsButton = MenuItemSprite::create(propsButtonImage, nullptr, [this](engine::Ref* sender) {
        menuPropsCallback(dynamic_cast<engine::Node*>(sender));
    });
    propsButton->setPosition(engine::Point(w / 2 + 270, 175));
    // The tag doubles as the button's open or closed state, and the column starts closed.
    propsButton->setTag(GameLayerTags::kTagPropsClosed);

    // Two touch areas share one action: tapping the launcher or the place of the next bubble both
    // call SwitchBubble.
    const auto swapCallback = [this](engine::Ref* sender) { SwitchBubble(dynamic_cast<engine::Node*>(sender)); };
    MenuItemSprite* swapCurrent = item("trans.png", "trans.png", swapCallback);
    swapCurrent->setPosition(engine::Point(w / 2, board::kLauncherY));
    MenuItemSprite* swapNext = item("trans.png", "trans.png", swapCallback);
    swapNext->setPosition(engine::Point(w / 2 + board::kNextOffsetX, board::kNextY));

    // The three column buttons start hidden on top of the props button, so opening the column has
    // to move them as well as show them. The inner callback outlives this function and therefore
    // copies `use` instead of referring to it.
    const auto columnButton = [&](const char* picture, void (GamePlayLayer::*use)(engine::Node*)) {
        MenuItemSprite* b =
            item(picture, picture, [this, use](engine::Ref* sender) { (this->*use)(dynamic_cast<engine::Node*>(sender)); });
        b->setPosition(engine::Point(w / 2 + 270, 175));
        b->setVisible(false);
        return b;
    };
    baidaButton = columnButton("prop1.png", &GamePlayLayer::UseBaida);
    bombButton = columnButton("prop3.png", &GamePlayLayer::UseBomb);
    invincibleButton = columnButton("prop4.png", &GamePlayLayer::UseInvincible);
    // Stands outside the column: it has its own place and is visible from the start, as is its
    // count label.
    lineButton = item("prop2.png", "prop2.png", [this](engine::Ref* sender) { UseLine(dynamic_cast<engine::Node*>(sender)); });
    lineButton->setPosition(engine::Point(w / 2 + 170, 145));

    shootButtonImage = frameSprite("btnAim0.png");
    shootButton = MenuItemSprite::create(shootButtonImage, nullptr, [this](engine::Ref* sender) {
        ShootBubble(dynamic_cast<engine::Node*>(sender));
    });
    shootButton->setPosition(engine::Point(w / 2 + 180, 335));
    shootButton->setVisible(false);

    // Returns null when the font cannot be loaded, so the count members have to be checked before
    // use. Hidden labels already sit at their final height, unlike the buttons they belong to.
    const auto countLabel = [&](int stock, float x, float y, bool visible, int z) {
        engine::LabelBMFont* label = engine::LabelBMFont::create(stockText(stock), "en_number2.fnt");
        if (!label) return label;
        label->setAnchorPoint(engine::Point(0, 0.5f));
        label->setScale(0.6f);
        label->setPosition(engine::Point(x, y));
        label->setVisible(visible);
        addChild(label, z);
        return label;
    };
    baidaCountLabel = countLabel(profile->getBaidaNum(), w / 2 + 278, 245, false, 7);
    bombCountLabel = countLabel(profile->getBombNum(), w / 2 + 278, 333, false, 7);
    invincibleCountLabel = countLabel(profile->getInvincibleNum(), w / 2 + 278, 413, false, 7);
    lineCountLabel = countLabel(profile->getLineNum(), lineButton->getPositionX(), lineButton->getPositionY() - 30, true, 8);

    lineCooldown = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("maskTime.png"));
    if (lineCooldown) {
        lineCooldown->setType(engine::ProgressTimerType::Radial);
        // At 0 percent the mask covers nothing, so the line button shows clear until a cooldown
        // raises the value. It shares the button's position and must follow it if that moves.
        lineCooldown->setPercentage(0);
        lineCooldown->setReverseProgress(true);
        lineCooldown->setPosition(engine::Point(w / 2 + 170, 145));
        addChild(lineCooldown, 7);
    }

    engine::Sprite* badge = frameSprite("bg_number.png");
    badge->setPosition(engine::Point(w / 2 + popups::kCounterOffsetX, popups::kCounterY));
    addChild(badge, 7);
    // What the count counts: shots until the ceiling comes down.
    engine::Sprite* ceilingIcon = frameSprite("ico_ceiling.png");
    ceilingIcon->setPosition(engine::Point(w / 2 + popups::kCounterOffsetX, popups::kCounterY + popups::kCeilingIconRise));
    addChild(ceilingIcon, 7);
    // The digits are at z 8, above the badge and the icon at z 7. The "8" is just a starting text
    // until the real count is set.
    shotsLeftLabel = scoreDigits("8");
    if (shotsLeftLabel) {
        shotsLeftLabel->setScale(0.8f);
        shotsLeftLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
        shotsLeftLabel->setPosition(engine::Point(w / 2 + popups::kCounterOffsetX, popups::kCounterY));
        addChild(shotsLeftLabel, 8);
    }

    // Having the buttons in one menu lets enterGame and exitGame switch them on and off together;
    // a button put elsewhere would stay active behind a dialog.
    buttonsMenu = engine::Menu::create(
        {pause, swapCurrent, swapNext, shootButton, baidaButton, lineButton, bombButton, invincibleButton, propsButton});
    // The items were placed in screen coordinates, which hold only while the menu itself sits at
    // the origin.
    buttonsMenu->setPosition(engine::Point(0, 0));
    addChild(buttonsMenu, GameLayerTags::kZButtonsMenu, GameLayerTags::kTagButtonsMenu);
}

void GamePlayLayer::buildBatches() {
    aimDotsBatch = engine::SpriteBatchNode::create("xuxian.png");
    if (aimDotsBatch) addChild(aimDotsBatch, 0);
    fireParticleBatch = engine::ParticleBatchNode::create("particlefire.png", 500);
    if (fireParticleBatch) addChild(fireParticleBatch, 3);
    bubbleParticleBatch = engine::ParticleBatchNode::create("particle_bubble.png", 500);
    if (bubbleParticleBatch) addChild(bubbleParticleBatch, 3);
    bubbleBatch = engine::SpriteBatchNode::create(kBubbleSheet);
    if (bubbleBatch) {
        // With the batch at the origin, a bubble's position inside it equals its position in the
        // layer, so the two can be compared directly.
        bubbleBatch->setPosition(engine::Point(0, 0));
        addChild(bubbleBatch, 2);
    }
    // A separate node at z 3 keeps the electric effect above the bubbles, although its batch uses
    // the same sheet. initElectric comes last, once this node and its batch have been set up.
    electricNode = engine::Node::create();
    addChild(electricNode, 3);
    electricBatch = engine::SpriteBatchNode::create(kBubbleSheet);
    if (electricBatch) electricNode->addChild(electricBatch);
    initElectric();
}

// Takes the new total, not the points just won, and stores it in the session as well as showing
// it. In endless mode a total above the saved record also replaces the record on screen: with a
// record of 500, 520 shows in both places and 500 does not. The saved record itself is not written
// here.
void GamePlayLayer::scoreShowing(int score) {
    VariableCell::sharedBank()->setScoreLevel(score);
    if (scoreLabel) scoreLabel->setString(engine::formatText("%d", score));
    if (VariableCell::sharedBank()->getCurrentGameMode() == GameModeEndless &&
        score > VariableBank::sharedBank()->getHighestScore() && levelLabel)
        levelLabel->setString(engine::formatText("%d", score));
}

void GamePlayLayer::addScoreSprite(int score, engine::Point at) {
    // The number stays inside the board's visible part; one that would cover another number
    // still on screen joins it instead: one number for the lot.
    const auto boxOf = [](int value) {
        // The number's digits with room for its sway (5 either way).
        return engine::Size(kScoreDigitWidth * kScoreScale * static_cast<float>(std::to_string(value).size()) + kScoreSway,
                            kScoreDigitHeight * kScoreScale);
    };
    // The box is reckoned at the number's largest scale: "50" needs 40 * 0.9 * 2 + 12 = 84 across
    // and 39.6 in height. The rise is passed along so that the room for climbing is taken into
    // account too.
    at = popups::placeInside(at, boxOf(score), kScoreRise, w, h);
    // Nor does it cover the combo or praise word: it moves above it (below when there is no room).
    for (int tag : {GameLayerTags::kTagComboBanner, GameLayerTags::kTagPraise}) {
        const engine::Node* banner = getChildByTag(tag);
        if (!banner) continue;
        const engine::Size box = banner->getContentSize() * kBannerScale;
        if (!popups::overlap(banner->getPosition(), box, at, boxOf(score))) continue;
        // Distance between the two centres at which the boxes clear each other. A banner 100 high
        // counts as 140 at full scale, giving (140 + 39.6) / 2 = 89.8 plus the margin.
        const float apart = (box.height + boxOf(score).height) / 2 + popups::kMargin;
        const engine::Point above = popups::placeInside(banner->getPosition() + engine::Point(0, apart), boxOf(score), kScoreRise, w, h);
        // If placeInside had to push the number back down, there is no room above and it goes
        // below instead. There it is set lower by the whole rise, because it climbs towards the
        // banner while it fades.
        at = above.y >= banner->getPosition().y + apart ? above
                                                        : popups::placeInside(banner->getPosition() - engine::Point(0, apart + kScoreRise),
                                                                              boxOf(score), kScoreRise, w, h);
    }
    // Joining can widen a number onto its neighbour: those join too, until none touches another.
    ScoreSprite* joined = nullptr;
    // Each join changes a position or a width, so the scan starts over from the first number. The
    // loop ends because each join after the first blanks one more number, and blank ones are
    // skipped.
    for (bool grew = true; grew;) {
        grew = false;
        // Until something is joined, the new score is tested at its wished place; afterwards the
        // grown number is tested with its own total and position.
        const engine::Point here = joined ? joined->getPosition() : at;
        const int value = joined ? joined->getScore() : score;
        for (const auto& shown : scoreSprites) {
            // Opacity 0 marks a number whose points may already have been handed over; counting it
            // again would add them twice.
            if (shown.get() == joined || shown->IsCanbeRemove() || shown->getOpacity() == 0) continue;
            if (!popups::overlap(shown->getPosition(), boxOf(shown->getScore()), here, boxOf(value))) continue;
            // The joined number is placed again for its new width (inside, beside the counter).
            if (joined) {
                // The neighbour's points go to the number that grew; the neighbour fades out at once.
                const int total = value + shown->getScore();
                // Example: a new 50 meets a 60 and makes 110, whose box widens from 84 to 120. If
                // that now touches a 20, the total becomes 130 and the 20 disappears.
                joined->setThisScore(total, popups::placeInside(here, boxOf(total), kScoreRise, w, h));
                // The neighbour is blanked, not erased, since the loop is walking through this
                // list. Its label has an opacity of its own and must be blanked separately.
                shown->setOpacity(0);
                if (shown->getScoreLabel()) shown->getScoreLabel()->setOpacity(0);
            } else {
                // The first number touched takes the new points and stays on screen in place of a
                // new sprite. The raw pointer remains good because the list is not altered during
                // the loops.
                joined = shown.get();
                const int total = shown->getScore() + score;
                joined->setThisScore(total, popups::placeInside(shown->getPosition(), boxOf(total), kScoreRise, w, h));
            }
            grew = true;
            break;
        }
    }
    if (joined) return;
    ScoreSprite* sprite = ScoreSprite::create();
    if (!sprite) return;
    sprite->setThisScore(score, at);
    // The list and the layer both refer to the sprite: the layer draws it, and the won and lost
    // ends wait until the list is empty.
    scoreSprites.emplace_back(sprite);
    addChild(sprite, 3);
}

// Without a bubble the answer is white, which leaves a picture's colours unchanged when used as a
// tint.
engine::Color3B GamePlayLayer::GetCurrentKindColor(BubbleSprite* b) const {
    return b ? BubbleSprite::aimColorForKind(b->getKind()) : engine::Color3B(255, 255, 255);
}

// The random source is handed in as a function, so the drawing rule in board does not depend on
// CommonFunction.
BubbleKind GamePlayLayer::GetBubbleKind(const std::vector<BubbleKind>& kinds) {
    return board::drawBubbleKind(kinds, [](int a, int b) { return CommonFunction::random(a, b); });
}

// Empty cells are left out, so the result may be shorter than the number of cells around and may
// be empty. The pointers are borrowed from the board and should not be kept after bubbles have
// been removed.
std::vector<BubbleSprite*> GamePlayLayer::GetNeighbors(int row, int col) const {
    std::vector<BubbleSprite*> out;
    // The cells index the board directly without a range check, so neighbourCells has to leave out
    // positions beyond the edges; the row count is passed to it for that.
    for (const board::Cell& cell : board::neighbourCells(kBoardRows, board::Cell(row, col)))
        if (BubbleSprite* b = board[cell.row][cell.col]) out.push_back(b);
    return out;
}
