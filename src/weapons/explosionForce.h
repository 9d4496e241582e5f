#pragma once
// The blast component of explosion objects (grenades, rockets). When its object starts it takes
// the fixed world rotation `myrotation`, removes its object after `waitTime` seconds, plays one
// of `explodeSounds` (never the one it played last) and hits every collider within `radius`
// whose object is tagged "HitBox": a rigid body on that object gets an explosion force
// (`power`, radius `radius`, upward modifier 3), and an object without a sphere collider gets
// "Damage" with the full `damage` sent upwards, once per such volume and without fall-off.
// While its object is active the director's headshot suppression flag is set.
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sp {

class explosionForce : public Component {
  public:
    static constexpr float kUpwardsModifier = 3.0f;

    float radius = 5.0f;
    float power = 200.0f;
    float waitTime = 5.0f;
    float damage = 150.0f;
    std::vector<AudioClip> explodeSounds;  // at least two
    glm::vec3 myrotation{0.0f};            // degrees
    Ref<AudioSource> myaudio;              // found on the object at start

    // Hit volumes the blast reached at start: how many were pushed and how many damaged.
    int pushed() const { return pushed_; }
    int damaged() const { return damaged_; }

  protected:
    void on_enable() override;
    void start() override;
    void on_disable() override;

  private:
    void play_sound();
    void blast();

    int pushed_ = 0;
    int damaged_ = 0;
};

// The director's flag that keeps head hits from counting as headshots during a blast.
void set_grenade_blast_flag(bool on);

}  // namespace sp
