// Level set-up and snapshots: reading a level file into the stock rows, fresh stage and endless
// starts, saving the game in progress and putting a saved game back on the screen.
#include <cmath>
#include <string>
#include <vector>

#include "Board/BoardGeneration.h"
#include "Board/BoardGrid.h"
#include "Common/CommonFunction.h"
#include "Common/Effect/ScoreSprite.h"
#include "Common/SaveFileFallback.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/BaseArrowSprite.h"
#include "Game/GamePlayLayer.h"
#include "Layers/WinLayer.h"
#include "engine/FileUtils.h"
#include "engine/LabelAtlas.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/SpriteBatchNode.h"

namespace {

// Height a fresh level's lowest bubble is compared with. A level reaching below it starts with an
// ease, the others stand still from the first frame.
constexpr float kScrollLineY = 613;
// Upper bound on the keys read back per grid. The restore loop normally ends earlier, at the first
// missing key, so this matters just for a file with far too many entries.
constexpr int kMaxSavedBubbles = 1000;
const char* const kEndlessSnapshot = "cell_info_file.plist";
const char* const kStageSnapshot = "cell_info_file_stage.plist";

// These letters mark an empty cell. They are skipped silently, whereas an unknown letter is
// reported in the problems text.
bool isFiller(char c) { return c == '-' || c == ' ' || c == '.'; }

// Even rows have ten cells and odd rows nine, so column 9 exists in row 4 but not in row 3. The
// level reader and the snapshot restore both reject bubbles by this rule.
int lastColumn(int row) { return row % 2 == 0 ? 9 : 8; }

} // namespace

// Returns null unless the string is exactly one letter that names a kind. A boss takes its
// strength from the session's current level, so that level must be set before the level's bubbles
// are made.
BubbleSprite* GamePlayLayer::createBubbleByString(const std::string& letter, int row, int col) {
    if (letter.size() != 1) return nullptr;
    const BubbleKind kind = bubbleKindForLetter(letter[0]);
    if (kind == BubbleKindNone) return nullptr;
    if (kindRules(kind).boss)
        return BubbleSprite::create(kind, row, col, board::stageBossLevel(VariableCell::sharedBank()->getLevel()));
    return BubbleSprite::create(kind, row, col);
}

namespace {

// The bubbles a level file places, letter by letter, and what in it cannot be read.
struct LevelLetters {
    struct Entry {
        int row, col;
        char letter;
    };
    // Tells a file that gave nothing from one read with losses: a readable file can still have
    // entries in problems, and its remaining bubbles are used.
    bool readable = false;
    std::string error;    // why the file cannot be read, when it cannot
    int lastRow = 0;      // "Rows", the index of the level's last row
    std::vector<Entry> bubbles;
    std::string problems; // what was left out, each named once
};

// Parses the level without creating sprites or touching the session. That lets
// HandLevelExsitBubble build the level from the result and restoreLevelTotals merely count it.
LevelLetters readLevelLetters(const std::string& file) {
    LevelLetters out;
    std::string error;
    engine::RefPtr<engine::Ref> root(engine::plistWithContentsOfFile(file, &error));
    // The cast gives null both when parsing failed and when the root is some other type. An empty
    // error text then means the second case.
    const auto* level = dynamic_cast<engine::Dictionary*>(root.get());
    const engine::String* rowsText = level ? level->valueForKey("Rows") : nullptr;
    if (!level || !rowsText) {
        out.error = !level ? (error.empty() ? "not a dictionary" : error) : "no \"Rows\"";
        return out;
    }
    out.readable = true;
    // Adds a problem once, however many cells show it, by looking for its text in what has been
    // collected so far. Entries are joined with "; ".
    const auto note = [&](const std::string& what) {
        if (out.problems.find(what) == std::string::npos) out.problems += (out.problems.empty() ? "" : "; ") + what;
    };
    int R = rowsText->intValue();
    // The character check rejects a value such as "12x" that would otherwise pass as a number.
    // With R at -1 the loop below reads no row, yet the file still counts as readable.
    if (R < 0 || rowsText->text().find_first_not_of("0123456789+-") != std::string::npos) {
        note("\"Rows\" " + rowsText->text() + " is not a row index");
        R = -1;
    } else if (R >= GamePlayLayer::kStockRows) {
        note("\"Rows\" " + rowsText->text() + " beyond the last of 60 rows");
        // Clamped so that each row index handed out fits into stockRows. Rows beyond the last
        // stock row are left out.
        R = GamePlayLayer::kStockRows - 1;
    }
    // Callers use this as an array index and as the waiting row, so a rejected "Rows" becomes 0
    // and not -1.
    out.lastRow = R < 0 ? 0 : R;
    for (int r = 0; r <= R; ++r) {
        const engine::String* rowText = level->valueForKey(engine::formatText("Row%d", r));
        // A missing "RowN" key reads as an empty string, which leaves that row without bubbles and
        // is not reported.
        const std::string text = rowText ? rowText->text() : std::string();
        if (text.size() > GamePlayLayer::kColumns) note(engine::formatText("row %d longer than 10 letters", r));
        for (int c = 0; c < GamePlayLayer::kColumns && c < static_cast<int>(text.size()); ++c) {
            const char letter = text[static_cast<std::size_t>(c)];
            if (isFiller(letter)) continue;
            if (bubbleKindForLetter(letter) == BubbleKindNone) {
                note(engine::formatText("unknown letter '%c'", letter));
                continue;
            }
            // Tested after the filler check, so a '-' in column 9 of an odd row passes without a
            // note while a real letter there is reported and dropped.
            if (c > lastColumn(r)) {
                note(engine::formatText("row %d has a bubble in column 9", r));
                continue;
            }
            out.bubbles.push_back({r, c, letter});
        }
    }
    return out;
}

// Joins the world and the level's number inside that world: world 2 with in-world level 5 gives
// "levelstage2_5.plist".
std::string levelFileName(const VariableCell& session) {
    const int world = session.getCurrentScene();
    return engine::formatText("levelstage%d_%d.plist", world, board::levelInWorld(session.getLevel(), world));
}

} // namespace

