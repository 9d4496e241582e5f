// The daily reward calendar's panel: seven day cells with their prizes, claim and close.
#include "engine/core/engine.h"
#include "frontend/daily_prizes.h"
#include "frontend/profileController.h"
#include "kit/dailyreward/daily_reward_panel.h"
#include "scenes/hud/ui_factory.h"
#include "scenes/menu/menu_dialog.h"
#include "scenes/menu/menu_parts.h"

namespace sp {

using namespace ui_anchor;
using namespace menu_style;

void build_daily_reward(MenuScene& m) {
    // The calendar component sits on this holder, not on the dialog inside it, so showing or
    // hiding `d.panel` leaves the component's own object alone. The holder is also what the name
    // prompt gets as its `_next`.
    GameObject& holder = ui_panel(m.scene, "DailyReward", m.overlay);
    auto& calendar = holder.add_component<dailyreward::DailyRewardPanel>();
    Dialog d = menu_dialog(m.scene, "DailyRewardPanel", holder, {1150, 440}, "DAILY REWARD");
    for (int i = 0; i < dailyreward::kDays; ++i) {
        // Centres the row on day 4: i = 0 gives -468, i = 3 gives 0 and i = 6 gives 468. Cells 146
        // wide at a step of 156 leave gaps of 10, and the row of 1082 fits the 1150 box. The 3 is
        // the middle index of seven days, so it must change with kDays.
        const float x = (static_cast<float>(i) - 3.0f) * 156.0f;
        Image& cell = ui_image(m.scene, concat("Day ", i + 1), d.box,
                               {kCenter, {146, 220}, {x, 10}}, calendar.later_color);
        GameObject& go = cell.game_object();
        ui_text(m.scene, "Title", go, {kTop, {140, 40}, {0, -8}}, concat("DAY ", i + 1), 24,
                TextAnchor::MiddleCenter, kText)
            .font_style = FontStyle::Bold;
        // Indexed by day, so the table needs an entry for each of the kDays cells.
        const DailyPrize& prize = kDailyPrizes[static_cast<size_t>(i)];
        // Coins decide the look: a prize with coins above zero gets the gold coin, and any other
        // gets the gem.
        ui_image(m.scene, "Icon", go, {kCenter, {60, 60}, {0, 14}}, prize.coins > 0 ? kGold : kGem,
                 prize.coins > 0 ? "coin" : "gem");
        ui_text(m.scene, "Prize", go, {kBottom, {140, 60}, {0, 34}}, daily_prize_text(prize), 17,
                TextAnchor::MiddleCenter, kText);
        // day_states and day_cells grow together, one entry per pass, so index i in both means day
        // i + 1. The text starts empty for the calendar to fill.
        calendar.day_states.emplace_back(ui_text(m.scene, "State", go, {kBottom, {140, 28}, {0, 6}},
                                                 "", 16, TextAnchor::MiddleCenter, kText));
        calendar.day_cells.emplace_back(cell);
    }
    calendar.status_text = ui_text(m.scene, "Status", d.box, {kBottom, {700, 40}, {0, 84}}, "", 22,
                                   TextAnchor::MiddleCenter, kMuted);
    Button& claim = ui_button(m.scene, "ClaimDailyButton", d.box, {kBottom, {220, 60}, {-130, 18}},
                              "CLAIM", kPlay);
    bind(claim, calendar, &dailyreward::DailyRewardPanel::claim);
    calendar.claim_button = claim;
    Button& close = ui_button(m.scene, "CloseDailyButton", d.box, {kBottom, {220, 60}, {130, 18}},
                              "CLOSE", kButton);
    bind(close, calendar, &dailyreward::DailyRewardPanel::close);
    calendar.panel = d.panel;
    calendar.prizes = daily_prizes();
    // A claim changes the balance, so the menu's currency texts are refreshed, provided the menu
    // still exists.
    calendar.on_claimed = [menu = Ref<MainMenuManager>(m.menu)] {
        if (MainMenuManager* mm = menu.get()) mm->SetCoinsText();
    };
    // Found by its path under the canvas, so the main menu panel has to be built first; if the
    // path or the button is missing, nothing is bound and no error is raised.
    if (Transform* open = m.canvas.transform().find("MainMenuPanel/Buttons/DailyRewardButton"))
        if (auto* button = open->game_object().get_component<Button>())
            bind(*button, calendar, &dailyreward::DailyRewardPanel::open);
    // On the first run the name prompt comes first; the day's reward opens once it has gone.
    if (m.menu.profilepnl)
        if (auto* prompt = m.menu.profilepnl->get_component<profileController>())
            prompt->_next = holder;
}

}  // namespace sp
