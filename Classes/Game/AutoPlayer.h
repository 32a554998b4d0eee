#pragma once
// The autoplay bot: plays the running game screen through the touches a player makes. Before
// each shot it reads the board into the board model, lets the model's bot choose the direction
// (and whether to swap first), then aims, lifts the finger and watches the shot. It stops when
// the round is over or after a frame limit, and reports the round as one line of JSON.
//
// A soak run plays game after game in one process and checks the game's soundness after every
// frame: one bubble per cell, every resting board bubble hanging from the ceiling, the arrays'
// bubbles on the screen, a score that never goes negative, no shot flying into bubbles while the
// board moves; and between games that every node a game made is gone again.
#include <cstddef>
#include <string>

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
        bool finished = false;
        std::string failure; // a broken rule seen by the soak checks; empty when none
    };

    explicit AutoPlayer(long frameLimit) : frameLimit_(frameLimit) {}

    // Called before every frame: watches the game and, when the launcher is ready, plays. False
    // once the round is over (won, lost, out of frames, or a soundness check failed).
    bool beforeFrame();
    // Checks the game after a frame (the soak's rules); false, with result().failure set, when
    // one is broken.
    bool checkSoundness();
    const Result& result() const { return result_; }
    // Records a broken rule found outside the game's frames (the leak check between games).
    void reportFailure(const std::string& failure) { result_.failure = failure; }
    // {"level", "won", "shots", "score", "stars", "propsUsed", "frames"} (and "endless", "failure").
    std::string resultJson() const;

    // The broken rule when a shot flies while the board moves and its centre is nearer to a
    // board bubble's than two touching bubbles' (54) less one frame of its travel (`frameSeconds`
    // at its speed); empty otherwise. A piercing shot and the bubbles a shot passes through
    // (coin, air) are not obstacles.
    static std::string shotNearMovingBoard(const GamePlayLayer& g, float frameSeconds);

    // The game screen of the running scene, or null.
    static GamePlayLayer* runningGame();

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

    long frameLimit_;
    Phase phase_ = Phase::Waiting;
    int waitFrames_ = 0;
    bool started_ = false;
    Result result_;
    board::BotView swapView_;     // what the bot saw when it chose to swap
    board::BotChoice swapChoice_; // and the shot it chose for the waiting bubble
};
