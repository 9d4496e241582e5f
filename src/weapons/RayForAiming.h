#pragma once
// A short-lived enemy lock for a player driven by the first-person kit: a ray from
// `RightSidePoint` along its forward axis locks an object tagged "Enemy" and switches the
// fire buttons' touch sharing off; leaving the enemy ends the lock and blocks a new one for
// 2 s. It also keeps the director's aiming arrow pointed at `hitPoint`.
//
// The lock fields belong with the kit's player; the kit player does not carry them yet, so
// they live here under their own names.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/layers.h"

namespace sp {

class RayForAiming : public Component {
  public:
    static constexpr float kLockCooldown = 2.0f;
    static constexpr float kLockRange = 1000.0f;

    // ---- Lock fields ----
    float TimetoAgainLock = 0;  // seconds until a new lock is allowed
    Ref<GameObject> hitPoint;   // what the aiming arrow looks at
    Ref<GameObject> RightSidePoint;
    Ref<GameObject> Enemy_In_Target;
    bool InTarget = false;

    // ---- Configured fields ----
    std::uint32_t layr = kDefaultRaycastLayers;
    // The touch controls of the director's fire buttons whose sharing the lock switches.
    std::vector<std::string> fire_controls{"Fire1"};

  protected:
    void update() override;

  private:
    void lock_step();
    void set_fire_sharing(bool share) const;
};

}  // namespace sp
