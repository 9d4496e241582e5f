#pragma once
// Copies of short-lived effect templates (spent shells, tracers, impact bursts) built once and
// shown again and again, so that firing builds and destroys no objects in a running match.
#include <limits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"

namespace sp::shooter {

// An effect's time on screen, in scaled time from when its object is shown. Built into a
// template it destroys the object when the time is up; on a pooled copy it hides the copy.
class EffectLifetime : public Component {
  public:
    float seconds = 1.0f;

    bool pooled() const { return pooled_; }
    bool expired() const;

  protected:
    void awake() override;
    void on_enable() override;
    void update() override;

  private:
    friend class EffectPool;
    float limit_ = std::numeric_limits<float>::infinity();  // the taker's, when shorter
    double ends_at_ = 0.0;
    bool pooled_ = false;
};

class EffectPool : public SceneSystem {
  public:
    static constexpr int kMaxCopies = 256;  // per template; beyond it the oldest is reused

    explicit EffectPool(Scene& scene) : scene_(scene) {}

    // Builds hidden copies of `prefab` until it has `count`.
    void reserve(const Prefab& prefab, int count);
    // A copy shown at the pose, under `parent` (none: at the root), for `lifetime` seconds or
    // the template's own lifetime when that is shorter.
    GameObject& take(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                     Transform* parent = nullptr,
                     float lifetime = std::numeric_limits<float>::infinity());
    int copies(const Prefab& prefab) const;

  private:
    struct Copies {
        Prefab prefab;
        std::vector<Ref<GameObject>> objects;
        size_t next = 0;  // where the search for a hidden copy starts: the oldest first
    };
    Copies& copies_of(const Prefab& prefab);
    Ref<GameObject> build(const Prefab& prefab);
    GameObject* hidden_copy(Copies& c);

    Scene& scene_;
    std::vector<Copies> pools_;
};

}  // namespace sp::shooter
