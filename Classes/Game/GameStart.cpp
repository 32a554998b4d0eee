#include "Game/GameStart.h"

#include <cstdlib>

#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "WPSplash.h"

void GameStart::launch(int language) {
    srand48(0);
    VariableCell::sharedBank()->setCurrentLanguage(language);
    VariableBank::sharedBank()->resetInfoFromFile();
}

void GameStart::prepareEngine() { WPSplash::prepareEngine(); }
