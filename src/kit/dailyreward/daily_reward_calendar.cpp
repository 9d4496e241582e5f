/*
 * Works out which day of a reward series is open and pays it. claimable_day decides from the
 * stored last claim day and streak, and the other public methods build on its answer. Progress
 * lives in the store and not in the object, so a calendar can be created for a single call.
 */
#include "kit/dailyreward/daily_reward_calendar.h"

#include <cstdint>
#include <limits>

#include "engine/util/log.h"

namespace sp::dailyreward {

namespace {
// Stands for a missing entry, so that a stored day 0 still counts as a day.
constexpr int kUnset = std::numeric_limits<int>::min();

int saturating_add(int a, int b) {
    // Added in 64 bits because int overflow is undefined: 2147483000 + 1000 stops at 2147483647.
    const int64_t sum = int64_t{a} + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(sum);
}
}  // namespace

bool DailyRewardCalendar::last_claim(int& day) const {
    day = store_.get_int(kLastClaimKey, kUnset);
    if (day != kUnset) return true;
    // Present but not an int: a damaged entry counts as no claim yet.
    if (store_.has_key(kLastClaimKey)) log("daily reward: '", kLastClaimKey, "' is not a day");
    return false;
}

int DailyRewardCalendar::streak() const {
    const int n = store_.get_int(kStreakKey);
    if (n >= 0 && n <= kDays) return n;
    log("daily reward: streak ", n, " is outside 0..", kDays, "; starting again at day 1");
    return 0;
}

int DailyRewardCalendar::claimable_day() const {
    int last = 0;
    if (!last_claim(last)) return 1;
    const int today = clock_.today_number();
    if (today <= last) return 0;
    const int done = streak();
    // After a claim on day 100 with streak 3, day 101 opens 4 and day 102 opens 1. A streak of 7,
    // or a damaged one read as 0, also leads to 1.
    if (today == last + 1 && done >= 1 && done < kDays) return done + 1;
    return 1;
}

int DailyRewardCalendar::claimed_days() const {
    const int open = claimable_day();
    // An open day 1 gives 0 here, even while the store still holds the streak of a broken series.
    return open > 0 ? open - 1 : streak();
}

int DailyRewardCalendar::claim(const std::array<Prize, kDays>& prizes) {
    const int day = claimable_day();
    if (day == 0) return 0;
    // Bookkeeping first: whatever the prize holds, the day counts as claimed once.
    store_.set_int(kLastClaimKey, clock_.today_number());
    store_.set_int(kStreakKey, day);
    // The balance is read again for each part, so two parts with the same key add up.
    for (const PrizePart& part : prizes[static_cast<size_t>(day - 1)])
        store_.set_int(part.key, saturating_add(store_.get_int(part.key), part.amount));
    return day;
}

bool DailyRewardCalendar::offer_today() {
    if (claimable_day() == 0) return false;
    const int today = clock_.today_number();
    if (store_.get_int(kLastOfferKey, kUnset) == today) return false;
    store_.set_int(kLastOfferKey, today);
    return true;
}

}  // namespace sp::dailyreward
