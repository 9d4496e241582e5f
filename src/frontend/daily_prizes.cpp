/*
 * Turns the day table into the calendar's prize lists, and a single day into its label. Zero
 * amounts are left out: day 1 (500, 30) yields two entries, day 5 (0, 100) only gems.
 */
#include "frontend/daily_prizes.h"

#include "engine/util/format.h"
#include "store/keys.h"

namespace sp {

std::array<dailyreward::Prize, dailyreward::kDays> daily_prizes() {
    std::array<dailyreward::Prize, dailyreward::kDays> prizes;
    for (size_t i = 0; i < prizes.size(); ++i) {
        if (kDailyPrizes[i].coins > 0)
            prizes[i].push_back({std::string(keys::Coins), kDailyPrizes[i].coins});
        if (kDailyPrizes[i].gems > 0)
            prizes[i].push_back({std::string(keys::Gems), kDailyPrizes[i].gems});
    }
    return prizes;
}

std::string daily_prize_text(const DailyPrize& prize) {
    std::string text;
    if (prize.coins > 0) text = concat(prize.coins, " COINS");
    // Text still empty means no coins were written, so the joiner is dropped; with neither amount
    // the result stays empty.
    if (prize.gems > 0) text += concat(text.empty() ? "" : " + ", prize.gems, " GEMS");
    return text;
}

}  // namespace sp
