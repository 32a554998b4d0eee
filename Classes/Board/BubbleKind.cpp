#include "Board/BubbleKind.h"

namespace {

struct KindLetter {
    char letter;
    BubbleKind kind;
};

constexpr KindLetter kLetters[] = {
    {'Y', BubbleKindYellow}, {'R', BubbleKindRed},      {'B', BubbleKindBlue},   {'G', BubbleKindGreen},
    {'P', BubbleKindPurple}, {'D', BubbleKindBlack},    {'Z', BubbleKindWhite},  {'O', BubbleKindOrange},
    {'X', BubbleKindCyan},   {'E', BubbleKindElectric}, {'A', BubbleKindBaida},  {'W', BubbleKindWood},
    {'I', BubbleKindCoin},   {'C', BubbleKindAir},      {'M', BubbleKindBoss1},  {'K', BubbleKindBoss2},
};

} // namespace

BubbleKind bubbleKindForLetter(char letter) {
    for (const KindLetter& entry : kLetters)
        if (entry.letter == letter) return entry.kind;
    return BubbleKindNone;
}

char letterForBubbleKind(BubbleKind kind) {
    for (const KindLetter& entry : kLetters)
        if (entry.kind == kind) return entry.letter;
    return '\0';
}

bool isColorBubbleKind(BubbleKind kind) { return kind >= BubbleKindYellow && kind < BubbleKindColorCount; }
