#include "Common/CommonFunction.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>

#include "engine/Clock.h"

namespace {

std::string formatLocalDate(const std::tm& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%d-%02d-%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
    return text;
}

std::tm localDateAt(std::time_t moment) {
    std::tm date{};
    localtime_r(&moment, &date);
    return date;
}

} // namespace

std::string CommonFunction::getDateNow() { return formatLocalDate(localDateAt(engine::Clock::now())); }

std::string CommonFunction::dateAdd(int days) {
    std::tm date = localDateAt(engine::Clock::now());
    date.tm_mday = static_cast<int>(std::clamp<long long>(static_cast<long long>(date.tm_mday) + days,
                                                          INT_MIN, INT_MAX));
    // Noon with the daylight-saving flag left to mktime, so a clock change between the two
    // dates cannot push the result across midnight.
    date.tm_hour = 12;
    date.tm_min = 0;
    date.tm_sec = 0;
    date.tm_isdst = -1;
    std::time_t moment = std::mktime(&date);
    if (moment == static_cast<std::time_t>(-1)) return ""; // beyond the calendar's range
    return formatLocalDate(localDateAt(moment));
}
