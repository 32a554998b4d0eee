/*
 * Finds a letter's kind by searching the rules table.
 */
#include "Board/BubbleKind.h"

BubbleKind bubbleKindForLetter(char letter) {
    // Without this, '\0' would match the bomb's row.
    if (letter == '\0') return BubbleKindNone;
    for (const KindRules& row : kindtable::kRows)
        if (row.letter == letter) return row.kind;
    return BubbleKindNone;
}
