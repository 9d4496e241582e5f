#pragma once
// The tween service of a scene (scene.system<TweenSystem>(), or the shorthands below): moves an
// object's local or world position, or its local scale, to a target over a duration along an
// ease curve, with an optional delay, loops (restart or ping-pong) and a completion callback.
//
// - Time is scaled unless TweenOptions::unscaled_time; tweens advance once per frame, after the
//   frame's destroys, so a tween started during frame N has moved by N's frame time at its end.
// - The start value is taken when the delay has passed, so a delayed tween starts from wherever
//   the object is then.
// - One running move and one running scale per object: a new move (local or world) replaces the
//   object's running move, a new scale its running scale. A replaced or cancelled tween does
//   not call on_complete.
// - A tween whose object is destroyed ends silently (no on_complete). Inactive objects keep
//   tweening.
// - A finite loop ends on the target (restart) or back at the start value (ping-pong, whose
//   cycle is there and back); an endless one never completes.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "kit/tween/ease.h"

namespace sp::tween {

enum class Property { LocalPosition, Position, LocalScale };
enum class Loop { None, Restart, PingPong };

struct TweenOptions {
    Ease ease = Ease::Linear;
    float delay = 0.0f;
    Loop loop = Loop::None;
    int loops = 0;  // cycles of a looping tween; 0 or less: endless
    bool unscaled_time = false;
    std::function<void()> on_complete{};
};

using TweenId = std::uint64_t;  // 0 is never a tween

class TweenSystem : public SceneSystem {
  public:
    explicit TweenSystem(Scene& scene);

    TweenId move_local(GameObject& object, glm::vec3 to, float duration, TweenOptions options = {});
    TweenId move(GameObject& object, glm::vec3 to, float duration, TweenOptions options = {});
    TweenId scale(GameObject& object, glm::vec3 to, float duration, TweenOptions options = {});
    TweenId start(GameObject& object, Property property, glm::vec3 to, float duration,
                  TweenOptions options);

    // Cancelling stops where the object is; returns whether anything was running.
    bool cancel(TweenId id);
    int cancel(const GameObject& object);

    bool is_running(TweenId id) const;
    bool is_tweening(const GameObject& object) const;
    size_t running_count() const { return tweens_.size(); }

    // Moves every tween on by the given frame times (end_frame does this each frame).
    void advance(float scaled_dt, float unscaled_dt);
    void end_frame() override;

  private:
    struct Tween {
        TweenId id = 0;
        Ref<GameObject> object;
        Property property = Property::LocalPosition;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        float duration = 0.0f;
        TweenOptions options;
        double elapsed = 0.0;
        bool started = false;
        bool done = false;
    };

    // Applies the value for the tween's elapsed time; returns true when it has finished.
    bool step(Tween& t);
    static glm::vec3 read(const GameObject& object, Property property);
    static void write(GameObject& object, Property property, glm::vec3 value);

    Scene& scene_;
    std::vector<Tween> tweens_;
    std::vector<std::function<void()>> completed_;  // kept so that a frame allocates nothing
    bool advancing_ = false;
    TweenId next_id_ = 1;
};

// Shorthands on the object's own scene.
TweenId move_local(GameObject& object, glm::vec3 to, float duration, TweenOptions options = {});
TweenId move(GameObject& object, glm::vec3 to, float duration, TweenOptions options = {});
TweenId scale(GameObject& object, glm::vec3 to, float duration, TweenOptions options = {});
int cancel(GameObject& object);

}  // namespace sp::tween
