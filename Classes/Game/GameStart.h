#pragma once
// What runs before the first scene of the game: the launch steps (generator, session language,
// profile) and the engine set-up the splash does for every later screen (search paths, the two
// shared sheets, the volumes). A program that starts straight in a game runs both, and none
// of the splash's own profile changes.
class GameStart {
public:
    // Seeds the random generator with 0, stores the engine language code in the session and
    // loads the player profile from the writable directory.
    static void launch(int language);
    // Asset search paths in front of the existing ones, the sheets "bubbles.plist" and
    // "game.plist", and the effect and music volumes from the profile's sliders.
    static void prepareEngine();
};
