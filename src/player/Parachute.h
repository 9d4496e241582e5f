#pragma once
// A paratrooper's drop. The component sits on the parachute rig (which carries the rigid body
// and the collider) with the bot as its first child. At 2.5 s, or at once on touching the
// ground, the bot is released: rig physics removed, bot detached, its scripts and navigation
// switched on. At 3 s the rig and the parachute are destroyed. The saved team deathmatch wins
// set the bot's gun difficulty when the drop starts.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace sp {

class Parachute : public Component {
  public:
    // ---- Configured fields ----
    Ref<GameObject> parachute;            // the canopy object, destroyed with the rig
    Ref<GameObject> pelvis;               // the bot's body, hidden during the fall
    Ref<Collider> collider;               // the rig's collider, removed on release
    Ref<Component> navAgent;              // the bot's navigation agent, enabled on release
    std::vector<Ref<Component>> scripts;  // the bot's behaviours, enabled on release
    Ref<Animator> anim;                   // plays "CloseParachute" on release

    bool isDisabled = false;
    // A rig lent out again by a pool: the release switches the rig's body and collider off
    // instead of removing them, and the 3 s step hides the rig instead of destroying it.
    bool pooled = false;

    // Releases the bot; runs once.
    void DisableParachute();
    // Destroys the parachute object and the rig.
    void DestroyParent();
    // A pooled rig: puts the released bot back under the rig as built (before the rig is
    // hidden), and starts the drop again as a new rig would.
    void Reattach();
    void Rearm();

  protected:
    void start() override;
    void on_collision_enter(const Collision& collision) override;

  private:
    void begin_drop();
    void apply_difficulty();

    Ref<GameObject> rider_;  // the bot hanging under the rig
};

}  // namespace sp