// Loads the whole level into stockRows and leaves the board alone; StartLevel then moves the
// lowest rows across. The waiting row is set to the level's last row, which StartLevel reads to
// decide how many rows to move.
void GamePlayLayer::HandLevelExsitBubble() {
    VariableCell* session = VariableCell::sharedBank();
    session->setLevelPopNum(0);
    const std::string file = levelFileName(*session);
    const LevelLetters letters = readLevelLetters(file);
    if (!letters.readable) {
        engine::log("level %d: %s cannot be read (%s); the board stays empty", session->getLevel(), file.c_str(),
                    letters.error.c_str());
        // With row 0 as the last row, StartLevel takes its short-level path and copies one row of
        // the already emptied stock, so the board ends up empty.
        session->setLevelStageHandleRow(0);
        session->setLevelMinY(800);
        session->setLevelUp(false);
        easePhase = 3;
        return;
    }
    session->setLevelStageHandleRow(letters.lastRow);
    // Just the pointers are reset here. The sprites themselves must already be off the screen,
    // which StartLevel ensures by calling clearBoardAndArrays(true) first.
    for (int r = 0; r <= letters.lastRow; ++r)
        for (BubbleSprite*& b : stockRows[r]) b = nullptr;

    // While the bubbles are created and measured, the session's ceiling is the level's start
    // height. The previous value is put back after the loop.
    const float savedPopStar = session->getPopStarPosY();
    session->setPopStarPosY(session->getLevelStartY());
    float minY = 800;
    for (const LevelLetters::Entry& e : letters.bubbles) {
        BubbleSprite* b = createBubbleByString(std::string(1, e.letter), e.row, e.col);
        if (!b) continue;
        // Counts every bubble created, coins included, unlike the score target in StartLevel,
        // which leaves coins out.
        session->setLevelPopNum(session->getLevelPopNum() + 1);
        if (bubbleBatch) bubbleBatch->addChild(b);
        stockRows[e.row][e.col] = b;
        const float y = std::floor(b->getPositionY());
        if (y < minY) minY = y;
    }
    session->setPopStarPosY(savedPopStar);
    if (!letters.problems.empty())
        engine::log("level %d (%s): %s", session->getLevel(), file.c_str(), letters.problems.c_str());

    session->setLevelMinY(minY);
    session->setLevelUp(false);
    // A minY of 500 gives (500 - 613) / 2 = -56.5 as the ease's second argument. A level without
    // bubbles keeps the initial 800 and so skips the ease.
    if (minY < kScrollLineY)
        initEaseInOut(1.0f, (minY - kScrollLineY) / 2);
    else
        easePhase = 3;
}

