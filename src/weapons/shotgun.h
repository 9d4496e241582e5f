#pragma once
// The pump-action shotgun: the core gun whose shot casts its pellets and then pumps, loaded
// one shell at a time, with a camera kick per shot that eases while zoomed.
//
// Inherited but unused: `reloadAnim`, `reloadSound`, `fireAnimSpeed` (fireAnim plays at its
// own speed), `clipShell` (no magazine model) and `deactivateShell`.
//
// Implementation: shotgun.cpp (ready sequence, poses, aim, dry clip), shotgun_fire.cpp (fire,
// the pump and the shell-by-shell reload).
#include "weapons/genericShooter.h"

namespace sp {

class shotgun : public genericShooter {
  public:
    shotgun() {
        recoil = 5;
        rearm_on_dry_click = true;
        detection_cues = false;
    }

    // ---- Configured fields (the scene sets them) ----
    Ref<GameObject> handshell;  // the shell shown in the hand while loading
    AudioClip pumpSound;
    std::string pumpAnim = "pump";
    std::string toreloadAnim = "toreload";  // start of loading
    std::string reloadonceAnim = "reloadonce";
    AudioClip reloadonceSound;
    std::string reloadlastAnim = "reloadlast";  // end of loading
    AudioClip reloadlastSound;

    // ---- Operations ----
    void onstart() override;
    void fire() override;
    void reload() override;
    void doswitch() override;
    // Shell by shell; the waits come from the loading clips, so waitTime is not used.
    Routine setreload(float waitTime) override;
    Routine ejectshell(float waitTime) override;
    // The shot with its pellets, then the pump unless it was the last shell.
    Routine setfire();

    // True from a shot until its pump is over.
    bool cycling() const { return cycling_; }

  protected:
    void on_enable() override;
    void on_disable() override;
    void pose_step() override;
    void aim_toggle() override;
    void toggle_zoom_out() override;
    void zoom_fire_step() override;

  private:
    void shoot();
    float length_of(const std::string& clip) const;

    bool cycling_ = false;
};

}  // namespace sp
