#pragma once
// An on / off switch. Setting is_on from code calls the on_value_changed listeners when the
// state changes, as a player's tap would; set_is_on_without_notify does not.
//
// In an enabled ToggleGroup, turning one toggle on turns the others off (each notifying),
// and, unless the group allows switching off, the last toggle on cannot be turned off.
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace sp {

class ToggleGroup;

class Toggle : public Selectable {
  public:
    UiEvent<bool> on_value_changed;
    // Shown (enabled) while the toggle is on: the check mark.
    Ref<Image> graphic;

    bool is_on() const { return is_on_; }
    void set_is_on(bool on);
    void set_is_on_without_notify(bool on);

    ToggleGroup* group() const { return group_.get(); }
    // Leaves the old group and joins the new one (nullptr: none). Joining while on turns the
    // group's other toggles off.
    void set_group(ToggleGroup* group);

  protected:
    void on_tap(glm::vec2 screen_point) override;
    void on_enable() override;
    void on_destroy() override;

  private:
    friend class ToggleGroup;
    bool group_rules_apply() const;
    void apply(bool on, bool notify);
    void show_graphic();

    bool is_on_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace sp