void GamePlayLayer::restoreLevelTotals() {
    // A resumed game is rated against the whole level, as a fresh one is: its score target and
    // bubble count come from the level file, not from the board that is left.
    VariableCell* session = VariableCell::sharedBank();
    const LevelLetters letters = readLevelLetters(levelFileName(*session));
    int scored = 0;
    for (const LevelLetters::Entry& e : letters.bubbles)
        if (bubbleKindForLetter(e.letter) != BubbleKindCoin) ++scored;
    // The two totals count differently: 40 bubbles of which 4 are coins give a bubble count of 40
    // and a score target of 36 * 800 = 28800. An unreadable file leaves both at 0.
    session->setLevelPopNum(static_cast<int>(letters.bubbles.size()));
    session->setTotalBubbleScore(800 * scored);
}

// Common ground for both fresh starts, run before the board is cleared and filled. It leaves the
// game in the intro state, in which saveData stores nothing. restoreSavedGame does its own,
// smaller reset because it has to bring back the shot counters.
void GamePlayLayer::resetRoundState() {
    VariableCell* session = VariableCell::sharedBank();
    initCollipsionParam();
    clearElectricArcs();
    isShotFlying = isAdvancing = isReloading = isLauncherSparkling = isDangerBlinking = false;
    shotCount = 0;
    shotsPerAdvance = 8;
    shotsSinceAdvance = 0;
    if (shotsLeftLabel) shotsLeftLabel->setString("8");
    winTimer = stateTimer = advanceDistance = 0;
    advanceMoved = 0;
    // saveData records a win just while this is empty, so it has to be emptied for the next
    // cleared level to be paid.
    clearRewardPaid.reset();
    if (dangerLine) dangerLine->setVisible(false);
    nextKind = BubbleKindGreen;
    contacts.clear();
    // Dropped before the callers take the old board's bubbles off the screen, so it cannot go on
    // pointing at one of them.
    landedBubble = nullptr;

    // Iterates over the addresses of the members so that the members themselves become null.
    // GenFirstNextBubble returns at once while nextBubble is set, so a leftover here would keep
    // the new round from getting its own.
    for (BubbleSprite** slot : {&shotBubble, &currentBubble, &nextBubble}) {
        if (*slot) removeBubbleNode(*slot);
        *slot = nullptr;
    }
    RemoveReadyGo();

    session->setCombo(-1);
    for (engine::Sprite* dot : aimDots) dot->removeFromParentAndCleanup(true);
    aimDots.clear();
    session->setGameState(GameStateIntro);
    session->setIsPlayParticle(false);
    session->setIsUseShootButton(false);

    if (aimDotsBatch) {
        aimDotsBatch->removeAllChildrenWithCleanup(true);
        aimDotsBatch->setVisible(true);
    }
    // A quarter turn in radians (pi / 2), the angle that goes with the arrow's rotation of 0.
    aimAngle = 1.5707964f;
    if (launcherArrow) {
        launcherArrow->setRotation(0);
        launcherArrow->setVisible(false);
    }
    isShootButtonPulsing = false;
    shootButtonPulseTimer = 0;
}

// Takes the pointer by value, so the caller's slot still holds the old address afterwards and the
// caller must set it to null itself.
void GamePlayLayer::removeBubbleNode(BubbleSprite* b) {
    if (b) b->removeFromParentAndCleanup(true);
}

// Empties the board and the loose bubbles, and the stock rows too when withStock is set.
// StartEndless leaves the stock alone; endless mode neither saves nor restores it.
void GamePlayLayer::clearBoardAndArrays(bool withStock) {
    for (auto& row : board)
        for (BubbleSprite*& b : row) {
            removeBubbleNode(b);
            b = nullptr;
        }
    if (withStock)
        for (auto& row : stockRows)
            for (BubbleSprite*& b : row) {
                removeBubbleNode(b);
                b = nullptr;
            }
    // A bubble sent by a boss is on the screen and in incomingBubbles while it flies, but in no
    // board cell, so the grid loops above would miss it.
    for (auto* list : {&removingBubbles, &fallingBubbles, &incomingBubbles}) {
        for (auto& b : *list) b->removeFromParentAndCleanup(true);
        list->clear();
    }
    for (auto& s : scoreSprites) s->removeFromParentAndCleanup(true);
    scoreSprites.clear();
}

