// The shot's path: the landing cell beside a touched bubble, straight-up, angled, bounced and
// piercing paths with their contacts, the reached test and the ceiling column.
#include <gtest/gtest.h>

#include <cmath>

#include "Board/BoardPath.h"
#include "BoardTestSupport.h"

namespace {

using board::Board;
using board::Cell;

constexpr float kCeiling = 1000;     // y of row 0
constexpr float kShotCeiling = 930;  // top of the screen for a shot
constexpr float kPi = 3.14159265358979f;

Board lettersAt(const std::vector<std::string>& rows) { return Board::fromLetters(rows, board::kBoardRows, kCeiling); }

board::PathQuery shotAt(float shotAngle, bool piercing = false, bool endless = false) {
    board::PathQuery q;
    q.shotPos = {320, 146};
    q.shotAngle = shotAngle;
    q.aimAngle = kPi - shotAngle;
    q.piercing = piercing;
    q.endless = endless;
    q.ceilingY = kCeiling;
    q.shotCeilingY = kShotCeiling;
    return q;
}

TEST(BoardPath, LandingCellTriesNearestThenByDistanceThenFarthest) {
    // The touched bubble sits at (2, 4), centre (290, 892); its cells: upper left (1, 3), upper
    // right (1, 4), left (2, 3), right (2, 5), lower left (3, 3), lower right (3, 4).
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        board::Point point;
        bool coinHasRecord;
        Cell expected;
    };
    const Case table[] = {
        {"nearest from below, lowest index on a tie", {"", "", "----R-----"}, {290, 838}, false, {3, 3}},
        {"nearest taken: the next by distance", {"", "", "----R-----", "---R-----"}, {290, 838}, false, {3, 4}},
        {"all but the farthest taken", {"", "----R----", "---RRR----", "---RR----"}, {290, 838}, false, {1, 3}},
        {"every cell taken", {"", "---RR----", "---RRR----", "---RR----"}, {290, 838}, false, {-1, -1}},
        {"a coin the shot clears counts as free", {"", "", "----R-----", "---I-----"}, {290, 838}, true, {3, 3}},
        {"a coin the shot does not clear is taken", {"", "", "----R-----", "---I-----"}, {290, 838}, false, {3, 4}},
        // Far away nothing is nearest: only four of the rest and then the farthest are tried.
        {"the fifth of the rest is never tried", {"", "---R-----", "---RRR----", "---RR----"}, {290, 692}, false,
         {-1, -1}},
    };
    for (const Case& c : table) {
        const Board b = lettersAt(c.rows);
        std::vector<board::Contact> contacts;
        if (c.coinHasRecord) contacts.push_back({1, {3, 3}, {}, 0});
        EXPECT_EQ(board::landingCell(b, {2, 4}, c.point, contacts), c.expected) << c.name;
    }

    // Cells outside the board are skipped: at the top left corner only the right cell is left.
    EXPECT_EQ(board::landingCell(lettersAt({"R---------"}), {0, 0}, {20, 1040}, {}), (Cell{0, 1}));
}

TEST(BoardPath, StraightUpMeetsTheFirstBubbleOnTheMiddleColumns) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool piercing, endless;
        const char* contacts;
        Cell landing;
    };
    const Case table[] = {
        {"first bubble from the bottom", {"R---------", "----R----", "", "----R----", "", "R---R----"}, false, false,
         "5,4 ", {6, 4}},
        {"coins are passed and recorded", {"R---------", "----R----", "", "----R----", "", "R---I----"}, false, false,
         "5,4 3,4 ", {4, 4}},
        {"a stage walk meets row 0, the last row", {"----R-----"}, false, false, "0,4 ", {1, 4}},
        {"a shot between two row-0 bubbles settles below them", {"----RR----"}, false, false, "0,4 ", {1, 4}},
        {"an endless walk ends at the top of the screen", {"----R-----", "----R----"}, false, true, "1,4 ", {2, 4}},
        {"piercing records every bubble and settles nowhere", {"R---------", "----R----", "", "", "", "R---R----"},
         true, false, "5,4 1,4 ", {-1, -1}},
    };
    for (const Case& c : table) {
        Board b = lettersAt(c.rows);
        board::PathQuery q = shotAt(kPi / 2, c.piercing, c.endless);
        if (c.endless) q.shotCeilingY = kCeiling - 27; // row 0 lies above the top, row 1 below it
        const board::ShotPath path = board::computePath(b, q);
        std::string cells;
        for (const board::Contact& ct : path.contacts) {
            cells += std::to_string(ct.cell.row) + "," + std::to_string(ct.cell.col) + " ";
            EXPECT_EQ(ct.slope, 0) << c.name;
            EXPECT_FLOAT_EQ(ct.point.x, 320) << c.name;
            EXPECT_FLOAT_EQ(ct.point.y, b.position(ct.cell).y - 54) << c.name;
        }
        EXPECT_EQ(cells, c.contacts) << c.name;
        EXPECT_EQ(path.landing, c.landing) << c.name;
    }
}

