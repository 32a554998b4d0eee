#pragma once
// The game screen: the board, the launcher and its two bubbles, the shot in flight, the
// heads-up display, the danger line and the state of the game in progress. One class, whose
// operations other screens and dialogs call by name (find the scene's child with tag 1, then
// enterGame(), StartLevel(), StartEndless(), refreshProp(), showCoins(), saveData()...).
//
// The definitions are split by concern, one file each:
//   GamePlayLayerSetup.cpp       construction, screen set-up, HUD, score display
//   GamePlayLayerRound.cpp       game states, intro scroll, Ready/Go, won/lost ends, pause,
//                                enterGame/exitGame, the Back key
//   GamePlayLayerLevel.cpp       level files, fresh stage and endless starts, snapshots
//   GamePlayLayerGeneration.cpp  generated rows, launcher kinds, difficulty, bosses' bubbles
//   GamePlayLayerAim.cpp         touches, aim angle, guide line, firing, swap, shoot button
//   GamePlayLayerFlight.cpp      the shot's path, contacts, landing cell, settling
//   GamePlayLayerMatching.cpp    groups, falls, scores, combos, coins
//   GamePlayLayerProps.cpp       props column, prop shots, bomb, wildcard, electric row
//   GamePlayLayerFrame.cpp       the playing step of the frame, reload, board advance, danger
//                                line, end of a shot, ripple
#include <optional>
#include <string>
#include <vector>

#include "Board/BoardGeometry.h"
#include "Board/BubbleKind.h"
#include "Common/VariableCell.h"
#include "Game/BubbleSprite.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

namespace engine {
struct FileReplacement;
class LabelAtlas;
class LabelBMFont;
class Menu;
class MenuItem;
class MenuItemSprite;
class Node;
class ParticleBatchNode;
class ProgressTimer;
class Scene;
class Sprite;
class SpriteBatchNode;
class Touch;
} // namespace engine

class BaseArrowSprite;
class ElectricEffect;
class ScoreSprite;

// One contact of the shot's path: the board bubble touched, where the shot's centre is when it
// touches it, and the slope of the path segment it lies on (0 for a straight-up shot).
struct CollipeBubbleSprite {
    float slope = 0;
    BubbleSprite* bubble = nullptr;
    engine::Point point;
};

// A landing candidate around a touched bubble (index 0-5) and its distance while sorting.
typedef int PosType;
struct PosTypeInfo {
    float distance = 0;
    PosType index = 0;
};

// Tags and z-orders inside the game layer.
namespace GameLayerTags {
constexpr int kTagButtonsMenu = 101;
constexpr int kZButtonsMenu = 6;
constexpr int kTagReady = 105;
constexpr int kTagGo = 106;
constexpr int kZBanner = 6;
constexpr int kTagHintMask = 199; // the swap hint's dark cover
constexpr int kTagHint = 200;     // the swap hint's picture or the blinking prop hint
constexpr int kTagComboBanner = 210; // the "COMBO" word of a combo (its number and points beside it)
constexpr int kTagPraise = 211;      // a praise word ("Nice!" …)
constexpr int kTagPropsClosed = 1001; // the props button's tag while its column is closed
constexpr int kTagPropsOpen = 1002;   // ... and while it is open
// Action tag of the shoot button's attention animation (run when the aim line is taken):
// while it runs, the first press of the button adopts shoot-button mode instead of firing.
constexpr int kTagShootButtonAttention = 301;
} // namespace GameLayerTags

class GamePlayLayer : public engine::Layer {
public:
    static constexpr int kBoardRows = board::kBoardRows;
    static constexpr int kStockRows = board::kStockRows;
    static constexpr int kColumns = board::kColumns;

