#pragma once
// Watches the screen centre: over a bot's hit volume (tag "HitBox" on the layer "NPCs") it
// turns the crosshair red, tells the crosshair animator "detect" once, and, when the saved
// "autoshoot" is 1, raises `fire`, which every gun obeys like a held fire button. Leaving the
// bot sends "detectOff" and restores the crosshair 0.1 s later.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/scene3d/camera.h"
#include "engine/time/routine.h"
#include "engine/ui/image.h"

namespace sp {

class weaponselector;

class AutoFire : public Component {
  public:
    static Ref<AutoFire> instance;  // the last one created

    // What the centre ray hit last (kept as values: physics hits do not outlive the frame).
    struct CentreHit {
        bool any = false;
        glm::vec3 point{0.0f};
        float distance = 0.0f;
        Ref<GameObject> object;
    };

    // ---- Configured fields ----
    Ref<Camera> cam;
    Ref<weaponselector> weapon_selector;  // its AIM object's animator gets the triggers
    std::vector<Ref<Image>> crosshair;    // tinted red over a bot
    Ref<GameObject> redcrosshair;
    bool auto_Fire = false;
    Ref<GameObject> OnBtn;
    Ref<GameObject> OffBtn;

    // ---- State ----
    CentreHit hit;
    bool fire = false;           // the fire request the guns read
    bool autofireshoot = false;  // a bot is under the crosshair
    bool temp = false;           // "detect" has been sent

    // The auto-fire toggle button.
    void Autofirecheck();
    Routine CrosshairDisable();

    static constexpr glm::vec4 kDetectTint{183.0f / 255.0f, 0.0f, 0.0f, 1.0f};

  protected:
    void awake() override;
    void update() override;
    void on_destroy() override;

  private:
    bool bot_under_centre();
    void set_aim_trigger(std::string_view trigger) const;
    void tint(glm::vec4 color) const;

    bool warned_no_camera_ = false;
};

inline Ref<AutoFire> AutoFire::instance;

}  // namespace sp
