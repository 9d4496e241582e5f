#pragma once
// The automatic rifle: the core gun with a visible belt of eight rounds, a camera kick per
// shot, a short and a long reload clip, and an aim that never touches the player's "inscope"
// or the kick.
//
// Inherited but unused: `runZrotation` (the running rotation is (runXrotation, runYrotation,
// 0)), `clipShell` (no magazine model), `deactivateShell` and `ammoplus` (this gun has neither;
// ammoplus only logs).
//
// Implementation: machinegun.cpp (ready sequence, poses, aim, belt), machinegun_fire.cpp
// (fire, reload and the routines).
#include "weapons/genericShooter.h"

namespace sp {

class machinegun : public genericShooter {
  public:
    static constexpr int kBeltRounds = 8;

    machinegun() {
        recoil = 5;
        detection_cues = false;
        tween_back_after_throw = false;
    }

    // ---- Configured fields (the scene sets them) ----
    // The visible rounds of the belt; bullet1 is the last to go.
    Ref<GameObject> bullet1, bullet2, bullet3, bullet4, bullet5, bullet6, bullet7, bullet8;
    std::string reload2Anim = "reload2";  // the short reload
    AudioClip reload2Sound;

    // ---- Operations ----
    void ammoplus() override;
    void onstart() override;
    void fire() override;
    void reload() override;
    void doswitch() override;
    Routine setreload(float waitTime) override;
    Routine ejectshell(float waitTime) override;

    // Belt round by number 1..8; empty outside.
    Ref<GameObject> belt(int number) const;
    // The belt cartridge that the next shot removes (empty when none).
    const Ref<GameObject>& next_bullet() const { return nextbullet; }

  protected:
    void on_disable() override;
    void pose_step() override;
    void toggle_zoom_in() override;
    void toggle_zoom_out() override;
    void empty_clip_step() override;
    void zoom_fire_step() override;

  private:
    void belt_step();
    // The toggle's zoom-out, moving one step back toward the hip instead of a tween.
    void shoot();

    Ref<GameObject> nextbullet;
};

}  // namespace sp
