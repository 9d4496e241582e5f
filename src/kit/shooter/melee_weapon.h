#pragma once
// The melee weapon, on the object a gun activates for a strike. On the message "melee", when
// its clip is not playing, it plays one of attack_clips at random with attack_sound (pitch
// 0.9 + 0.1 x random) and, fire_delay seconds later, casts one hit-scan ray (range 3, spread
// 0.1) from ray_origin that pushes a hit body by 500 and sends "Damage" 50 up from what it
// hits; a hit tagged "flesh" gets blood_effect, any other hit melee_effect.
//
// The delay is a routine of this component: deactivating it first cancels the strike.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/layers.h"
#include "engine/time/routine.h"
#include "kit/shooter/hit_scan.h"

namespace sp {
class Animation;
class AudioSource;
}  // namespace sp

namespace sp::shooter {

class MeleeWeapon : public Component {
  public:
    std::vector<std::string> attack_clips;
    std::optional<AudioClip> attack_sound;
    Ref<AudioSource> audio;      // empty: the source on this object
    Ref<Animation> animation;    // empty: the clip player on this object
    Ref<GameObject> ray_origin;  // the ray starts here along its forward axis; empty: this object
    float fire_delay = 0.2f;     // seconds of scaled time from the swing to the hit
    float range = 3.0f;
    float spread = 0.1f;
    float force = 500.0f;
    float damage = 50.0f;
    std::uint32_t layer_mask = kDefaultRaycastLayers;
    QueryTriggers triggers = QueryTriggers::Collide;
    std::string flesh_tag = "flesh";
    Prefab blood_effect;
    Prefab melee_effect;
    float effect_lifetime = 3.0f;

    // The strike request; returns whether a swing started.
    bool strike();

    int strikes() const { return strikes_; }
    // The ray of the last hit cast (after the delay), empty before the first.
    const std::optional<ShotRay>& last_ray() const { return last_ray_; }

  protected:
    void awake() override;
    bool on_message(const Message& message) override;

  private:
    Routine hit_after(float delay);
    void cast();

    int strikes_ = 0;
    std::optional<ShotRay> last_ray_;
};

}  // namespace sp::shooter