// Distance of a point from the line y = k x + c.
float lineDistance(board::Point p, float k, float c) { return std::fabs(p.y - k * p.x - c) / std::sqrt(k * k + 1); }

TEST(BoardPath, AngledContactsTouchAtOneBubbleWidthOnTheLine) {
    struct Case {
        const char* name;
        float shotAngle;
        bool piercing;
        std::vector<std::string> rows;
        int turn;             // segment of the stopping contact
        bool settles;
    };
    const std::vector<std::string> wall = {"RRRRRRRRRR", "RRRRRRRRR", "RRRRRRRRRR", "RRRRRRRRR", "RRRRRRRRRR", "RRRRRRRRR"};
    const Case table[] = {
        {"right and up into a full board", kPi / 2 - 0.3f, false, wall, 0, true},
        {"left and up into a full board", kPi / 2 + 0.25f, false, wall, 0, true},
        // Off the left wall at y ~ 541, then up to the right into the lone bubble at (5, 2).
        {"after one bounce", kPi / 2 + 0.6f, false, {"R---------", "", "", "", "", "--R------"}, 1, true},
        // Without the bounce only the bubble at (10, 1) lies on the line; (5, 2) is never met.
        {"piercing is never reflected", kPi / 2 + 0.6f, true,
         {"R---------", "", "", "", "", "--R------", "", "", "", "", "-R--------"}, 0, false},
    };
    for (const Case& c : table) {
        const Board b = lettersAt(c.rows);
        const board::ShotPath path = board::computePath(b, shotAt(c.shotAngle, c.piercing));
        const float k0 = std::tan(c.shotAngle);
        const float c0 = 146 - k0 * 320;
        if (c.settles) {
            ASSERT_FALSE(path.contacts.empty()) << c.name;
            const board::Contact& last = path.contacts.back();
            EXPECT_EQ(last.turn, c.turn) << c.name;
            EXPECT_NEAR(last.point.distance(b.position(last.cell)), 54, 0.05) << c.name;
            EXPECT_EQ(last.slope, c.turn % 2 == 0 ? k0 : -k0) << c.name;
            if (c.turn == 0) {
                EXPECT_NEAR(lineDistance(last.point, k0, c0), 0, 0.05) << c.name;
            }
            ASSERT_TRUE(path.landing.valid()) << c.name;
            EXPECT_FALSE(b.occupied(path.landing)) << c.name;
            const auto around = board::neighbourCells(b.rows(), last.cell);
            EXPECT_NE(std::find(around.begin(), around.end(), path.landing), around.end()) << c.name;
        } else {
            EXPECT_FALSE(path.landing.valid()) << c.name;
            ASSERT_EQ(path.contacts.size(), 1u) << c.name;
            EXPECT_EQ(path.contacts[0].cell, (Cell{10, 1})) << c.name;
            EXPECT_EQ(path.contacts[0].turn, 0) << c.name;
        }
    }
}

TEST(BoardPath, PiercingRecordsExactlyTheBubblesNearItsLine) {
    std::vector<std::string> rows;
    for (int r = 0; r < 12; ++r) rows.push_back(r % 2 == 0 ? "RRRRRRRRRR" : "RIRCRRRRR");
    const Board b = lettersAt(rows);
    const float angle = kPi / 2 - 0.2f;
    const board::ShotPath path = board::computePath(b, shotAt(angle, true));
    const float k = std::tan(angle), c = 146 - k * 320;
    int near = 0;
    for (int r = 0; r < b.rows(); ++r)
        for (int col = 0; col < board::columnsInRow(r); ++col)
            if (b.occupied(r, col) && lineDistance(b.position({r, col}), k, c) <= 54) ++near;
    EXPECT_EQ(static_cast<int>(path.contacts.size()), near);
    EXPECT_GT(near, 10);
    EXPECT_FALSE(path.landing.valid());
}

