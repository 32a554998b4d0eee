/*
 * Integer score formulas; each increment is the difference between neighbouring totals, as 800 -
 * 500 = 300 for the fifth removed bubble.
 */
#include "Board/GetScore.h"

int GetScore::GetShootScore(int n) { return n <= 3 ? 100 * n : 50 * n * (n - 3) + 300; }

int GetScore::GetShootScoreIncrement(int i) { return i <= 3 ? 100 : 100 * i - 200; }

// m * (m + 1) is always even, so halving loses nothing.
int GetScore::GetFallScore(int m) { return 100 * (m * (m + 1) / 2); }

int GetScore::GetFallScoreIncrement(int j) { return 100 * j; }

int GetScore::GetComboScore(int c) {
    if (c <= 0) return 0;
    if (c == 1) return 100;
    if (c == 2) return 300;
    return 300 * c - 400;
}
