#pragma once
// The dialogs' test harness: the menus' harness (headless engine, real touch dispatcher,
// recording bridge, captured log) with the two sheets the game keeps loaded for the whole run,
// a profile reset to a first launch for every field the dialogs read, the real main menu or
// game screen beneath, and a second profile read back from the saved files.
#include <memory>
#include <string>

#include "Common/VariableBank.h"
#include "MenuHarness.h"
#include "engine/Node.h"

class GamePlayLayer;

namespace dialogtest {

class DialogTest : public menutest::MenuTest {
protected:
    void SetUp() override;

    // The real main menu, running; its layer.
    engine::Node* showMenu();
    // The real game screen (stage level 1), running and stepped into play; its layer.
    GamePlayLayer* showGame();
    // Adds `dialog` to the running scene with z and tag and steps one frame so it enters.
    engine::Node* open(engine::Node* dialog, int z, int tag);
    // The running scene's child with the tag, or null.
    engine::Node* child(int tag) const;
    // The profile as saved: a second profile read from the writable directory's files.
    std::unique_ptr<VariableBank> saved() const;
    // Taps the world point through the dispatcher.
    void tapAt(engine::Point p) { tap(p.x, p.y); }
};

}  // namespace dialogtest
