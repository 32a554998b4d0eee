/*
 * Puts the process-wide banks into a known state before each test, then lets the test show a
 * screen, open a dialog on it and check what reached the disk. A screen must be running first:
 * without one, open and child give null.
 */
#include "DialogHarness.h"

#include <cstdlib>

#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "Layers/MainMenu.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

namespace dialogtest {

void DialogTest::SetUp() {
    MenuTest::SetUp();
    // A fixed seed makes the drand48 family give the same sequence in every test.
    srand48(0);
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("bubbles.plist");
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("game.plist");
    VariableBank* bank = VariableBank::sharedBank();
    bank->setSpinTimes(0);
    bank->setDateSaved("");
    bank->setDateSavedNum(0);
    bank->setDateToday("");
    bank->setDateClaimed("");
    // A new VariableBank holds 3 of each item; from 0, a later count is just what the test added.
    bank->setBaidaNum(0);
    bank->setLineNum(0);
    bank->setBombNum(0);
    bank->setInvincibleNum(0);
    bank->setMusicVolume(100);
    bank->setEffectVolume(100);
    bank->setIsUseShootButtonByDefault(false);
    bank->setIsFstMovedown(true);
    VariableCell::sharedBank()->setIsEnableAimLine(false);
    VariableCell::sharedBank()->setIsUseShootButton(false);
}

engine::Node* DialogTest::showMenu() {
    show(MainMenu::scene());
    return child(11);
}

GamePlayLayer* DialogTest::showGame() {
    show(GamePlayLayer::scene());
    // Null when no child has tag 1 or it is of another type.
    return dynamic_cast<GamePlayLayer*>(child(1));
}

engine::Node* DialogTest::open(engine::Node* dialog, int z, int tag) {
    if (!dialog || !running()) return nullptr;
    running()->addChild(dialog, z, tag);
    step();
    return dialog;
}

engine::Node* DialogTest::child(int tag) const { return running() ? running()->getChildByTag(tag) : nullptr; }

std::unique_ptr<VariableBank> DialogTest::saved() const {
    // A separate bank leaves the shared one's unsaved values alone. Fields missing from the files
    // keep their creation defaults, such as 1000 coins.
    auto bank = std::make_unique<VariableBank>();
    bank->resetInfoFromFile();
    return bank;
}

}  // namespace dialogtest
