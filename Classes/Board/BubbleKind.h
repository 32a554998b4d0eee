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

// What a shot does when it reaches a board bubble of a kind.
enum class ShotMeets {
    Settles,    // the shot settles beside it
    StrikesRow, // electric: it and the rest of its row leave the board; the shot is used up
    HitsBoss,   // a boss takes a hit (and leaves at its level); the shot is used up
    Collects,   // coin: the shot flies through and collects it
    Pops,       // air: the shot flies through and pops it
};

// What a shot of a kind does to the ordinary bubble it reaches.
enum class ShotActs {
    Settles, // settles beside it
    Pierces, // the piercing shot: clears it and flies on; never reflected by the walls
    Blasts,  // the bomb: blows up around it
};

// One row per kind: what the round, the bot, generation and the looks ask of a kind.
struct KindRules {
    BubbleKind kind;
    char letter;               // in level files; '\0' for the kinds no level holds
    bool colour;               // one of the nine colours: matched by kind, counted among the board's colours
    bool propShot;             // a prop's shot: kept in the launcher when the board's colours change
    bool wildcard;             // joins every group and carries the search on
    bool excludedFromWildcard; // the wildcard's match passes it by
    bool boss;                 // produces bubbles; takes hits up to its level
    bool scoresWhenFallen;     // a dropped bubble of this kind leaves a score number
    ShotMeets reached;         // what a shot that reaches it does
    ShotActs asShot;           // what it does as a shot

    // Coin and air: a shot flies through them.
    constexpr bool letsShotPass() const { return reached == ShotMeets::Collects || reached == ShotMeets::Pops; }
    constexpr bool pierces() const { return asShot == ShotActs::Pierces; }
    constexpr bool blasts() const { return asShot == ShotActs::Blasts; }
    // Electric and bosses stop every shot, the piercing one too.
    constexpr bool stopsPiercingShot() const {
        return reached == ShotMeets::StrikesRow || reached == ShotMeets::HitsBoss;
    }
};

namespace kindtable {
using S = ShotMeets;
using A = ShotActs;
constexpr KindRules kRows[] = {
    // kind                letter colour prop   wild   noWild boss   scores reached       as a shot
    {BubbleKindYellow,     'Y', true,  false, false, false, false, true,  S::Settles,   A::Settles},
    {BubbleKindRed,        'R', true,  false, false, false, false, true,  S::Settles,   A::Settles},
    {BubbleKindBlue,       'B', true,  false, false, false, false, true,  S::Settles,   A::Settles},
    {BubbleKindGreen,      'G', true,  false, false, false, false, true,  S::Settles,   A::Settles},
    {BubbleKindPurple,     'P', true,  false, false, false, false, true,  S::Settles,   A::Settles},
    {BubbleKindBlack,      'D', true,  false, false, false, false, true,  S::Settles,   A::Settles},
    {BubbleKindWhite,      'Z', true,  false, false, false, false, true,  S::Settles,   A::Settles},
    {BubbleKindOrange,     'O', true,  false, false, false, false, true,  S::Settles,   A::Settles},
    {BubbleKindCyan,       'X', true,  false, false, false, false, true,  S::Settles,   A::Settles},
    {BubbleKindElectric,   'E', false, false, false, true,  false, true,  S::StrikesRow, A::Settles},
    {BubbleKindBaida,      'A', false, true,  true,  false, false, true,  S::Settles,   A::Settles},
    {BubbleKindWood,       'W', false, false, false, true,  false, true,  S::Settles,   A::Settles},
    {BubbleKindCoin,       'I', false, false, false, true,  false, false, S::Collects,  A::Settles},
    {BubbleKindBomb,       '\0', false, true, false, false, false, true,  S::Settles,   A::Blasts},
    {BubbleKindAir,        'C', false, false, false, true,  false, false, S::Pops,      A::Settles},
    {BubbleKindBoss1,      'M', false, false, false, false, true,  false, S::HitsBoss,  A::Settles},
    {BubbleKindBoss2,      'K', false, false, false, false, true,  false, S::HitsBoss,  A::Settles},
    {BubbleKindInvincible, '\0', false, true, false, false, false, true,  S::Settles,   A::Pierces},
    {BubbleKindNone,       '\0', false, false, false, false, false, false, S::Settles,   A::Settles},
};
constexpr bool inKindOrder() {
    for (int i = 0; i < static_cast<int>(sizeof kRows / sizeof kRows[0]); ++i)
        if (kRows[i].kind != i) return false;
    return true;
}
static_assert(sizeof kRows / sizeof kRows[0] == BubbleKindNone + 1 && inKindOrder(), "one row per kind, in kind order");
} // namespace kindtable

// The row of a kind; a value outside the enumeration gets the row of BubbleKindNone.
constexpr const KindRules& kindRules(BubbleKind kind) {
    return kindtable::kRows[kind >= BubbleKindYellow && kind <= BubbleKindNone ? kind : BubbleKindNone];
}

// The kind a level-file letter stands for; BubbleKindNone for a letter that makes no bubble.
BubbleKind bubbleKindForLetter(char letter);
// The level-file letter of a kind; '\0' for kinds that have none (bomb, piercing shot, none).
constexpr char letterForBubbleKind(BubbleKind kind) { return kindRules(kind).letter; }
// True for the nine colour kinds.
constexpr bool isColorBubbleKind(BubbleKind kind) { return kindRules(kind).colour; }