// Order matters here: the old sprites go first, the ceiling is set, the level is read into the
// stock, the score target is counted, and then the rows move to the board.
void GamePlayLayer::StartLevel() {
    VariableCell* session = VariableCell::sharedBank();
    resetRoundState();
    clearBoardAndArrays(true);

    session->setPopStarPosY(session->getLevelStartY());
    HandLevelExsitBubble();

    // Counted while the whole level is still in the stock. After the move below, the rows on the
    // board would be missing from the total.
    int counted = 0;
    for (auto& row : stockRows)
        for (BubbleSprite* b : row)
            if (b && b->getKind() != BubbleKindCoin) ++counted;
    session->setTotalBubbleScore(800 * counted);
    session->setScoreLevel(0);

    const int n = board::levelInWorld(session->getLevel(), session->getCurrentScene());
    if (levelLabel) levelLabel->setString(engine::formatText("%d", n));
    if (scoreLabel) scoreLabel->setString("0");
    if (ceilingLine) ceilingLine->setPosition(engine::Point(w / 2, session->getPopStarPosY() + 30));
    if (ceilingCover) ceilingCover->setPosition(engine::Point(0, session->getPopStarPosY() + 30));
    isShotTrailOn = false;

    // The lowest rows that fit go onto the board; taller levels keep their top rows waiting in
    // the stock above the ceiling. D is even so every row keeps its parity.
    const int R = session->getLevelStageHandleRow();
    if (R < 23) {
        for (int r = 0; r <= R; ++r)
            for (int c = 0; c < kColumns; ++c) {
                // Rows keep their index on this path, so the bubbles need no new grid row and the
                // ceiling stays where it is.
                board[r][c] = stockRows[r][c];
                stockRows[r][c] = nullptr;
            }
        // In stage mode a waiting row below 1 makes IsNeedToAddNewBubble return false, so no more
        // rows come in.
        session->setLevelStageHandleRow(0);
    } else {
        // The board receives 21 or 22 rows. R = 30 gives D = 10 and level rows 10 to 30 become
        // board rows 0 to 20; R = 31 also gives D = 10 and fills board rows 0 to 21.
        const int D = R % 2 == 0 ? R - 20 : R - 21;
        for (int r = D; r <= R; ++r)
            for (int c = 0; c < kColumns; ++c) {
                BubbleSprite* b = stockRows[r][c];
                stockRows[r][c] = nullptr;
                board[r - D][c] = b;
                if (b) b->setGridRow(r - D);
            }
        // Row r hangs r row heights below the ceiling. Since each index dropped by D, the ceiling
        // drops by D rows as well and the bubbles stay where they are on the screen.
        session->addPopStarPosY(-board::kRowHeight * static_cast<float>(D));
        // This is the index of the last waiting row, not a count: with D = 10, rows 0 to 9 wait
        // and 9 is stored. AddNewBubble relies on that when it takes waiting + 1 rows.
        session->setLevelStageHandleRow(D - 1);
    }
    // Comes last because the kind is drawn from the bubbles counted on the board, which must be
    // filled by then.
    GenFirstNextBubble();
}

void GamePlayLayer::StartEndless() {
    VariableCell* session = VariableCell::sharedBank();
    VariableBank* profile = VariableBank::sharedBank();
    session->setLevelUp(false);
    session->setScoreLevel(0);
    profile->setUseBossNum(0);
    resetRoundState();
    if (scoreLabel) scoreLabel->setString("0");
    clearBoardAndArrays(false);
    // In endless mode this label shows the highest score in place of a level number.
    if (levelLabel) levelLabel->setString(engine::formatText("%d", profile->getHighestScore()));

    // The starting difficulty has to be in the profile before HandEndlessBubble runs, because the
    // generator takes its parameters from there.
    profile->setDifficult(0);
    shotCount = 0;
    profile->setBubbleTypeColor(5);
    profile->setProbabilitySame(70);
    profile->setProbabilityNoBubble(50);
    profile->setProbabilityBubble(90);
    profile->setProbabilityEle(1);
    profile->setProbabilityWood(0);
    profile->setProbabilityAir(6);
    profile->setProbabilityCoin(3);

    // The new bubbles are placed relative to this ceiling, so it must be set before the start
    // board is generated.
    session->setPopStarPosY(1747);
    HandEndlessBubble();
    easePhase = 3;
    isShootButtonPulsing = false;
    shootButtonPulseTimer = 0;
    isShotTrailOn = false;
    GenFirstNextBubble();
}

