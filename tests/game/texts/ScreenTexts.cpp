#include "ScreenTexts.h"

namespace texttest {

const std::vector<FontUse>& languageFontUses() {
    static const std::vector<FontUse> uses = {
        // continue dialog, shoot-button and colour-blind switches, no-coins dialog, rating prompt,
        // locked world, quit question, what the props do, the wheel's prize, an address that
        // could not be opened
        {"FontName",
         {"NewGameConfirm", "UseShootButton", "UseShootButtonDes", "ColourBlindBubbles", "NoCoin", "RatingMessagePop",
          "WorldLocked", "QuitQuestion", "PropSpecialDes", "PropLineDes", "PropBombDes", "PropInvincibleDes", "PrizeCoins",
          "PrizeProp", "PrizeNothing", "PropSpecial", "PropLine", "PropBomb", "LinkNotOpened", "LinkCopied"},
         {"market://details?id=com.vantor.bubble", "support@vantor.example", "https://A.b/~x_y-z#1&q=[2];"}},
        // world selection: the "progress" caption; the props' names in the store
        {"FontName2", {"FinishPercent", "PropSpecial", "PropLine", "PropBomb", "PropInvincible"}, {}},
        // world selection: world titles, completion "%d%s" and three-star count
        {"FontName3", {"BlueWhirlpool", "PurpleStorm", "GreenRock", "GoldenSands", "MagicSky"}, {"100%", "0", "240"}},
        // daily bonus tags; day 7 is a format with the streak
        {"FontNameBonus",
         {"BonusGetDay1", "BonusGetDay2", "BonusGetDay3", "BonusGetDay4", "BonusGetDay5", "BonusGetDay6", "BonusGetDay7",
          "BonusGetted", "BonusMissed"},
         {}},
        // won and lost dialogs: titles, scores, coins, completion
        {"FontNameBtn", {"Score", "BestScore", "Coins", "FinishPercent"}, {"1234567890", "98%"}},
        // dialog buttons
        {"FontNameBtn1",
         {"NewGame", "ContinueGame", "GetFree", "BuyNow", "Ratingyes", "Ratingyes1", "Ratingno1", "Quit", "QuitStay"},
         {}},
    };
    return uses;
}

const std::vector<NumberFontUse>& numberFontUses() {
    static const std::vector<NumberFontUse> uses = {
        {"en_number2.fnt", {"x1234567890"}}, // coin and prop counters
        {"score.fnt", {"1234567890"}},       // best score of a level
        {"numberSpin.fnt", {"x1234567890", "+500", "1/2", "50%"}}, // wheel prizes
    };
    return uses;
}

std::vector<std::string> everyScreenKey() {
    std::vector<std::string> keys;
    for (const FontUse& use : languageFontUses()) {
        keys.push_back(use.fontKey);
        keys.insert(keys.end(), use.textKeys.begin(), use.textKeys.end());
    }
    return keys;
}

const std::vector<std::string>& windowTextKeys() {
    static const std::vector<std::string> keys = {"WindowTitle"};
    return keys;
}

const std::vector<Language>& languages() {
    static const std::vector<Language> all = {
        {0, "Localized_en", "Quicksand", "Comfortaa"},
        {1, "Localized_zh", "Noto Sans CJK SC", "Noto Sans CJK SC"},
        {9, "Localized_jp", "Noto Sans CJK JP", "Noto Sans CJK JP"}};
    return all;
}

} // namespace texttest
