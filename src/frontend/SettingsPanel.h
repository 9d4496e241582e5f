#pragma once
// The match's settings panel, opened from a pause panel: it shows the saved sound, music and
// sensitivity on its sliders at each opening, and its back step returns to the panel it was
// opened from; that panel shown again by other means (the pause key) closes this one. What the
// sliders change is wired by the scene.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

namespace sp {

class SettingsPanel : public Component {
  public:
    Ref<Slider> soundSlider;        // "MuteSound"
    Ref<Slider> musicSlider;        // "music"
    Ref<Slider> sensitivitySlider;  // "senstivity"

    // Hides `from` and shows this panel; Back() shows `from` again.
    void Open(GameObject& from);
    void Back();

  protected:
    void on_enable() override;
    void update() override;

  private:
    Ref<GameObject> openedFrom;
};

}  // namespace sp
