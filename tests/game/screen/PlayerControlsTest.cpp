// Keys, gamepad buttons, the stick and the hovering pointer on the game screen: each reaches the
// game's own operation (aim, shot, swap, pause, props, Back) and nothing happens under a dialog.
#include <cmath>
#include <functional>
#include <string>

#include "Board/BoardGeometry.h"
#include "Board/BoardPath.h"
#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/BaseArrowSprite.h"
#include "Game/PlayerControls.h"
#include "GameHarness.h"

namespace gametest {
namespace {

using C = PlayerControl;

constexpr float kPi = 3.14159265f;

// The widest aims a touch reaches (the lowest aiming touches at the screen's edges).
float leftmostAim(const GamePlayLayer* g) { return board::aimAngleForTouch({0, board::kLowestAimY}, g->w); }
// A greater angle lies further right: holding AimRight raises aimAngle until it rests on this
// value, and AimLeft lowers it to the one above.
float rightmostAim(const GamePlayLayer* g) { return board::aimAngleForTouch({g->w, board::kLowestAimY}, g->w); }

// The browser's key and button names are first turned into the names that controlForKey and
// controlForButton take, so a change to a name on one side has to be made on the other too.
TEST(PlayerControlNames, KeysButtonsAndTheBrowsersNamesMapToTheirControls) {
    struct Case {
        const char* name;
        C control;
    };
    // The first entry spells out Case so that the list has an element type; the bare braces after
    // it convert to that type. The match is exact and case matters: "Left" aims while "left" gives
    // None, as do the unassigned "5" and the empty name.
    for (const Case& c : {Case{"Left", C::AimLeft}, {"A", C::AimLeft}, {"Right", C::AimRight}, {"D", C::AimRight},
                          {"Up", C::Fire}, {"Space", C::Fire}, {"Return", C::Fire}, {"Down", C::Swap}, {"Tab", C::Swap},
                          {"X", C::Swap}, {"P", C::Pause}, {"Escape", C::Back}, {"Backspace", C::Back},
                          {"AC Back", C::Back}, {"F1", C::Menu}, {"Menu", C::Menu}, {"1", C::Prop1}, {"2", C::Prop2},
                          {"3", C::Prop3}, {"4", C::Prop4}, {"5", C::None}, {"left", C::None}, {"", C::None}})
        EXPECT_EQ(controlForKey(c.name), c.control) << c.name;
    // Gamepad names are lower case, unlike key names, so "a" fires here while the key "A" aims
    // left.
    for (const Case& c : {Case{"a", C::Fire}, {"x", C::Swap}, {"b", C::Back}, {"start", C::Pause}, {"dpleft", C::AimLeft},
                          {"dpright", C::AimRight}, {"dpup", C::Fire}, {"dpdown", C::Swap}, {"y", C::None}, {"", C::None}})
        EXPECT_EQ(controlForButton(c.name), c.control) << c.name;
    struct BrowserKey {
        const char* key;
        const char* name;
    };
    // Letters come out in upper case whichever way the browser reports them, since controlForKey
    // knows only "A", not "a". A key with no use in the game gives the empty name, which the first
    // table maps to None.
    for (const BrowserKey& k : {BrowserKey{"ArrowLeft", "Left"}, {"ArrowRight", "Right"}, {"ArrowUp", "Up"},
                                {"ArrowDown", "Down"}, {" ", "Space"}, {"Enter", "Return"}, {"Escape", "Escape"},
                                {"a", "A"}, {"D", "D"}, {"p", "P"}, {"3", "3"}, {"ContextMenu", "Menu"}, {"Shift", ""},
                                {"é", ""}})
        EXPECT_EQ(keyNameFromBrowser(k.key), k.name) << k.key;
    // The number goes through both maps, so the check is on what the button does: 0 must act as
    // "a" does above, 9 as "start" and 14 as "dpleft".
    EXPECT_EQ(controlForButton(buttonNameFromBrowser(0)), C::Fire);
    EXPECT_EQ(controlForButton(buttonNameFromBrowser(1)), C::Back);
    EXPECT_EQ(controlForButton(buttonNameFromBrowser(2)), C::Swap);
    EXPECT_EQ(controlForButton(buttonNameFromBrowser(9)), C::Pause);
    EXPECT_EQ(controlForButton(buttonNameFromBrowser(14)), C::AimLeft);
    EXPECT_EQ(buttonNameFromBrowser(3), "");
}

// Fixture with its own PlayerControls, driven by hand through press, step and release. sceneChild
// is made public because the predicates in a case table call it through a Controls reference,
// which protected access would refuse.
class Controls : public GameTest {
public:
    using GameTest::sceneChild;

protected:
    // The props are added before the level starts, three of each, so that Prop1 to Prop4 have
    // something to use. On return the intro is over and the board is idle, so a press acts on a
    // game in play. Callers check the result for null.
    GamePlayLayer* readyGame() {
        writeLevel(1, 1, {"RRRRRRRRRR", "BBBBBBBBB"});
        VariableBank* profile = VariableBank::sharedBank();
        profile->addBaidaNum(3);
        profile->addLineNum(3);
        profile->addBombNum(3);
        profile->addInvincibleNum(3);
        GamePlayLayer* g = startLevel(1);
        playUntilPlaying();
        playUntilIdle();
        return g;
    }
    // Presses, holds for `frames` frames (stepping the controls as the program does), releases.
    void hold(C control, int frames) {
        // The press acts by itself, before any frame: with `frames` at 0 the loop is skipped and
        // what remains is a tap.
        controls.press(control);
        for (int i = 0; i < frames; ++i) {
            controls.step(1.f / 60);
            step();
        }
        controls.release(control);
    }
    PlayerControls controls;
};

// The steps build on each other: the tap gives the start for the held key, the held keys run to
// both ends of the range, and the angle left by the two opposed keys is the base for the stick.
TEST_F(Controls, HeldAimKeysTurnSmoothlyFasterTheLongerAndStopAtTheTouchesReach) {
    GamePlayLayer* g = readyGame();
    ASSERT_NE(g, nullptr);
    const float start = g->aimAngle;
    hold(C::AimRight, 0);
    EXPECT_NEAR(g->aimAngle - start, PlayerControls::kTapTurn, 1e-5) << "a press alone turns a little";
    const float afterTap = g->aimAngle;
    controls.press(C::AimRight);
    // Read after the press, so the turn made by the press itself is not counted in the first
    // frame's turn.
    float previous = g->aimAngle, firstTurn = 0, lastTurn = 0;
    for (int frame = 0; frame < 30; ++frame) {
        controls.step(1.f / 60);
        const float turn = g->aimAngle - previous;
        EXPECT_GT(turn, 0) << frame;
        EXPECT_LT(turn, 0.05f) << frame; // smooth: small steps
        if (frame == 0) firstTurn = turn;
        lastTurn = turn;
        previous = g->aimAngle;
    }
    EXPECT_GT(lastTurn, firstTurn * 1.2f) << "held longer, it turns faster";
    // The aim is in radians and the arrow's rotation in degrees, with an aim of pi/2 as rotation
    // zero; 57.29578 is 180 / pi. An aim of 1.0 gives (1.0 - 1.5708) * 57.29578, about -32.7.
    EXPECT_NEAR(g->launcherArrow->getRotation(), (g->aimAngle - kPi / 2) * 57.29578f, 0.01);
    controls.release(C::AimRight);
    // The turn must end with the release: the step that follows may not move the aim any further,
    // however fast it was turning.
    const float released = g->aimAngle;
    controls.step(1.f / 60);
    EXPECT_FLOAT_EQ(g->aimAngle, released);
    EXPECT_GT(released, afterTap);

    // 600 frames are ten seconds, long enough to cross the whole range, so the aim must stop on
    // the limit itself and not near it.
    hold(C::AimRight, 600);
    EXPECT_FLOAT_EQ(g->aimAngle, rightmostAim(g));
    hold(C::AimLeft, 600);
    EXPECT_FLOAT_EQ(g->aimAngle, leftmostAim(g));
    // Both held: neither wins.
    controls.press(C::AimLeft);
    controls.press(C::AimRight);
    // Read after both presses, because a press can turn the aim by itself; only the frames that
    // follow must leave it alone.
    const float both = g->aimAngle;
    // Holding None lets ten frames pass while the two aim keys stay down.
    hold(C::None, 10);
    EXPECT_FLOAT_EQ(g->aimAngle, both);
    controls.releaseAll();
    // The stick: its rest turns nothing, a tilt turns toward it.
    controls.setStick(0.2f);
    controls.step(0.5f);
    EXPECT_FLOAT_EQ(g->aimAngle, both);
    controls.setStick(1);
    controls.step(0.5f);
    // A full tilt turns at full speed from the start, without the slow beginning of a held key:
    // half a second gives kFullSpeed * 0.5. The aim was left near the left end, so there is room
    // for this turn to the right.
    EXPECT_NEAR(g->aimAngle, both + PlayerControls::kFullSpeed * 0.5f, 1e-4);
}

// Each control reaches its operation on a game in play.
TEST_F(Controls, EachControlDoesWhatItsButtonDoes) {
    struct Case {
        const char* name;
        C control;
        float wait; // seconds of play before the check
        // `next`: the kind waiting beside the launcher before the press.
        std::function<bool(Controls&, GamePlayLayer*, int next)> done;
    };
    // The launcher can be empty while a bubble is being loaded, so the pointer is tested before
    // its kind.
    auto loaded = [](BubbleKind kind) {
        return [kind](Controls&, GamePlayLayer* g, int) { return g->currentBubble && g->currentBubble->getKind() == kind; };
    };
    auto dialog = [](int tag) { return [tag](Controls& t, GamePlayLayer*, int) { return t.sceneChild(tag) != nullptr; }; };
    // A wait of 0 checks the effect right after the press. Fire needs that, since its shot would
    // land during a longer wait; the swap, the dialogs and the loaded props get time to arrive.
    const Case cases[] = {
        {"fire", C::Fire, 0, [](Controls&, GamePlayLayer* g, int) { return g->isShotFlying && g->shotBubble; }},
        {"swap", C::Swap, 1,
         [](Controls&, GamePlayLayer* g, int next) { return g->currentBubble && g->currentBubble->getKind() == next; }},
        {"pause", C::Pause, 0.3f, dialog(SceneTags::kTagPauseLayer)},
        {"back", C::Back, 0.3f, dialog(SceneTags::kTagPauseLayer)},
        {"wildcard", C::Prop1, 1, loaded(BubbleKindBaida)},
        {"aim line", C::Prop2, 0, [](Controls&, GamePlayLayer*, int) { return VariableCell::sharedBank()->getIsEnableAimLine(); }},
        {"bomb", C::Prop3, 1, loaded(BubbleKindBomb)},
        {"piercing shot", C::Prop4, 1, loaded(BubbleKindInvincible)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a new game, so a dialog or a loaded prop of the previous case cannot
        // satisfy this one.
        GamePlayLayer* g = readyGame();
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(stepUntil([&] { return g->nextBubble != nullptr; }, 2));
        // Kept as a number before the press, because the swap moves this bubble into the launcher.
        const int next = g->nextBubble->getKind();
        loadLauncher(next == BubbleKindRed ? BubbleKindBlue : BubbleKindRed); // a swap shows
        // The condition must not hold before the press, or the check after it would prove nothing.
        // The -1 stands for no kind, so the swap case cannot match yet.
        EXPECT_FALSE(c.done(*this, g, -1));
        controls.press(c.control);
        controls.release(c.control);
        if (c.wait > 0) advance(c.wait);
        EXPECT_TRUE(c.done(*this, g, next));
    }
}

TEST_F(Controls, NothingReachesTheGameUnderADialogButBack) {
    GamePlayLayer* g = readyGame();
    ASSERT_NE(g, nullptr);
    controls.press(C::Pause);
    ASSERT_NE(sceneChild(SceneTags::kTagPauseLayer), nullptr);
    const float angle = g->aimAngle;
    const int current = g->currentBubble->getKind();
    for (C control : {C::AimLeft, C::Fire, C::Swap, C::Prop1, C::Prop2, C::Prop3, C::Prop4}) {
        // Twenty frames would turn the aim visibly if a held key got through, and the hover point
        // is one that does aim on an open board.
        hold(control, 20);
        controls.hover({100, 500});
    }
    // A shot or a prop that was only delayed by the dialog would show within this second.
    advance(1);
    EXPECT_FLOAT_EQ(g->aimAngle, angle);
    EXPECT_FALSE(g->isShotFlying);
    EXPECT_EQ(g->currentBubble->getKind(), current);
    EXPECT_FALSE(VariableCell::sharedBank()->getIsEnableAimLine());
    controls.press(C::Back); // closes the pause dialog, as the Back key does
    advance(0.5f);
    EXPECT_EQ(sceneChild(SceneTags::kTagPauseLayer), nullptr);
}

TEST_F(Controls, HoverAimsWithoutFiringWherePressingWouldAim) {
    GamePlayLayer* g = readyGame();
    ASSERT_NE(g, nullptr);
    struct Case {
        engine::Point at;
        bool aims;
    };
    // The third point lies too low to aim, so hovering there must keep the angle as it was.
    for (const Case& c : {Case{{100, 500}, true}, Case{{600, 300}, true}, Case{{320, 100}, false}}) {
        // A known angle before each hover shows whether the hover changed it.
        g->aimAngle = 1.0f;
        controls.hover(c.at);
        if (c.aims) EXPECT_NEAR(g->aimAngle, board::aimAngleForTouch({c.at.x, c.at.y}, g->w), 1e-5);
        else EXPECT_FLOAT_EQ(g->aimAngle, 1.0f);
        // Time for a shot to start, had the hover been taken for a touch; the bubble must still be
        // in the launcher.
        advance(0.5f);
        EXPECT_FALSE(g->isShotFlying);
        EXPECT_NE(g->currentBubble, nullptr);
    }
}

} // namespace
} // namespace gametest
