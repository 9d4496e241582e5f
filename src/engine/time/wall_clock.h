#pragma once
// The device's calendar date, for what counts days (the menu's daily reward). It reads the
// system's local date unless a date was set: tests and reproducible runs set it.
#include <optional>

#include "engine/core/engine.h"

namespace sp {

struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    // A real day of the proleptic Gregorian calendar.
    bool valid() const;
    // Days since 1970-01-01 (negative before it); 0 for an invalid date.
    int day_number() const;
    static CalendarDate from_day_number(int days);
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

class WallClock : public EngineService {
  public:
    explicit WallClock(Engine& engine);

    // Today's local date: the set date, else the system's.
    CalendarDate today() const;
    int today_number() const { return today().day_number(); }

    // Fixes the date until use_system_date(); an invalid date logs and changes nothing.
    void set_date(CalendarDate date);
    // Moves the set date (or the system date, which then becomes the set one) by whole days;
    // negative days move it back.
    void advance_days(int days);
    void use_system_date() { fixed_.reset(); }
    bool date_is_set() const { return fixed_.has_value(); }

  private:
    std::optional<CalendarDate> fixed_;
};

}  // namespace sp
