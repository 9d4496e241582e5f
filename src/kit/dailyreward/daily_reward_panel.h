#pragma once
// The calendar's panel: seven day cells, a claim button and a close button. It opens by itself
// on the first start of a day that has a claim open, and on open() at any time.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/dailyreward/daily_reward_calendar.h"

namespace sp::dailyreward {

class DailyRewardPanel : public Component {
  public:
    // Configured by the scene.
    Ref<GameObject> panel;              // shown while the calendar is open
    std::vector<Ref<Image>> day_cells;  // one per day, tinted by state
    std::vector<Ref<Text>> day_states;  // one per day: "CLAIMED", "TODAY" or ""
    Ref<Button> claim_button;           // clickable while a claim is open
    Ref<Text> status_text;              // what the panel says about today
    std::array<Prize, kDays> prizes;    // what each day pays
    glm::vec4 claimed_color{0.25f, 0.55f, 0.3f, 1.0f};
    glm::vec4 today_color{0.95f, 0.7f, 0.15f, 1.0f};
    glm::vec4 later_color{0.2f, 0.22f, 0.28f, 1.0f};
    // Called after a claim paid (the menu refreshes its currency texts).
    std::function<void()> on_claimed;

    void open();
    void close();
    // The claim button: pays today's day once.
    void claim();
    // Redraws the cells and the claim button from the calendar.
    void refresh();

  protected:
    void start() override;

  private:
    DailyRewardCalendar calendar() const;
};

}  // namespace sp::dailyreward
