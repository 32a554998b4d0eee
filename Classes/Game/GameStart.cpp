/*
 * Seeds the generator before the profile loads, so later drand48 draws follow the given seed.
 */
#include "Game/GameStart.h"

#include <cstdlib>

#include "Common/VariableBank.h"
#include "Common/VariableCell.h"

void GameStart::launch(int language, long seed) {
    srand48(seed);
    VariableCell::sharedBank()->setCurrentLanguage(language);
    VariableBank::sharedBank()->resetInfoFromFile();
}
