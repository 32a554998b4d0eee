#pragma once
// The launch steps of the game (generator, session language, profile) for a start that skips
// the splash: a program started straight in a game, and the game's tests. The splash's engine
// set-up that follows them is WPSplash::prepareEngine().
class GameStart {
public:
    // Seeds the random generator (with 0 unless a seed is given), stores the engine language
    // code in the session and loads the player profile from the writable directory.
    static void launch(int language, long seed = 0);
};