    // ---- Set-up, lifecycle and HUD (GamePlayLayerSetup.cpp) --------------------------------
    // A new scene holding a new game layer as its child with z 0 and tag 1; null when the
    // layer cannot be set up.
    static engine::Scene* scene();
    // The game layer of the running scene (its child with tag 1), or null: the one look-up of
    // the game screen for bubbles, dialogs, the bot and the shell.
    static GamePlayLayer* running();
    static GamePlayLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Sets the score of the game in progress and shows it (endless: also in the best-score
    // label when it beats the stored best).
    void scoreShowing(int score);
    // A floating score number at `at`, kept in scoreSprites until it has faded.
    void addScoreSprite(int score, engine::Point at);
    // The aim colour of b's kind; white for null.
    engine::Color3B GetCurrentKindColor(BubbleSprite* b) const;
    // The occupied neighbour cells of (row, col) in the fixed order the searches use.
    std::vector<BubbleSprite*> GetNeighbors(int row, int col) const;
    // A kind drawn from `kinds` (green for an empty list), never wildcard or none.
    static BubbleKind GetBubbleKind(const std::vector<BubbleKind>& kinds);
    // The swap tip's pictures (the veil, then the tip in the session language), decoded ahead
    // when the screen is built for a player who has never swapped.
    static std::vector<std::string> swapTipPictures();

    // ---- Round flow (GamePlayLayerRound.cpp) ----------------------------------------------
    // Starts the frame update, the touch handler and the buttons (dialogs call it to resume).
    void enterGame();
    // Stops them; called before every dialog opens over the game.
    void exitGame();
    void update(float dt) override;
    void menuPauseCallback(engine::Node* sender);
    void keyBackClicked() override;
    void keyMenuClicked() override;
    void Ready();
    void PlayReadOver(engine::Node* node);
    void PlayGoOver(engine::Node* node);
    void RemoveReadyGo();
    void initEaseInOut(float T, float a);
    float getMovedDistance(float dt);
    void HideNode(engine::Node* node);
    void RemoveNode(engine::Node* node);
    void StopTonado(engine::Node* node);
    void StopNode();

    // ---- Level set-up and snapshots (GamePlayLayerLevel.cpp) -------------------------------
    void StartLevel();
    void StartEndless();
    void HandLevelExsitBubble();
    BubbleSprite* createBubbleByString(const std::string& letter, int row, int col);
    // Saves the game in progress (only while playing; a stage game only on the highest
    // unlocked level).
    void saveData();
    // The board (and a stage game's waiting rows) as its snapshot file, not yet written; the
    // number of bubbles in it.
    int saveCells(engine::FileReplacement& snapshot);
    // The ceiling's y and the shot counter as they will be once the board's move (if one runs)
    // is over: what a save keeps, so a resumed board sits on its cells.
    float restingCeilingY() const;
    int shotsSinceAdvanceAtRest() const;
    // The saved game of this round (endless, or this stage level's) is not to be resumed.
    void dropSavedGame(bool endless);
    void resetCells();
    // The saved game of the current mode back on the screen (set-up of a resumed game).
    void restoreSavedGame();
    // The level's bubble count and score target, read from its level file (a resumed stage game).
    void restoreLevelTotals();

    // ---- Generation and difficulty (GamePlayLayerGeneration.cpp) ---------------------------
    void ResetChooseKind();
    void CreateBubbleRandom(int rows);
    void HandleBubbleAfterCreatedRandom(int fromRow, int toRow);
    bool CheckWoodHand(int row, int col);
    bool CheckEleHand(int row, int col);
    bool IsBubbleTopHappenNull(bool evenRow, int row, int col);
    void AddNewBubbleWhenHappenNull(int row, int fromCol, int toCol);
    void HandEndlessBubble();
    // Both true when rows came in from above.
    bool IsNeedToAddNewBubble();
    bool AddNewBubble();
    void AddNewBubbleByBoss(BubbleSprite* boss);
    void UpDifficult();
    void CountBoardBubbles(std::vector<BubbleKind>& kinds);
    BubbleKind getNextKind();
    void GenFirstNextBubble();
    bool isNeedToChangeBubble(BubbleSprite* b);

    // ---- Aiming and firing (GamePlayLayerAim.cpp) ------------------------------------------
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    // Turns the launcher toward a design point; false when the point lies outside the band
    // of usable touches.
    bool AimAt(engine::Point at);
    // Keys, gamepad and mouse hover (PlayerControls): the launcher turned by `radians` (positive
    // turns it to the right) within the angles a touch can aim at, as a drag turns it; false
    // when the game takes no aim now (a dialog is open, the bubbles are being reloaded).
    bool TurnAim(float radians);
    // A pointer hovering over the board (no button held) aims as a drag would, without firing.
    void HoverAt(engine::Point at);
    // Fires where the launcher points, whenever a finger lifted from the board would fire.
    void FireAtAim();
    void ShootBubble(engine::Node* sender);
    void SetLineOfSight(engine::Color3B colour);
    void SwitchBubble(engine::Node* sender);
    void ChangeBubbleOver(engine::Node* node);
    void ChangeBatterSprite(BubbleKind k);
    void ShowShootButton();
    void HideShootButton();

    // ---- Flight, collision and landing (GamePlayLayerFlight.cpp) ---------------------------
    void initCollipsionParam();
    void HandleShotColision();
    bool checkCollision(float k, float c, int turn);
    bool bubbleCollipsionCheck(BubbleSprite* b, float sq, float k, float c, int turn);
    void GetBubbleCollipePos(engine::Point p, BubbleSprite* b);
    void AddNewBubbleAfterCollipsion();
    void AddLeaveBubble();
    std::vector<CollipeBubbleSprite> removeColipedBubble(const std::vector<CollipeBubbleSprite>& list,
                                                         BubbleSprite* b);
    void RemoveBubbleFromList(engine::Node* node);
    // Step 10 of the playing frame: walls, contacts and settling of the shot in flight.
    // False when the flight ended so that the rest of this frame's update is skipped.
    bool UpdateShotFlight(float dt);

    // ---- Matching, falling and scoring (GamePlayLayerMatching.cpp) ----------------------------
    std::vector<BubbleSprite*> GetSameKindNeighbors(BubbleSprite* b);
    std::vector<BubbleSprite*> GetSameKindNeighbors(BubbleSprite* b, BubbleKind k);
    void GetSameKindNeighbors(std::vector<BubbleSprite*>& out, int row, int col, BubbleKind k, int depth);
    std::vector<BubbleSprite*> CheckFallBobble();
    void FallCheck(int row, int col);
    void PlayRemoveAndCombo(int n, bool noStagger, bool toPoint, engine::Point p, bool fastStagger);
    void PlayingCombo(int packedPoint);
    void showCoins();
    void coinReached(engine::Node* node);
    engine::Color3B GetDisappearParticleColor(BubbleSprite* b) const;
    void addDisappearParticle(engine::Point p, BubbleSprite* b);

    // ---- Props and special bubbles (GamePlayLayerProps.cpp) --------------------------------
    void menuPropsCallback(engine::Node* sender);
    void ShowProps();
    void HideProps();
    void resetHintPos();
    void UseBaida(engine::Node* sender);
    void UseBomb(engine::Node* sender);
    void UseInvincible(engine::Node* sender);
    void ChangeBaidaOver(engine::Node* node);
    void ChangeBombOver(engine::Node* node);
    void ChangeInvincibleOver(engine::Node* node);
    void UseLine(engine::Node* sender);
    void BubbleShake();
    // The coin counter and the four prop stock labels from the profile.
    void refreshProp();
    std::vector<BubbleSprite*> RemoveNearBombBubble(int row, int col);
    void PlayingBomb(engine::Point p, bool fromElectric);
    void BaidaShootHandle();
    void initElectric();
    void initElectricEffectSpe(int ignored, engine::Point from, engine::Point to);
    // Removes every arc and its glow and stops the electric timer (a round ends or restarts).
    void clearElectricArcs();

    // ---- Frame step, board advance and danger line (GamePlayLayerFrame.cpp) ----------------
    void UpdatePlaying(float dt);
    void BubbleReadyOver(engine::Node* node);
    void AddBubbleOverParticle();
    void PlayCheckBubbleParticle(float dt);
    void ShowUseBubbleNum();
    void removeCheckBubble();
    void BreathEffects(int ignored, float delay);

    // ---- State, read by dialogs, tests and the state dump ----------------------------------
    BubbleSprite* board[kBoardRows][kColumns] = {};
    BubbleSprite* stockRows[kStockRows][kColumns] = {};
    std::vector<engine::RefPtr<BubbleSprite>> removingBubbles;
    std::vector<engine::RefPtr<BubbleSprite>> fallingBubbles;
    std::vector<engine::RefPtr<BubbleSprite>> incomingBubbles;
    std::vector<BubbleSprite*> sameKindGroup, blastGroup, looseGroup;
    std::vector<BubbleKind> boardKinds;
    std::vector<BubbleKind> chooseKinds; // the colours generation draws from
    BubbleKind repeatKind = BubbleKindNone;
    BubbleSprite* currentBubble = nullptr;
    BubbleSprite* nextBubble = nullptr;
    BubbleSprite* shotBubble = nullptr;
    int nextKind = BubbleKindGreen;
    float aimAngle = 1.5707964f;
    BubbleSprite* landedBubble = nullptr;
    int landingRow = -1, landingCol = -1;
    std::vector<CollipeBubbleSprite> contacts;

    bool isShotFlying = false;
    bool isReloading = false;
    int shotCount = 0;
    int shotsPerAdvance = 8;
    int shotsSinceAdvance = 0;
    bool isAdvancing = false;
    float advanceMoved = 0, advanceDistance = 0;
    int advanceLineY = 0;
    int visibleRows = 0;
    float shotCeilingY = 0;
    float stateTimer = 0;
    float winTimer = 0;
    // The first-clear coins paid for this round's cleared board when a save in the wait before
    // the won dialog recorded the win (the app was left or closed then); empty otherwise.
    std::optional<int> clearRewardPaid;
    float easeTime = 0, easePhaseDuration = 0, easeAcceleration = 0, easeTopSpeed = 0;
    int easePhase = 3;
    bool isDangerBlinking = false;
    int dangerBlinkStep = 12;
    bool isDangerFadingIn = true;
    bool isElectricActive = false;
    float electricTimer = 0;
    bool isShotTrailOn = false;
    bool isLauncherSparkling = false;
    float sparkleTimer = 0;
    bool isShootButtonPulsing = false;
    float shootButtonPulseTimer = 0;

    // Display nodes (owned by the node tree).
    engine::SpriteBatchNode* bubbleBatch = nullptr;
    engine::ParticleBatchNode* fireParticleBatch = nullptr;
    engine::ParticleBatchNode* bubbleParticleBatch = nullptr;
    engine::Node* electricNode = nullptr;
    engine::SpriteBatchNode* electricBatch = nullptr;
    std::vector<engine::RefPtr<ElectricEffect>> electricEffects;
    std::vector<engine::RefPtr<ScoreSprite>> scoreSprites;
    engine::LabelAtlas* scoreLabel = nullptr;
    engine::LabelAtlas* levelLabel = nullptr;
    engine::LabelBMFont* coinsLabel = nullptr;
    engine::LabelAtlas* shotsLeftLabel = nullptr;
    engine::MenuItemSprite* propsButton = nullptr;
    engine::Sprite* propsButtonImage = nullptr;
    engine::MenuItemSprite* baidaButton = nullptr;
    engine::MenuItemSprite* bombButton = nullptr;
    engine::MenuItemSprite* invincibleButton = nullptr;
    engine::MenuItemSprite* lineButton = nullptr;
    engine::LabelBMFont* baidaCountLabel = nullptr;
    engine::LabelBMFont* bombCountLabel = nullptr;
    engine::LabelBMFont* lineCountLabel = nullptr;
    engine::LabelBMFont* invincibleCountLabel = nullptr;
    engine::ProgressTimer* lineCooldown = nullptr;
    BaseArrowSprite* launcherArrow = nullptr;
    engine::Sprite* dangerLine = nullptr;
    engine::Sprite* ceilingLine = nullptr;
    engine::Node* ceilingCover = nullptr;
    engine::MenuItemSprite* shootButton = nullptr;
    engine::Sprite* shootButtonImage = nullptr;
    engine::Menu* buttonsMenu = nullptr;
    engine::SpriteBatchNode* aimDotsBatch = nullptr;
    std::vector<engine::Sprite*> aimDots;

    // Visible size (design units) taken at set-up.
    float w = 640, h = 960;

protected:
    GamePlayLayer();
    ~GamePlayLayer() override;

private:
    // Set-up helpers.
    void buildHud();
    void buildButtons();
    void buildBatches();
    // The three fresh-start steps StartLevel and StartEndless share (flags, launcher, aim).
    void resetRoundState();
    // Clears every bubble of the board (and the stock grid), the three arrays and the score
    // numbers, removing their nodes.
    void clearBoardAndArrays(bool withStock);
    void removeBubbleNode(BubbleSprite* b);
    // Lowest y of the board's bubbles, starting from `start`.
    float lowestBoardY(float start, int* count = nullptr) const;
    // Frame-step helpers.
    void updateLauncher();
    void updateAdvanceEndless(float dt);
    void updateAdvanceStage(float dt);
    void finishAdvance();
    void advanceStep(float dt);
    void checkShotCountTrigger();
    void countdownRefresh();
    void updateRemoving(float dt);
    void updateFalling(float dt);
    void updateScoreSprites(float dt);
    void updateDangerBlink();
    void checkDanger();
    void startLoss();
    void updateWonBoard(float dt);
    void updateLost(float dt);
    void updateIntro(float dt);
    // A shot may start now (nothing flies, reloads or advances; the round is still on).
    bool canFire() const;
    // Points the launcher's arrow (and the guide line, while the aim-line prop is on) at aimAngle.
    void showAim();
    // Opens a dialog over the game (after exitGame()).
    void openDialog(engine::Node* dialog, int z, int tag);
    // Takes the swap hint or the blinking prop hint off the screen (a dialog opens, a round ends).
    void closeTips();

    bool touchRegistered_ = false;
};
