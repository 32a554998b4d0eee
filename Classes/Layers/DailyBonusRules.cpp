/*
 * Turns dates into day numbers and decides from them how the streak moves and whether a day pays.
 * Date texts pass through dayNumber, which rejects malformed ones, so visit and isNewDay compare
 * plain integers and month ends need no special case. Nothing is stored here; the caller saves the
 * result.
 */
#include "Layers/DailyBonusRules.h"

#include <climits>

namespace DailyBonusRules {
namespace {

// Reads 1 … maxDigits decimal digits from text[pos]; pos moves past them.
std::optional<int> readNumber(const std::string& text, std::size_t& pos, std::size_t minDigits, std::size_t maxDigits) {
    int value = 0;
    std::size_t digits = 0;
    // Stops at maxDigits without failing: a five-digit year leaves its last digit at pos, where
    // dayNumber then misses the '-' and rejects the text.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < maxDigits) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits < minDigits) return std::nullopt;
    return value;
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must be 1 to 12, as it indexes the table; dayNumber checks the month first.
int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian calendar).
long daysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last.
    // For 1970-01-01 this gives year 1969, era 4, doy 306 and doe 135080, and 584388 + 135080 -
    // 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

int rewardForDay(int day) {
    static const int rewards[] = {50, 100, 150, 200, 250, 400, 500};
    if (day < 1) return 0;
    return rewards[(day > kDays ? kDays : day) - 1];
}

int stateOfDay(int day, int streak) {
    if (day < streak) return DayReceived;
    if (day == streak || day >= kDays + 1) return DayToday;
    return DayToCome;
}

std::optional<long> dayNumber(const std::string& date) {
    std::size_t pos = 0;
    const auto year = readNumber(date, pos, 1, 4);
    if (!year || pos >= date.size() || date[pos++] != '-') return std::nullopt;
    const auto month = readNumber(date, pos, 2, 2);
    if (!month || pos >= date.size() || date[pos++] != '-') return std::nullopt;
    const auto day = readNumber(date, pos, 2, 2);
    if (!day || pos != date.size()) return std::nullopt;
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month)) return std::nullopt;
    return daysFromCivil(*year, *month, *day);
}

bool isNewDay(const std::string& today, const std::string& saved) {
    const auto now = dayNumber(today);
    if (!now) return false;
    const auto last = dayNumber(saved);
    return !last || *now != *last;
}

Visit visit(const std::string& today, const std::string& saved, int savedStreak, const std::string& claimed) {
    const int kept = savedStreak < 1 ? 1 : savedStreak;
    if (!isNewDay(today, saved)) return {kept, false, false};
    // Safe to dereference: isNewDay returned true, so `today` has parsed.
    const long now = *dayNumber(today);
    const auto last = dayNumber(saved);
    const auto paid = dayNumber(claimed);
    const bool claimable = !paid || *paid != now;
    // A missing or unreadable saved date falls through to streak 1. A stored streak below 1 also
    // restarts at 1, and INT_MAX stays put instead of overflowing.
    if (last && now == *last + 1)
        return {savedStreak < 1 ? 1 : (savedStreak == INT_MAX ? INT_MAX : savedStreak + 1), claimable, true};
    return {1, claimable, true};
}

}  // namespace DailyBonusRules
