#pragma once
// The daily bonus's rules, apart from its screen: the coins of each streak day, the state of a
// day box, and how a visit moves the streak on from the day the bonus was last given.
#include <optional>
#include <string>

namespace DailyBonusRules {

constexpr int kDays = 7; // boxes on the screen; day 7 stands for every later day of the streak

// Coins of streak day `day`: 50, 100, 150, 200, 250, 400, then 500 for day 7 and later;
// 0 for a day below 1.
int rewardForDay(int day);

enum DayState { DayReceived = 0, DayToday = 1, DayToCome = 2 };

// State of box `day` for the streak `streak`: received before today, today's, or to come.
int stateOfDay(int day, int streak);

// Days since 1970-01-01 of a date written "%d-%02d-%02d" (year 1 … 9999, a real calendar
// day); nothing for any other text.
std::optional<long> dayNumber(const std::string& date);

struct Visit {
    int streak;      // the streak to show and store
    bool claimable;  // today's box pays
    bool advanced;   // the visit starts a new bonus day: store the streak and today's date
};

// Whether `today` (a date from the server or the clock) starts a new bonus day after the one
// saved: any real calendar day other than the saved one does (an earlier one too, so a saved day
// in the future, from a clock once set forward or a wrong server reply, holds nothing back);
// a today that is no date never does.
bool isNewDay(const std::string& today, const std::string& saved);

// The visit on `today` after the bonus was last given on `saved` with streak `savedStreak`,
// and last paid out for the day `claimed`:
// - no new day (isNewDay): nothing pays and nothing changes;
// - the day after the saved one adds one to the streak; any other new day (a first visit, a
//   gap, an earlier day) starts it at 1;
// - today's box pays unless `claimed` is today: a day is paid once, also when the clock or the
//   server goes back to it.
Visit visit(const std::string& today, const std::string& saved, int savedStreak, const std::string& claimed);

}  // namespace DailyBonusRules