// Where the ceiling will be once a running advance has finished. With the ceiling at 1000, a
// distance of 80 and 30 already moved, the remaining 50 is taken off and the result is 950.
float GamePlayLayer::restingCeilingY() const {
    const float ceiling = VariableCell::sharedBank()->getPopStarPosY();
    return isAdvancing ? ceiling - (advanceDistance - advanceMoved) : ceiling;
}

// Goes together with restingCeilingY: a save made during an advance describes the board as if the
// advance were complete, so the shots towards the next one start at 0.
int GamePlayLayer::shotsSinceAdvanceAtRest() const { return isAdvancing ? 0 : shotsSinceAdvance; }

// Fills in the path and bytes of the snapshot but writes nothing to disk; the caller commits them.
// A result of 0 tells the caller that there is no board worth saving.
int GamePlayLayer::saveCells(engine::FileReplacement& snapshot) {
    const bool endless = VariableCell::sharedBank()->getCurrentGameMode() == GameModeEndless;
    engine::RefPtr<engine::Dictionary> cells(engine::Dictionary::create());
    const float ceiling = restingCeilingY();
    // `onCells`: each bubble is stored at its cell's centre under the resting ceiling, not where
    // a ripple or the board's move has it this frame.
    const auto store = [&](BubbleSprite* (*grid)[kColumns], int rows, const char* prefix, int& counter, bool onCells) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                BubbleSprite* b = grid[r][c];
                // A bubble in any other state is left out and uses up no number. The keys stay
                // consecutive, which resetCells needs because it stops at the first missing one.
                if (!b || (b->getState() != BubbleStateIdle && b->getState() != BubbleStateBreath)) continue;
                engine::RefPtr<engine::Dictionary> plain = b->saveInfoToDictionary();
                if (onCells) {
                    const board::Point centre = board::cellCentre(r, c, ceiling);
                    plain->setObject(engine::String::createWithFormat("%f", centre.x), "positionX");
                    plain->setObject(engine::String::createWithFormat("%f", centre.y), "positionY");
                }
                cells->setObject(CommonFunction::encryptDictionary(plain.get()).get(),
                                 engine::formatText("%s%d", prefix, counter++));
            }
    };
    int stockCount = 0, boardCount = 0;
    // Waiting rows keep their sprites' own positions, since the ceiling used for the board does
    // not apply to them. AddNewBubble sets their height when they come in.
    if (!endless) store(stockRows, kStockRows, "bubblem_", stockCount, false);
    store(board, kBoardRows, "bubble_", boardCount, true);
    snapshot.path = engine::FileUtils::getInstance().getWritablePath() + (endless ? kEndlessSnapshot : kStageSnapshot);
    snapshot.bytes = engine::writePlist(cells.get());
    return stockCount + boardCount;
}

