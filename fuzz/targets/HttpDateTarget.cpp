// The server's date reply: an accepted reply gives a date in the "%d-%02d-%02d" form the
// profile compares, which is itself an accepted reply (with or without a line end) for the
// same date; a refused reply leaves the date untouched.
#include <cstdio>

#include "FuzzTarget.h"
#include "GameApplication.h"

namespace {

void setUp() {}

void run(const uint8_t* data, std::size_t size) {
    std::string date = "untouched";
    if (!GameApplication::parseServerDate(fuzz::text(data, size), date)) {
        FUZZ_EXPECT(date == "untouched");
        return;
    }
    int year = 0, month = 0, day = 0;
    char tail = 0;
    FUZZ_EXPECT(std::sscanf(date.c_str(), "%d-%d-%d%c", &year, &month, &day, &tail) == 3);
    char canonical[32];
    std::snprintf(canonical, sizeof canonical, "%d-%02d-%02d", year, month, day);
    FUZZ_EXPECT(date == canonical);
    FUZZ_EXPECT(month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 1);
    for (const std::string& reply : {date, date + "\n", date + "\r\n"}) {
        std::string again;
        FUZZ_EXPECT(GameApplication::parseServerDate(reply, again) && again == date);
    }
}

} // namespace

BUBBLE_FUZZ_TARGET(http_date, setUp, run)
