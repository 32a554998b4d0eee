// The letters of the level files and the kinds they make.
#include <gtest/gtest.h>

#include <string>

#include "Board/BubbleKind.h"

namespace {

// Checks the mapping between level letters and bubble kinds in both directions and pins the number
// of each kind. The table is walked first and its letters are collected; the byte loop then uses
// that collection to find the characters that must make no bubble, and the kinds without a letter
// are checked last.
TEST(BubbleKindLetters, EveryLetterMakesItsKindAndNothingElseMakesABubble) {
    struct Case {
        char letter;
        BubbleKind kind;
        int value;
    };
    const Case table[] = {
        {'Y', BubbleKindYellow, 0}, {'R', BubbleKindRed, 1},       {'B', BubbleKindBlue, 2},   {'G', BubbleKindGreen, 3},
        {'P', BubbleKindPurple, 4}, {'D', BubbleKindBlack, 5},     {'Z', BubbleKindWhite, 6},  {'O', BubbleKindOrange, 7},
        {'X', BubbleKindCyan, 8},   {'E', BubbleKindElectric, 9},  {'A', BubbleKindBaida, 10}, {'W', BubbleKindWood, 11},
        {'I', BubbleKindCoin, 12},  {'C', BubbleKindAir, 14},      {'M', BubbleKindBoss1, 15}, {'K', BubbleKindBoss2, 16},
    };
    std::string letters;
    for (const Case& c : table) {
        EXPECT_EQ(bubbleKindForLetter(c.letter), c.kind) << c.letter;
        EXPECT_EQ(static_cast<int>(c.kind), c.value) << c.letter;
        EXPECT_EQ(letterForBubbleKind(c.kind), c.letter) << c.letter;
        // The colour kinds are exactly 0 to 8: cyan (8) counts as a colour, electric (9) does not.
        EXPECT_EQ(isColorBubbleKind(c.kind), c.value <= 8) << c.letter;
        letters += c.letter;
    }
    // Goes through all 256 byte values, so lower-case letters, '-' and bytes above 127 must give
    // no kind too.
    for (int byte = 0; byte < 256; ++byte) {
        const char ch = static_cast<char>(byte);
        if (letters.find(ch) == std::string::npos || ch == '\0') {
            EXPECT_EQ(bubbleKindForLetter(ch), BubbleKindNone) << "byte " << byte;
        }
    }
    for (BubbleKind shotOnly : {BubbleKindBomb, BubbleKindInvincible, BubbleKindNone}) {
        EXPECT_EQ(letterForBubbleKind(shotOnly), '\0');
        EXPECT_FALSE(isColorBubbleKind(shotOnly));
    }
    EXPECT_EQ(static_cast<int>(BubbleKindBomb), 13);
    EXPECT_EQ(static_cast<int>(BubbleKindInvincible), 17);
    EXPECT_EQ(static_cast<int>(BubbleKindNone), 18);
}

} // namespace
