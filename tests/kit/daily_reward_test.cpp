// The daily reward calendar's day rules, on a clock the test sets.
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/time/wall_clock.h"
#include "kit/dailyreward/daily_reward_calendar.h"

namespace sp::test {
namespace {

using dailyreward::DailyRewardCalendar;

// Each test starts on 30 March 2026 with a prize table that pays coins. calendar() builds a new
// object on every call, so whatever carries over from one claim to the next has to come back out
// of engine.prefs() and the clock, not out of the calendar object.
class DailyReward : public EngineTest {
  protected:
    WallClock& clock = engine.service<WallClock>();
    std::array<dailyreward::Prize, dailyreward::kDays> prizes;

    void SetUp() override {
        clock.set_date({2026, 3, 30});
        // Index d holds the prize of day d + 1, so day 1 pays 100 coins and day 7 pays 700.
        for (int d = 0; d < dailyreward::kDays; ++d)
            prizes[static_cast<size_t>(d)] = {{"Coins", 100 * (d + 1)}};
    }
    DailyRewardCalendar calendar() { return DailyRewardCalendar(engine.prefs(), clock); }
    int claim() { return calendar().claim(prizes); }
};

TEST(CalendarDate, DayNumbersAndInvalidDates) {
    EXPECT_EQ((CalendarDate{1970, 1, 1}).day_number(), 0);
    EXPECT_EQ((CalendarDate{2024, 3, 1}).day_number() - (CalendarDate{2024, 2, 28}).day_number(), 2)
        << "a leap year's 29 February counts";
    EXPECT_EQ(CalendarDate::from_day_number((CalendarDate{2026, 12, 31}).day_number() + 1),
              (CalendarDate{2027, 1, 1}));
    EXPECT_FALSE((CalendarDate{2026, 2, 29}).valid());
    EXPECT_FALSE((CalendarDate{2026, 13, 1}).valid());
}

TEST_F(DailyReward, ConsecutiveDaysWalkTheSeriesAndDaySevenStartsItAgain) {
    std::vector<int> claimed;
    for (int day = 0; day < 9; ++day) {
        claimed.push_back(claim());
        clock.advance_days(1);
    }
    // claim() returns the day of the series it granted, and 0 when it granted nothing.
    EXPECT_EQ(claimed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2}));
    EXPECT_EQ(engine.prefs().get_int("Coins"), 100 * (1 + 2 + 3 + 4 + 5 + 6 + 7) + 100 + 200);
}

TEST_F(DailyReward, OneClaimPerDayAndAMissedDayStartsAtDayOne) {
    EXPECT_EQ(claim(), 1);
    EXPECT_EQ(claim(), 0) << "a second claim the same day";
    EXPECT_EQ(calendar().claimable_day(), 0);
    clock.advance_days(1);
    EXPECT_EQ(claim(), 2);
    // The last claim was on 31 March and the clock now shows 2 April, so 1 April breaks the
    // streak.
    clock.advance_days(2);  // a day missed
    EXPECT_EQ(calendar().claimed_days(), 0);
    EXPECT_EQ(claim(), 1);
    EXPECT_EQ(engine.prefs().get_int("Coins"), 100 + 200 + 100);
}

TEST_F(DailyReward, TheClockMovingBackNeverGrantsASecondClaim) {
    clock.advance_days(1);
    EXPECT_EQ(claim(), 1);
    clock.advance_days(-1);
    EXPECT_EQ(claim(), 0);
    clock.advance_days(-30);
    EXPECT_EQ(claim(), 0);
    // -1 - 30 + 31 = 0, which is 31 March again.
    clock.advance_days(31);  // the claim's own day again
    EXPECT_EQ(claim(), 0);
    // The refused claims left the saved claim day alone, so this day follows it and pays day 2.
    clock.advance_days(1);
    EXPECT_EQ(claim(), 2);
    EXPECT_EQ(engine.prefs().get_int("Coins"), 100 + 200);
}

TEST_F(DailyReward, DamagedBookkeepingStartsTheSeriesAgainWithoutCrashing) {
    EXPECT_EQ(claim(), 1);
    clock.advance_days(1);
    // 42 lies outside the seven-day series. The next day would have paid day 2, but the streak is
    // dropped and day 1 is paid.
    engine.prefs().set_int("daily.streak", 42);
    EXPECT_EQ(claim(), 1);
    EXPECT_TRUE(logged("streak 42"));
    clock.advance_days(1);
    engine.prefs().set_string("daily.lastclaim", "yesterday");
    EXPECT_EQ(calendar().claimable_day(), 1);
    EXPECT_EQ(claim(), 1);
}

TEST_F(DailyReward, OffersItselfOnceADayWhileAClaimIsOpen) {
    EXPECT_TRUE(calendar().offer_today());
    EXPECT_FALSE(calendar().offer_today()) << "only the first menu start of the day";
    clock.advance_days(1);
    claim();
    EXPECT_FALSE(calendar().offer_today()) << "nothing to offer once claimed";
}

TEST_F(DailyReward, APrizeSaturatesInsteadOfOverflowing) {
    // This is 47 below the largest int, so the 100 coins of day 1 would pass it by 53.
    engine.prefs().set_int("Coins", 2147483600);
    EXPECT_EQ(claim(), 1);
    EXPECT_EQ(engine.prefs().get_int("Coins"), 2147483647);
}

}  // namespace
}  // namespace sp::test
