/*
 * Supplies the calendar date as a plain day count or as year, month and day, converting with
 * std::chrono. today() prefers the date held in fixed_ and otherwise asks the system, so setting
 * or advancing the date pins it until it is reset.
 */
#include "engine/time/wall_clock.h"

#include <chrono>
#include <ctime>

namespace sp {

namespace {
std::chrono::year_month_day to_ymd(const CalendarDate& d) {
    return std::chrono::year_month_day{std::chrono::year{d.year},
                                       std::chrono::month{static_cast<unsigned>(d.month)},
                                       std::chrono::day{static_cast<unsigned>(d.day)}};
}
}  // namespace

bool CalendarDate::valid() const {
    // The ranges are tested first because chrono's month and day hold only small unsigned values;
    // ok() then rejects days such as February 30.
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && year > -30000 && year < 30000 &&
           to_ymd(*this).ok();
}

int CalendarDate::day_number() const {
    if (!valid()) return 0;
    return static_cast<int>(std::chrono::sys_days{to_ymd(*this)}.time_since_epoch().count());
}

CalendarDate CalendarDate::from_day_number(int days) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days}}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

WallClock::WallClock(Engine&) {}

CalendarDate WallClock::today() const {
    if (fixed_) return *fixed_;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return {};
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void WallClock::set_date(CalendarDate date) {
    if (!date.valid()) {
        log("WallClock: ", date.year, "-", date.month, "-", date.day,
            " is not a date; keeping the clock as it is");
        return;
    }
    fixed_ = date;
}

void WallClock::advance_days(int days) {
    // Going through day numbers carries over months and years: January 31 plus 1 gives February 1.
    fixed_ = CalendarDate::from_day_number(today_number() + days);
}

}  // namespace sp
