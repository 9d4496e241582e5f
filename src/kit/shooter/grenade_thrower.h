#pragma once
// The grenade thrower, on the hand object a gun activates for a throw. On the message
// "throwstuff", when its own clip is not playing and the carried grenade count is at least 1:
// the saved count (count_key) drops by 1, show_count shows the new saved count, the carried
// count drops by 1, the throw sound plays (pitch 0.9 + 0.1 x random) with the clip throw_clip;
// eject_delay seconds later the template grenades[saved template_key] (default 0; out of range
// logs and uses 0) is created at the thrower's position and rotation, and one frame after
// that pushed with the local force (0, throw_force x 0.25, throw_force).
//
// The waits are routines of this component: deactivating it before the push cancels the rest.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/routine.h"

namespace sp {
class Animation;
class AudioSource;
}  // namespace sp

namespace sp::shooter {

class GrenadeThrower : public Component {
  public:
    std::vector<Prefab> grenades;  // templates, by the saved template index
    float eject_delay = 0.5f;      // seconds of scaled time from the throw to the release
    float throw_force = 600.0f;
    ForceMode throw_mode = ForceMode::Force;
    std::optional<AudioClip> throw_sound;
    Ref<AudioSource> audio;    // empty: the source on this object
    Ref<Animation> animation;  // empty: the clip player on this object
    std::string throw_clip = "throwAnim";
    std::string count_key = "GrenadeCount";
    std::string template_key = "fifthitem";

    // Hooks the game wires to its rig and director.
    std::function<int()> carried;          // grenades carried; empty: the saved count
    std::function<void(int)> set_carried;  // the carried count after a throw
    std::function<void(int)> show_count;   // shows the saved count after a throw

    // The throw request; returns whether a throw started.
    bool throw_stuff();

    int throws() const { return throws_; }
    // The last grenade created (empty before the release, or once it is gone).
    Ref<GameObject> last_grenade() const { return last_grenade_; }

  protected:
    void awake() override;
    bool on_message(const Message& message) override;

  private:
    Routine release(float delay);
    int template_index() const;
    void push(GameObject& grenade) const;

    int throws_ = 0;
    Ref<GameObject> last_grenade_;
};

}  // namespace sp::shooter
