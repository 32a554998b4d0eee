#pragma once
// The kinds of bubble and the letters that name them in level files.

enum BubbleKind {
    BubbleKindYellow = 0,
    BubbleKindRed = 1,
    BubbleKindBlue = 2,
    BubbleKindGreen = 3,
    BubbleKindPurple = 4,
    BubbleKindBlack = 5,
    BubbleKindWhite = 6,
    BubbleKindOrange = 7,
    BubbleKindCyan = 8,
    BubbleKindElectric = 9,
    BubbleKindBaida = 10,  // wildcard: matches any colour
    BubbleKindWood = 11,
    BubbleKindCoin = 12,
    BubbleKindBomb = 13,   // the bomb prop's shot; never in a level file
    BubbleKindAir = 14,
    BubbleKindBoss1 = 15,  // produces bubbles of one colour
    BubbleKindBoss2 = 16,  // produces bubbles of random colours
    BubbleKindInvincible = 17, // the piercing prop's shot; never in a level file
    BubbleKindNone = 18,
};

// Number of colour kinds (0 .. BubbleKindColorCount - 1).
constexpr int BubbleKindColorCount = 9;

// The kind a level-file letter stands for; BubbleKindNone for a letter that makes no bubble.
BubbleKind bubbleKindForLetter(char letter);
// The level-file letter of a kind; '\0' for kinds that have none (bomb, piercing shot, none).
char letterForBubbleKind(BubbleKind kind);
// True for the nine colour kinds.
bool isColorBubbleKind(BubbleKind kind);
