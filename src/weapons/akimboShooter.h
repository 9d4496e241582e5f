#pragma once
// A pair of pistols, one in each hand: one clip, one reserve, one hit-scan component and one
// clip player shared by both, while successive shots alternate between the first and the
// second pistol, each with its own muzzle flash, smoke, shot sound source, fire clip and shell
// port. Everything not replaced here is the core gun's.
//
// The camera kicks on every shot (recoil starts at 5) until a zoom-out through a reload or a
// switch away sets recoil to 0 for good.
//
// Inherited but unused (the pair has its own or none): fireAudioSource, fireAnim, shellPos,
// muzzle, muzzlesmoke (replaced by the numbered pairs), clipShell and deactivateShell (no
// magazine model is hidden), runZrotation (the running pose has no roll), flashthemuzzle and
// ejectshell (replaced by the numbered routines).
//
// Implementation: akimboShooter.cpp (start, ready sequence, messages, frame step, poses),
// akimboShooter_fire.cpp (fire, muzzle flashes, shells, reload, grenade throw).
#include <string>

#include "weapons/genericShooter.h"

namespace sp {

class akimboShooter : public genericShooter {
  public:
    akimboShooter();

    // ---- Configured fields: number 1 is the first pistol, number 2 the second ----
    Ref<AudioSource> fireAudioSource1;
    Ref<AudioSource> fireAudioSource2;
    std::string fireAnim1 = "fire";
    std::string fireAnim2 = "fire2";
    Ref<GameObject> shellPos1;
    Ref<GameObject> shellPos2;
    Ref<GameObject> muzzle1;
    Ref<GameObject> muzzle2;
    Ref<GameObject> muzzlesmoke1;  // carries a SmokeEmitter
    Ref<GameObject> muzzlesmoke2;

    // ---- Run-time state ----
    bool fireleft = false;  // the next shot belongs to the second pistol

    // ---- Operations ----
    void doRetract() override;
    void onstart() override;
    void fire() override;
    void reload() override;
    void doswitch() override;
    Routine flashthemuzzle1();
    Routine flashthemuzzle2();
    Routine ejectshell1(float waitTime);
    Routine ejectshell2(float waitTime);

  protected:
    void awake() override;
    void on_disable() override;

    void pose_step() override;
    void toggle_zoom_out() override;

  private:
    // Zoom-out bookkeeping of a reload or a switch away: one step back, no tween.
    // The shot of the pistol whose turn it is.
    void fire_pistol(bool second);
    // Puts out flashes whose routines a deactivation stopped halfway.
    void end_flashes();
};

}  // namespace sp
