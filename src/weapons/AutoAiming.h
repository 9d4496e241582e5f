#pragma once
// The camera's aim assist. Once per physics step it probes straight ahead with a sphere; a hit
// volume tagged "HitBox" (met directly or inside the bot body the probe met) farther than
// `mindistance` and not hidden behind the world is locked, and over about two seconds the
// camera and the weapon holder (horizontally) swing onto it. Any look input drops the lock.
// A dying bot releases the lock through `locked` and `target`; playerrotate reads `locked`.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/layers.h"
#include "engine/time/routine.h"

namespace sp {

class AutoAiming : public Component {
  public:
    static Ref<AutoAiming> ins;  // the first aim assist created; later ones do not replace it

    // ---- Configured fields (scene settings; no built-in values in the design) ----
    float sphereRadius = 0.3f;
    float maxDistance = 60.0f;
    float mindistance = 2.0f;
    std::uint32_t layerMask = layer_bit(kNpcsLayer);
    Ref<GameObject> weapons;  // the weapon holder turned towards the target
    // What blocks the view of a target: the world, not bots, the player or triggers.
    std::uint32_t sight_mask =
        kDefaultRaycastLayers &
        ~(layer_bit(kNpcsLayer) | layer_bit(kPlayerLayer) | layer_bit(kPlayerBodyLayer));

    // ---- State ----
    bool locked = false;
    bool isworking = true;  // false: no new target is searched
    Ref<GameObject> target;
    glm::vec3 tmp{0.0f};   // where the weapon holder looks
    glm::vec3 tmp1{0.0f};  // where the camera looks
    float x = 0;           // blend from the forward view (0) to the target (1)

    // The probe; locks and starts the ramp on a hit volume. Only while isworking.
    void checkTarget();
    // The ramp: one frame, then +0.05 every 0.1 s until x reaches 1.
    Routine settarsnap();

  protected:
    void awake() override;
    void fixed_update() override;
    void on_destroy() override;

  private:
    void drop_lock();
    GameObject* hit_volume(GameObject& struck, glm::vec3 from, glm::vec3 forward) const;
    bool in_sight(glm::vec3 from, const GameObject& volume) const;
    void follow_target();
};

inline Ref<AutoAiming> AutoAiming::ins;

}  // namespace sp
