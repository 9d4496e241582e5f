#pragma once
// What each day of the menu's daily reward calendar pays into the saved currency.
#include <array>
#include <string>

#include "kit/dailyreward/daily_reward_calendar.h"

namespace sp {

struct DailyPrize {
    int coins = 0;
    int gems = 0;
};

// Days 1..7 in order.
inline constexpr std::array<DailyPrize, dailyreward::kDays> kDailyPrizes = {{
    {500, 30},
    {1500, 0},
    {5000, 0},
    {10000, 0},
    {0, 100},
    {15000, 0},
    {0, 500},
}};

// The prizes as the calendar pays them ("Coins" and "gems").
std::array<dailyreward::Prize, dailyreward::kDays> daily_prizes();
// "500 COINS + 30 GEMS", "1500 COINS", "100 GEMS".
std::string daily_prize_text(const DailyPrize& prize);

}  // namespace sp
