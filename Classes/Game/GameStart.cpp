/*
 * Runs the same seed, language and profile steps as GameApplication's launch, without opening a
 * scene.
 */
#include "Game/GameStart.h"

#include <cstdlib>

#include "Common/VariableBank.h"
#include "Common/VariableCell.h"

void GameStart::launch(int language) {
    srand48(0);
    VariableCell::sharedBank()->setCurrentLanguage(language);
    VariableBank::sharedBank()->resetInfoFromFile();
}
