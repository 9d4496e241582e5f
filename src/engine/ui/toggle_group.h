#pragma once
// Makes its toggles mutually exclusive: at most one is on, and exactly one unless
// allow_switch_off. Only toggles that are enabled and on active objects take part.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sp {

class Toggle;

class ToggleGroup : public Component {
  public:
    bool allow_switch_off = false;

    bool any_toggles_on() const;
    std::vector<Toggle*> active_toggles() const;  // the taking part ones that are on
    // Turns every toggle off, even when switching off is not allowed.
    void set_all_toggles_off(bool notify = true);
    // Keeps at most one toggle on, and one on unless switching off is allowed.
    void ensure_valid_state();

  protected:
    void start() override;
    void on_enable() override;

  private:
    friend class Toggle;
    void add(Toggle& toggle);
    void remove(const Toggle& toggle);
    void notify_toggle_on(const Toggle& toggle, bool notify);
    std::vector<Toggle*> members() const;  // alive toggles taking part, in joining order

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace sp