void GamePlayLayer::saveData() {
    VariableCell* session = VariableCell::sharedBank();
    VariableBank* profile = VariableBank::sharedBank();
    const bool endless = session->getCurrentGameMode() == GameModeEndless;
    if (session->getGameState() == GameStateLost) {
        // Left while the lost board drops: the game is over, its saved copy must not come back.
        dropSavedGame(endless);
        return;
    }
    if (session->getGameState() != GameStatePlaying) return;
    // The board snapshot and the profile's numbers of the game go into one commit: a resumed
    // game never pairs a score with another board.
    engine::FileReplacement snapshot;
    if (endless) {
        if (session->getScoreLevel() > profile->getHighestScore()) profile->setHighestScore(session->getScoreLevel());
        // An empty board keeps the previous saved game (and its board) as it is.
        if (saveCells(snapshot) == 0) {
            // The highest score may just have been raised, so the profile is written even though
            // no snapshot is.
            profile->saveInfoToFile();
            return;
        }
        profile->saveInfoWithSnapshot(snapshot, [&] {
            profile->setIsPlayingGame(true);
            profile->setEndlessScore(session->getScoreLevel());
            // The same value saveCells used for the bubble positions, so the ceiling and the
            // snapshot agree.
            profile->setPopStarPosY(restingCeilingY());
            profile->setUseBubbleNumNow(shotsSinceAdvanceAtRest());
            profile->setUseBubbleNum(shotsPerAdvance);
            profile->setShootedNum(shotCount);
        });
    } else if (session->getLevelUp()) {
        // A cleared board is a won level waiting for its dialog: the win is recorded now, as
        // the dialog would record it, so it counts even when the app never comes back; it is
        // no game to continue, and an older copy of this level's game is dropped.
        if (!clearRewardPaid)
            clearRewardPaid = WinLayer::recordWin(session->getLevel(), session->getScoreLevel(),
                                                  session->getTotalBubbleScore())
                                  .coinsAdded;
        dropSavedGame(false);
    } else {
        // A replay of an earlier level is not saved, and returning here leaves the saved game of
        // the highest level as it was.
        if (session->getLevel() != profile->getMaxLevel()) return;
        // An empty board is no game to continue: it is not kept, and an older copy of this
        // level's game is dropped.
        if (saveCells(snapshot) == 0) {
            dropSavedGame(false);
            return;
        }
        profile->saveInfoWithSnapshot(snapshot, [&] {
            profile->setLevelStageHandleRow(session->getLevelStageHandleRow());
            profile->setIsPlayingStage(profile->getMaxLevel());
            profile->setStageScore(session->getScoreLevel());
            profile->setPopStarPosYStage(restingCeilingY());
            // shotsPerAdvance is stored for endless games but not here, because restoreSavedGame
            // sets it to 8 for a stage.
            profile->setUseBubbleNumNowStage(shotsSinceAdvanceAtRest());
            profile->setShootedNumStage(shotCount);
        });
    }
}

// Clears the marker that a game can be continued; the snapshot file stays on disk. For a stage the
// marker goes just when it names the current level, so another level's saved game survives. The
// profile is written in either case.
void GamePlayLayer::dropSavedGame(bool endless) {
    VariableBank* profile = VariableBank::sharedBank();
    if (endless)
        profile->setIsPlayingGame(false);
    else if (profile->getIsPlayingStage() == VariableCell::sharedBank()->getLevel())
        profile->setIsPlayingStage(VariableBank::kNoSavedStage);
    profile->saveInfoToFile();
}

// Fills the grids from the snapshot of the current mode. The game mode and the ceiling must be set
// beforehand, and the cells should be empty, since an entry for an occupied cell is skipped.
void GamePlayLayer::resetCells() {
    const bool endless = VariableCell::sharedBank()->getCurrentGameMode() == GameModeEndless;
    const std::string path =
        engine::FileUtils::getInstance().getWritablePath() + (endless ? kEndlessSnapshot : kStageSnapshot);
    // A snapshot that cannot be read is kept aside and its backup (from the same save) used.
    const engine::RefPtr<engine::Dictionary> cells = SaveFileFallback::load(path, [](engine::Dictionary& stored) {
        return engine::RefPtr<engine::Dictionary>(&stored);
    });
    if (!cells) return;
    const auto restore = [&](const char* prefix, BubbleSprite* (*grid)[kColumns], int rows) {
        for (int k = 0; k < kMaxSavedBubbles; ++k) {
            const std::string key = engine::formatText("%s%d", prefix, k);
            const auto* stored = dynamic_cast<engine::Dictionary*>(cells->objectForKey(key));
            if (!cells->hasKey(key)) break;
            engine::RefPtr<engine::Dictionary> plain = CommonFunction::decryptDictionary(stored);
            const engine::String* rowText = plain->valueForKey("gridRow");
            const engine::String* colText = plain->valueForKey("gridCol");
            const int r = rowText ? rowText->intValue() : -1, c = colText ? colText->intValue() : -1;
            // The row is checked before lastColumn uses it, and a missing number has become -1 and
            // fails too. Bad entries are skipped one by one, so the rest of the board still comes
            // back.
            if (!rowText || !colText || r < 0 || r >= rows || c < 0 || c > lastColumn(r)) {
                engine::log("board snapshot: %s lies outside its grid; skipped", key.c_str());
                continue;
            }
            // When two entries name the same cell the first one stays. The test precedes the
            // creation of the sprite, so nothing has to be undone.
            if (grid[r][c]) {
                engine::log("board snapshot: %s names the occupied cell (%d, %d); skipped", key.c_str(), r, c);
                continue;
            }
            BubbleSprite* b = BubbleSprite::resetInfoFromDictionary(plain.get());
            if (!b) {
                engine::log("board snapshot: %s is not a bubble; skipped", key.c_str());
                continue;
            }
            if (bubbleBatch) bubbleBatch->addChild(b);
            grid[r][c] = b;
        }
    };
    if (!endless) restore("bubblem_", stockRows, kStockRows);
    restore("bubble_", board, kBoardRows);
    // Board bubbles sit on their cells under the restored ceiling, whatever position was saved.
    for (auto& row : board)
        for (BubbleSprite* b : row)
            if (b) b->HandlePosition();
}

