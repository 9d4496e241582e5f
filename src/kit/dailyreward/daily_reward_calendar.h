#pragma once
// A seven-day reward calendar: one claim per local calendar day. The next day of the series
// can be claimed on a later day than the previous claim; a missed day, or a finished seventh
// day, starts the series again at day 1. Its bookkeeping lives in store keys of its own.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "engine/time/wall_clock.h"

namespace sp::dailyreward {

inline constexpr int kDays = 7;

// Day number (WallClock) of the last claim; absent until the first claim.
inline constexpr std::string_view kLastClaimKey = "daily.lastclaim";
// Days claimed in the running series, 1..7.
inline constexpr std::string_view kStreakKey = "daily.streak";
// Day number on which the calendar last offered itself.
inline constexpr std::string_view kLastOfferKey = "daily.lastoffer";

// What one day pays: amounts added to int store keys.
struct PrizePart {
    std::string key;
    int amount = 0;
};
using Prize = std::vector<PrizePart>;

class DailyRewardCalendar {
  public:
    DailyRewardCalendar(PrefsStore& store, const WallClock& clock) : store_(store), clock_(clock) {}

    // The day of the series (1..7) that can be claimed today, or 0 when today's claim was
    // made. A date earlier than the last claim (the clock moved back) allows nothing.
    int claimable_day() const;
    // Days of the running series already claimed (0..7), as the calendar shows them.
    int claimed_days() const;
    // Claims today's day and pays `prizes[day - 1]`; returns the day, or 0 when nothing could
    // be claimed (nothing is paid then).
    int claim(const std::array<Prize, kDays>& prizes);
    // True the first time it is asked on a day while a claim is open; remembers the day.
    bool offer_today();

  private:
    // Reads the last claim's day; false when there is none (or it is damaged).
    bool last_claim(int& day) const;
    int streak() const;

    PrefsStore& store_;
    const WallClock& clock_;
};

}  // namespace sp::dailyreward
