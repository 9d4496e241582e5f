#pragma once
// The sniper rifle: a gun of the genericShooter family cycled by hand after every shot, with a
// scope, its own zoom-fire button and a hold-to-auto-fire mode. Holding "Aim1" zooms without
// firing; held for 0.5 s it writes 1 to the saved "autoshoot", so the aim assist fires the
// gun as soon as the view's centre is on a bot. Every shot clears that value, ends the zoom
// and hides the zoom-fire button for 2 s.
//
// While it is held it swaps the HUD's buttons: the zoom buttons and the auto-fire button go,
// the zoom-fire button takes the zoom button's place; and it tells the director `issniper`.
//
// Differences from the core gun: fields of view blend five times faster, the crosshair
// animator only gets "vibrate" / "vibrateOff" (no "detect", no red crosshair), the ready
// sequence leaves the crosshair alone, the shot and the reload end with the hand cycling
// (`ejectshellAnim`), and `recoil` is live (1 zoomed, 3 or 5 after a zoom-out, 0 after a reload).
//
// Inherited but unused: `fireAnimSpeed` (the fire clip plays at its own speed) and `oldammo`
// is only remembered. Implementation: sniper.cpp (activation, messages, buttons, reload),
// sniper_frame.cpp (frame step parts, zoom, fire).
#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "weapons/genericShooter.h"

namespace sp {

class sniper : public genericShooter {
  public:
    sniper();

    // ---- Configured fields (the scene sets them) ----
    std::string ejectshellAnim = "ejectshell";  // hand cycling after a shot and a reload
    Ref<GameObject> zoombtn;
    Ref<GameObject> previous_zoombtn;
    Ref<GameObject> zoomfirebtn;  // should share its parent with zoombtn (it takes its place)
    Ref<GameObject> autoshootbtn;

    // ---- Run-time state ----
    glm::vec3 btnpos{0.0f};  // the zoom-fire button's place before the sniper moved it

    // ---- Operations ----
    void onstart() override;
    void fire() override;
    void reload() override;
    void doswitch() override;
    Routine setreload(float waitTime) override;
    Routine ejectshell(float waitTime) override;
    Routine setfire();
    void zoomfireyahansayhoga();
    void zoomfalse();

    bool zoom_allowed() const { return iszzomed; }
    bool zoom_held() const { return pressed; }
    // A shot sequence (shot and hand cycling) is under way.
    bool in_shot() const { return in_shot_; }

    static constexpr float kArmSeconds = 0.5f;        // hold time that arms auto fire
    static constexpr float kZoomBlockSeconds = 2.0f;  // no zoom and no button after a shot
    // Logged at every zoom-out by the toggle, a reload or deactivation.
    static constexpr const char* kBackLine = "<color=white>Wapis jana he ab . . . </color>";

  protected:
    void on_enable() override;
    void on_disable() override;
    void pose_step() override;
    void aim_toggle() override;
    void toggle_zoom_out() override;
    void zoom_fire_step() override;

  private:
    void shoot();
    void swap_buttons(bool held);
    float length_of(const std::string& clip) const;
    static void set_autoshoot(int value);

    bool iszzomed = true;  // hold-to-zoom is allowed
    bool pressed = false;  // hold-to-zoom is held
    bool in_shot_ = false;
    bool cycling_due_ = false;  // the shot under way ends with the hand cycling
};

}  // namespace sp
