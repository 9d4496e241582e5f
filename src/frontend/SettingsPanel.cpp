#include "frontend/SettingsPanel.h"

#include "engine/core/engine.h"
#include "store/keys.h"

namespace sp {

void SettingsPanel::Open(GameObject& from) {
    openedFrom = from;
    from.set_active(false);
    game_object().set_active(true);
}

void SettingsPanel::Back() {
    game_object().set_active(false);
    if (openedFrom) openedFrom->set_active(true);
    openedFrom = {};
}

void SettingsPanel::update() {
    if (!openedFrom || !openedFrom->active_self()) return;
    game_object().set_active(false);
    openedFrom = {};
}

// Quietly: opening the panel must not apply the values again (the sound slider would lift the
// pause's silence).
void SettingsPanel::on_enable() {
    const PrefsStore& store = scene().engine().prefs();
    if (soundSlider) soundSlider->set_value_without_notify(store.get_float(keys::MuteSound));
    if (musicSlider) musicSlider->set_value_without_notify(store.get_float(keys::Music));
    if (sensitivitySlider)
        sensitivitySlider->set_value_without_notify(store.get_float(keys::Sensitivity));
}

}  // namespace sp
