#pragma once
// The score formulas of a shot: removed bubbles, dropped bubbles and combos (all integer).
class GetScore {
public:
    // n removed bubbles: 100 n up to 3, then 50 n (n - 3) + 300 (4 -> 500, 5 -> 800).
    static int GetShootScore(int n);
    // The i-th removed bubble's share: 100 up to the third, then 100 i - 200; the shares of
    // 1 .. n add up to GetShootScore(n).
    static int GetShootScoreIncrement(int i);
    // m dropped bubbles: 100 m (m + 1) / 2.
    static int GetFallScore(int m);
    // The j-th dropped bubble's share: 100 j.
    static int GetFallScoreIncrement(int j);
    // Combo c: 0, 100, 300, then 300 c - 400 (3 -> 500, 4 -> 800).
    static int GetComboScore(int c);
};
