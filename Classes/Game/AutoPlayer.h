#pragma once
// The autoplay bot: plays the running game screen through the touches a player makes. Before
// each shot it reads the board into the board model, lets the model's bot choose the direction
// (and whether to swap first), then aims, lifts the finger and watches the shot. It stops when
// the round is over or after a frame limit, and reports the round as one line of JSON.
//
// A soak run plays game after game in one process and checks the game's soundness after every
// frame: one bubble per cell, every board bubble hanging from the ceiling (bubbles cut loose
// during a shot's flight may wait for its end, never longer than a flight lasts), the arrays'
// bubbles on the screen, a score that never goes negative, no shot flying into bubbles while the
// board moves; and between games that every node a game made is gone again.
#include <cstddef>
#include <string>
#include <vector>

#include "Board/BoardBot.h"

class GamePlayLayer;

class AutoPlayer {
public:
    struct Result {
        int level = 0;       // stage level, 0 for endless
        bool endless = false;
        bool won = false;
        int shots = 0;
        int score = 0;
        int stars = 0;       // 1-3 for a won stage level, else 0
        int propsUsed = 0;
        long frames = 0;
        long seed = 0;       // the random generator's seed at the start of the game
        int bosses = 0;      // boss bubbles that came onto the board
        bool finished = false;
        std::string failure; // a broken rule seen by the soak checks; empty when none
    };

    // Longer than any shot flies: at the lowest aim (80 points up, 320 to the side of the
    // launcher: 14 degrees) a shot climbs at 230 to 315 points a second, and from the launcher to
    // past the top of the screen (914 points) takes under four seconds. Five are allowed.
    static constexpr int kLongestFlightFrames = 300;

    explicit AutoPlayer(long frameLimit, long seed = 0) : frameLimit_(frameLimit) { result_.seed = seed; }

    // Called before every frame: watches the game and, when the launcher is ready, plays. False
    // once the round is over (won, lost, out of frames, or a soundness check failed).
    bool beforeFrame();
    // Checks the game after a frame (the soak's rules); false, with result().failure set, when
    // one is broken.
    bool checkSoundness();
    const Result& result() const { return result_; }
    // Records a broken rule found outside the game's frames (the leak check between games).
    void reportFailure(const std::string& failure) { result_.failure = failure; }
    // {"level", "endless", "won", "shots", "score", "stars", "propsUsed", "frames", "seed", "bosses"}
    // (and "failure").
    std::string resultJson() const;

    // The broken rule when a shot flies while the board moves and its centre is nearer to a
    // board bubble's than two touching bubbles' (54) less one frame of its travel (`frameSeconds`
    // at its speed); empty otherwise. A piercing shot and the bubbles a shot passes through
    // (coin, air) are not obstacles.
    static std::string shotNearMovingBoard(const GamePlayLayer& g, float frameSeconds);

    // The round the screen shows, as the bot plans with it: the board with its bubbles'
    // centres, the two launcher bubbles (a swap only when `canSwap` and the loaded bubble is no
    // prop's), the ceiling, the top, the rows near the danger line, the board's advance (shots
    // per advance, the first one's explanation), the score, the combo and the shots since the
    // board last moved down.
    static board::Round roundOf(GamePlayLayer& g, bool canSwap);
    // True when the launcher can fire: playing, a bubble loaded, no shot, reload, advance or
    // boss bubble under way.
    static bool launcherReady(const GamePlayLayer& g);

    // The engine's live nodes and reference-counted objects now. The soak reads them between
    // games, with no game scene left and the autorelease pool drained.
    struct LiveObjects {
        std::size_t nodes = 0;
        std::size_t objects = 0;
    };
    static LiveObjects liveObjects();
    // The broken rule when more nodes are alive after a game than before it; empty otherwise.
    static std::string leakedSince(const LiveObjects& before, const LiveObjects& after);

private:
    enum class Phase { Waiting, Swapped, Fired };
    void finish(bool won);
    void countBosses(const GamePlayLayer& g);

    long frameLimit_;
    Phase phase_ = Phase::Waiting;
    int waitFrames_ = 0;
    bool started_ = false;
    Result result_;
    int looseFrames_ = 0;                    // frames in a row with bubbles hanging from nothing
    std::vector<const void*> bossesOnBoard_; // the boss bubbles on the board after the last frame
    board::Round swapView_;     // what the bot saw when it chose to swap
    board::BotChoice swapChoice_; // and the shot it chose for the waiting bubble
};
