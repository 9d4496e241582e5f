#pragma once
// A rocket launcher. Instead of casting rays a shot creates a copy of the `projectile` template
// at `projectilePos` (the copy's own behaviour flies and explodes), hides the loaded `rocket`
// model until the middle of the reload, kicks the camera by `recoil`, and the gun aims only
// while "Aim" is held. Everything not replaced here is the core gun's.
//
// Inherited but unused: the hit-scan settings (`projectilecount`, `inaccuracy`, `spreadNormal`,
// `spreadAim`, `force`, `damage`, `range`), `rayfirer` and `firer`, the shell ejection
// (`shell`, `shellPos`, `shellejectdelay`, `useshellejection`), `clipShell`, `runZrotation`,
// `zoomfire`, `oldammo`. There is no "Reload" button, no aim assist and no "Aim1".
//
// Implementation: RPG.cpp (creation, ready sequence, fire, reload), RPG_frame.cpp (frame step).
#include "engine/core/prefab.h"
#include "weapons/genericShooter.h"

namespace sp {

class RPG : public genericShooter {
  public:
    RPG();

    // ---- Configured fields ----
    Ref<GameObject> rocket;         // the rocket model shown in the tube while loaded
    Prefab projectile;              // the rocket that flies
    Ref<GameObject> projectilePos;  // where and which way each new rocket starts

    // ---- Operations ----
    void onstart() override;
    void ammoplus() override {}  // the launcher has no such operation
    void fire() override;
    void reload() override;
    void doswitch() override;
    Routine setreload(float waitTime) override;
    Routine flashthemuzzle() override;

    // The rocket created by the last shot (empty before one or once it is gone).
    const Ref<GameObject>& last_projectile() const { return last_projectile_; }

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void on_enable() override;
    void on_disable() override;
    void pose_step() override;
    void toggle_zoom_in() override;
    void toggle_zoom_out() override;
    bool trigger_step() override;

  private:
    void end_reload();
    void hold_to_aim_step();

    Ref<GameObject> last_projectile_;
    RoutineHandle reload_routine_;
    bool reload_loaded_ = false;  // the running reload has already taken its rounds
};

}  // namespace sp
