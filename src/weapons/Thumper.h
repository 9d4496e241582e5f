#pragma once
// A break-action gun with two barrels and two rounds. It fires the core gun's hit-scan shots,
// alternately from its left and right muzzle (a full gun fires left first), and reloads round
// by round: an empty gun takes the full reload (two load steps), a gun with one round left the
// shorter one-round reload. Everything not replaced here is the core gun's.
//
// Inherited but unused: `muzzle`, `muzzlesmoke` (replaced by the two barrels' own) and
// `clipShell` (there is no magazine model). `deactivateShell` is never started.
//
// Implementation: Thumper.cpp (creation, ready sequence, frame-step parts, fire, muzzle
// flash), Thumper_reload.cpp (reloads, load step, shells).
#include <string>

#include "weapons/genericShooter.h"

namespace sp {

class Thumper : public genericShooter {
  public:
    Thumper();

    // ---- Configured fields ----
    Ref<GameObject> muzzleLeft;
    Ref<GameObject> muzzlesmokeleft;  // carries a SmokeEmitter
    Ref<GameObject> muzzleRight;
    Ref<GameObject> muzzlesmokeright;  // carries a SmokeEmitter
    AudioClip reload2Sound;            // the one-round reload
    std::string reload2Anim = "reload2";

    // ---- Operations ----
    void onstart() override;
    void fire() override;
    void reload() override;
    void doswitch() override;
    Routine setreload(float waitTime) override;
    virtual Routine setreload2(float waitTime);
    Routine ejectshell(float waitTime) override;
    Routine flashthemuzzle() override;

    // The barrel the next shot leaves from: the right one with a single round left.
    const Ref<GameObject>& next_muzzle() const {
        return currentammo == 1 ? muzzleRight : muzzleLeft;
    }

  protected:
    void awake() override;

  private:
    void block_for_reload();
    void end_reload();
    void load_step();
};

}  // namespace sp