// Resumes the game recorded in the profile. Numbers and ceiling come first, then the bubbles that
// are placed under that ceiling, and last the next bubble, whose kind depends on the restored
// board.
void GamePlayLayer::restoreSavedGame() {
    VariableCell* session = VariableCell::sharedBank();
    VariableBank* profile = VariableBank::sharedBank();
    const bool endless = session->getCurrentGameMode() == GameModeEndless;
    if (!endless) {
        session->setScoreLevel(profile->getStageScore());
        session->setPopStarPosY(profile->getPopStarPosYStage());
        session->setLevelUp(false);
        session->setLevelStageHandleRow(profile->getLevelStageHandleRow());
        restoreLevelTotals();
        if (ceilingLine) ceilingLine->setPosition(engine::Point(w / 2, session->getPopStarPosY() + 30));
        if (ceilingCover) ceilingCover->setPosition(engine::Point(0, session->getPopStarPosY() + 30));
        shotsPerAdvance = 8;
        shotsSinceAdvance = profile->getUseBubbleNumNowStage();
        shotCount = profile->getShootedNumStage();
    } else {
        session->setIsContinue(false);
        // A resumed endless game stops counting as a saved one; saveData sets the flag again when
        // it stores the board. The stage path leaves its marker in place.
        profile->setIsPlayingGame(false);
        session->setLevelUp(false);
        session->setScoreLevel(profile->getEndlessScore());
        session->setPopStarPosY(profile->getPopStarPosY());
        shotsPerAdvance = profile->getUseBubbleNum();
        shotsSinceAdvance = profile->getUseBubbleNumNow();
        shotCount = profile->getShootedNum();
    }
    // A damaged profile must not leave a board that can never advance.
    if (shotsPerAdvance < 1) shotsPerAdvance = 8;
    // Runs after the repair above because it compares with the repaired value: stored numbers 0
    // and 9 become 8 shots per advance and, as 9 exceeds 8, 0 shots taken.
    if (shotsSinceAdvance < 0 || shotsSinceAdvance > shotsPerAdvance) shotsSinceAdvance = 0;
    ShowUseBubbleNum();

    clearElectricArcs();
    isShotFlying = isAdvancing = isReloading = isDangerBlinking = false;
    winTimer = stateTimer = advanceDistance = 0;
    if (dangerLine) dangerLine->setVisible(false);
    nextKind = BubbleKindGreen;
    contacts.clear();
    landedBubble = nullptr;
    session->setCombo(-1);
    aimAngle = 1.5707964f;
    if (launcherArrow) {
        launcherArrow->setRotation(0);
        launcherArrow->setVisible(false);
    }
    // Play goes on at once, whereas a fresh start begins in the intro state.
    session->setGameState(GameStatePlaying);
    session->setIsPlayParticle(false);
    const int shownLevel = endless ? profile->getHighestScore()
                                   : board::levelInWorld(session->getLevel(), session->getCurrentScene());
    if (levelLabel) levelLabel->setString(engine::formatText("%d", shownLevel));
    if (scoreLabel) scoreLabel->setString(engine::formatText("%d", session->getScoreLevel()));
    easePhase = 3;
    isShotTrailOn = false;
    resetCells();
    GenFirstNextBubble();
}
