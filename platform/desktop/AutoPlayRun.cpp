#include "AutoPlayRun.h"

#include <cstdlib>

#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "GameStateDump.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"

namespace desktop {
namespace {

// Ten minutes of play, when --frames does not say otherwise: no level needs that long.
constexpr long kDefaultFrameLimit = 60L * 60 * 10;

} // namespace

AutoPlayRun::AutoPlayRun(const Options& options)
    : options_(options), frameLimit_(options.frames > 0 ? options.frames : kDefaultFrameLimit),
      endlessFrameLimit_(options.endlessFrames > 0 ? options.endlessFrames : frameLimit_),
      nextLevel_(options.level > 0 ? options.level : 1) {
    if (!options_.report.empty()) {
        // Appending to a device or a pipe is refused like every other output that is no file.
        if (!engine::isNonRegularFile(options_.report)) out_ = std::fopen(options_.report.c_str(), "a");
        if (!out_) {
            std::fprintf(stderr, "bubble: cannot write the report %s\n", options_.report.c_str());
            outputOk_ = false;
        }
    }
}

AutoPlayRun::~AutoPlayRun() {
    if (out_) std::fclose(out_);
}

void AutoPlayRun::attach(LoopSettings& loop) {
    loop.frames = 0;
    loop.beforeFrame = [this] { return beforeFrame(); };
    loop.afterFrame = [this] { return afterFrame(); };
    bot_ = newBot(options_.endless, options_.seed);
    // A single game is the one already running; a soak starts its first game itself.
    if (options_.level > 0 && options_.soak == 0) nextLevel_ = options_.level % 400 + 1;
    // The bot has seen the first-advance explanation.
    VariableBank::sharedBank()->setIsFstMovedown(false);
}

std::unique_ptr<AutoPlayer> AutoPlayRun::newBot(bool endless, long seed) const {
    return std::make_unique<AutoPlayer>(endless ? endlessFrameLimit_ : frameLimit_, seed);
}

void AutoPlayRun::emit() {
    const std::string line = bot_->resultJson() + "\n";
    std::FILE* to = out_ ? out_ : stdout;
    if (std::fputs(line.c_str(), to) < 0 || std::fflush(to) != 0) outputOk_ = false;
}

void AutoPlayRun::saveGame() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    auto* game = running ? dynamic_cast<GamePlayLayer*>(running->getChildByTag(SceneTags::kTagGamePlayLayer)) : nullptr;
    if (!game || VariableCell::sharedBank()->getGameState() != GameStatePlaying) return;
    engine::FileReplacement snapshot;
    const int bubbles = game->saveCells(snapshot);
    if (bubbles > 0) {
        // The board's fingerprint: FNV-1a 64 of the snapshot file's bytes.
        unsigned long long board = 14695981039346656037ull;
        for (unsigned char byte : snapshot.bytes) board = (board ^ byte) * 1099511628211ull;
        char line[160];
        std::snprintf(line, sizeof line, "{\"save\": %ld, \"score\": %d, \"bubbles\": %d, \"board\": \"%016llx\"}\n",
                      frame_, VariableCell::sharedBank()->getScoreLevel(), bubbles, board);
        std::FILE* to = out_ ? out_ : stdout;
        if (std::fputs(line, to) < 0 || std::fflush(to) != 0) outputOk_ = false;
    }
    game->saveData();
}

void AutoPlayRun::startNextGame() {
    // Every game starts from its own seed, so that `--soak 1` with that seed plays it again.
    const long seed = options_.seed + games_;
    srand48(seed);
    VariableCell* session = VariableCell::sharedBank();
    if (games_ == 0 ? options_.endless : games_ % 5 == 4) {
        session->setCurrentGameMode(GameModeEndless);
    } else {
        session->chooseStageLevel(nextLevel_);
        nextLevel_ = nextLevel_ % 400 + 1;
    }
    session->setIsContinue(false);
    VariableBank::sharedBank()->setIsFstMovedown(false);
    engine::Scene* scene = GamePlayLayer::scene();
    if (!scene) {
        failed_ = true;
        std::fprintf(stderr, "bubble: soak: the next game could not be set up\n");
        return;
    }
    awaited_ = scene;
    engine::Director::getInstance()->replaceScene(scene);
    bot_ = newBot(session->getCurrentGameMode() == GameModeEndless, seed);
}

void AutoPlayRun::leaveGame() {
    between_ = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(between_);
}

bool AutoPlayRun::beforeFrame() {
    ++frame_;
    if (!bot_ || failed_) return false;
    if (options_.soak > 0 && frame_ == 1) {
        // The first game is started like every other, after a count of the nodes without one.
        leaveGame();
        return true;
    }
    if (between_) {
        // The game's scene left in the frame that started the empty one, and the autorelease
        // pool was drained at that frame's end.
        if (engine::Director::getInstance()->getRunningScene() != between_) return true;
        between_ = nullptr;
        const AutoPlayer::LiveObjects now = AutoPlayer::liveObjects();
        if (games_ > 0) {
            // The game's line waits for this check, so that a leak shows in it.
            const std::string leak = AutoPlayer::leakedSince(before_, now);
            if (!leak.empty()) bot_->reportFailure(leak);
            emit();
            if (!leak.empty()) {
                fail(bot_->result(), leak);
                return false;
            }
        }
        before_ = now;
        if (options_.soak <= games_) return false;
        startNextGame();
        return !failed_;
    }
    if (awaited_) {
        // The replaced scene leaves at the end of this frame; the bot waits for the new one.
        if (engine::Director::getInstance()->getRunningScene() != awaited_) return true;
        awaited_ = nullptr;
    }
    if (bot_->beforeFrame()) return true;
    ++games_;
    if (options_.soak > 0) {
        leaveGame();
        return true;
    }
    emit();
    return false;
}

void AutoPlayRun::fail(const AutoPlayer::Result& r, const std::string& failure) {
    failed_ = true;
    const std::string dump = (options_.report.empty() ? std::string("soak") : options_.report) + ".failure.json";
    std::fprintf(stderr, "bubble: soak: frame %ld of the run (%ld of the game), %s: %s; state in %s\n", frame_, r.frames,
                 r.endless ? "endless" : ("level " + std::to_string(r.level)).c_str(), failure.c_str(), dump.c_str());
    writeGameState(dump);
}

bool AutoPlayRun::afterFrame() {
    if (options_.saveEvery > 0 && frame_ % options_.saveEvery == 0) saveGame();
    if (options_.soak == 0 || !bot_ || awaited_ || between_ || frame_ == 1 || bot_->checkSoundness()) return true;
    fail(bot_->result(), bot_->result().failure);
    emit();
    return false;
}

} // namespace desktop
