#pragma once
// `--autoplay` and `--soak N`: the bot plays the game in the frame loop; its results are written
// as JSON lines, and a soak run checks the game after every frame and stops at the first broken
// rule with the frame, the level and a state dump. Between two games of a soak an empty scene
// runs for a frame, and the engine's live nodes must be back at their level before the game.
// With --save-every the game in play is saved every N frames, each save announced on the
// report before it is made (the kill test matches the files against these lines).
#include <cstdio>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "FrameLoop.h"
#include "Game/AutoPlayer.h"

namespace engine {
class Scene;
}

namespace desktop {

class AutoPlayRun {
public:
    explicit AutoPlayRun(const Options& options);
    ~AutoPlayRun();
    AutoPlayRun(const AutoPlayRun&) = delete;
    AutoPlayRun& operator=(const AutoPlayRun&) = delete;

    // Hooks the bot into the loop (the loop then runs until the bot is done).
    void attach(LoopSettings& loop);
    // 0 when every game ran to its end without a broken rule (won or not), else 1.
    int status() const { return failed_ || !outputOk_ ? 1 : 0; }

private:
    bool beforeFrame();
    bool afterFrame();
    void emit();
    // --save-every: announces the save of the game in play on the report, then saves it.
    void saveGame();
    void startNextGame();
    // Runs an empty scene; once it is running the games' nodes can be counted.
    void leaveGame();
    // Reports a broken rule (frame, level, state dump) and stops the run.
    void fail(const AutoPlayer::Result& r, const std::string& failure);

    Options options_;
    long frameLimit_;
    long endlessFrameLimit_;
    // A bot for the game that starts now (endless or a stage level) from the generator's seed.
    std::unique_ptr<AutoPlayer> newBot(bool endless, long seed) const;
    std::unique_ptr<AutoPlayer> bot_;
    engine::Scene* awaited_ = nullptr; // the scene the current bot plays; null for the first
    engine::Scene* between_ = nullptr; // the empty scene a soak runs between games
    AutoPlayer::LiveObjects before_;   // read before the game now played
    long games_ = 0;
    long frame_ = 0;
    int nextLevel_ = 1;
    bool failed_ = false;
    bool outputOk_ = true;
    std::FILE* out_ = nullptr;
};

} // namespace desktop
