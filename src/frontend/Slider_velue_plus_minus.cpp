/*
 * Loads a saved setting into this object's slider at start, then moves it by 0.1 per click. Until
 * start has found a slider, both buttons do nothing.
 */
#include "frontend/Slider_velue_plus_minus.h"

#include "engine/core/engine.h"
#include "engine/ui/slider.h"
#include "store/keys.h"

namespace sp {

void Slider_velue_plus_minus::start() {
    slider_ = get_component<Slider>();
    if (!slider_) return;
    const PrefsStore& store = scene().engine().prefs();
    // Unlike SettingsPanel, this does not use the quiet setter, so the slider's change handlers
    // may run at start.
    if (senstivity) slider_->set_value(store.get_float(keys::Sensitivity));
    if (music) slider_->set_value(store.get_float(keys::Music));
    if (sounds) slider_->set_value(store.get_float(keys::MuteSound));
}

void Slider_velue_plus_minus::plus() {
    if (slider_) slider_->set_value(slider_->value() + 0.1f);
}

void Slider_velue_plus_minus::minus() {
    if (slider_) slider_->set_value(slider_->value() - 0.1f);
}

}  // namespace sp
