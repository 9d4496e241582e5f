/*
 * Shows the reward calendar and passes the claim on to it. Opening and claiming both go through
 * refresh, which asks the calendar anew, so cells, button and text agree.
 */
#include "kit/dailyreward/daily_reward_panel.h"

#include "engine/core/engine.h"

namespace sp::dailyreward {

// The calendar holds only references to the store and clock, so building one per call is cheap and
// loses nothing.
DailyRewardCalendar DailyRewardPanel::calendar() const {
    return DailyRewardCalendar(prefs(), engine().service<WallClock>());
}

void DailyRewardPanel::start() {
    if (panel) panel->set_active(false);
    // offer_today records the day, so a second start on the same day leaves the panel hidden.
    if (calendar().offer_today()) open();
}

void DailyRewardPanel::open() {
    refresh();
    if (panel) panel->set_active(true);
}

void DailyRewardPanel::close() {
    if (panel) panel->set_active(false);
}

void DailyRewardPanel::claim() {
    const int day = calendar().claim(prizes);
    if (day == 0) return;
    log("Daily reward: day ", day, " claimed");
    refresh();
    if (on_claimed) on_claimed();
}

void DailyRewardPanel::refresh() {
    const DailyRewardCalendar cal = calendar();
    const int open_day = cal.claimable_day();
    const int claimed = cal.claimed_days();
    for (int i = 0; i < kDays; ++i) {
        // With day 4 open and 3 claimed, cells 0 to 2 are done, cell 3 is today and the rest come
        // later.
        const bool done = i < claimed;
        const bool today = i + 1 == open_day;
        const auto at = static_cast<size_t>(i);
        if (at < day_cells.size() && day_cells[at])
            day_cells[at]->color = done ? claimed_color : today ? today_color : later_color;
        if (at < day_states.size() && day_states[at])
            day_states[at]->text = done ? "CLAIMED" : today ? "TODAY" : "";
    }
    if (claim_button) claim_button->interactable = open_day > 0;
    if (status_text)
        status_text->text = open_day > 0 ? concat("Day ", open_day, " is ready to claim")
                                         : std::string("Come back tomorrow for the next day");
}

}  // namespace sp::dailyreward