TEST(BoardPath, HiddenBubblesAboveTheTopAreNotMet) {
    // Stage: a bubble above the ceiling row does not stop the shot; endless: nor one at the top.
    Board b(board::kBoardRows);
    b.set({3, 4}, BubbleKindRed, {290, kCeiling + 10});
    EXPECT_TRUE(board::computePath(b, shotAt(kPi / 2 - 0.1f)).contacts.empty());
    b.set({3, 4}, BubbleKindRed, {290, kShotCeiling});
    EXPECT_TRUE(board::computePath(b, shotAt(kPi / 2 - 0.1f, false, true)).contacts.empty());
    b.set({3, 4}, BubbleKindRed, {350, kShotCeiling - 100});
    EXPECT_EQ(board::computePath(b, shotAt(kPi / 2 - 0.05f, false, true)).contacts.size(), 1u);
}

// Bubbles away from their cell centres (a ripple, an advance) are met where they are: a bubble
// placed at a given distance from the line is touched up to one bubble's width and not beyond,
// whichever row it is filed under and wherever its row-mates sit (the walk skips whole rows only
// when none of their bubbles can be reached).
TEST(BoardPath, DisplacedBubblesAreMetWithinOneBubbleWidth) {
    const float angle = 1.2f, k = std::tan(angle);
    const board::Point onLine(400, 146 + k * 80);
    const board::Point normal(-std::sin(angle), std::cos(angle));
    struct Case {
        float distance; // from the line, on the upper-left side
        int row;
        bool rowMateFarAway;
        bool touched;
    };
    const Case table[] = {
        {53.5f, 10, false, true}, {54.5f, 10, false, false}, {56, 10, false, false}, {-53.5f, 10, false, true},
        {53.5f, 3, true, true},   {54.5f, 3, true, false},   {20, 20, true, true},   {-60, 20, true, false},
    };
    for (const Case& c : table) {
        Board b(board::kBoardRows);
        b.set({c.row, 5}, BubbleKindRed, {onLine.x + normal.x * c.distance, onLine.y + normal.y * c.distance});
        if (c.rowMateFarAway) b.place({c.row, 0}, BubbleKindBlue, kCeiling); // high above, at its centre
        const board::ShotPath path = board::computePath(b, shotAt(angle));
        const bool touched = !path.contacts.empty() && path.contacts.front().cell == Cell(c.row, 5);
        EXPECT_EQ(touched, c.touched) << "distance " << c.distance << " row " << c.row;
    }
}

TEST(BoardPath, ReachedTestFollowsSlopeAndBounces) {
    struct Case {
        board::Contact contact;
        board::Point shot;
        int shotTurns;
        bool reached;
    };
    const Case table[] = {
        {{0, {}, {320, 500}, 0}, {320, 500.5f}, 0, true},  {{0, {}, {320, 500}, 0}, {320, 500}, 0, false},
        {{1.5f, {}, {400, 500}, 0}, {401, 300}, 0, true},  {{1.5f, {}, {400, 500}, 0}, {399, 300}, 0, false},
        {{-1.5f, {}, {200, 500}, 0}, {199, 300}, 0, true}, {{-1.5f, {}, {200, 500}, 0}, {201, 300}, 0, false},
        {{1.5f, {}, {400, 500}, 1}, {500, 300}, 0, false}, {{1.5f, {}, {400, 500}, 1}, {500, 300}, 1, true},
    };
    for (const Case& c : table)
        EXPECT_EQ(board::contactReached(c.contact, c.shot, c.shotTurns), c.reached)
            << c.contact.slope << " " << c.shot.x << "," << c.shot.y << " turns " << c.shotTurns;
}

TEST(BoardPath, CeilingColumnIsNearestThenSearchesSideways) {
    struct Case {
        const char* row0;
        float x;
        int col;
    };
    const Case table[] = {
        {"----------", 320, 4}, {"----------", 30, 0},   {"----------", 600, 9},  {"----R-----", 300, 5},
        {"---R------", 250, 4}, {"R---------", 40, 0},   {"---RRR----", 330, 4},  {"RR--------", 100, 0},
    };
    for (const Case& c : table) EXPECT_EQ(board::ceilingColumn(lettersAt({c.row0}), c.x), c.col) << c.row0 << " " << c.x;
}

} // namespace
