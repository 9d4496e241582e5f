#pragma once
// Copies of one template built while the scene loads and lent out again and again, for objects
// a running game makes and removes over and over (bots that respawn, dropped pick-ups). A copy
// is built hidden, so its awake waits for its first use. A copy given back is hidden with no
// timed call or routine of its components left; taken again, its objects' active flags and its
// components' enabled flags are as built. The state the components gathered while in use is
// the owner's to reset: `reset` runs on a copy taken for the second time or later, after its
// pose and flags are set and before it shows.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace sp {

class Scene;

class PrefabPool {
  public:
    PrefabPool() = default;
    PrefabPool(Scene& scene, Prefab prefab);

    std::function<void(GameObject&)> reset;
    // Runs once on every copy as it is built, still hidden (wiring the owner needs).
    std::function<void(GameObject&)> on_build;
    // A copy taken runs its frame hooks after everything made so far, where a copy made at
    // that moment would, instead of in its build's place: a match plays as it did when its
    // objects were made on demand.
    bool fresh_order = false;

    const Prefab& prefab() const { return prefab_; }
    // Builds hidden copies until there are `count`.
    void reserve(int count);
    // A hidden copy shown at the pose; when every copy is out, one more is built (logged once).
    GameObject& take(glm::vec3 position, glm::quat rotation = glm::quat(1, 0, 0, 0));
    // Hides a copy that was taken; false (and nothing done) for anything else.
    bool give_back(GameObject& object);
    bool owns(const GameObject& object) const;

    int size() const { return static_cast<int>(copies_.size()); }
    int lent() const;

  private:
    struct Copy {
        Ref<GameObject> object;
        std::vector<bool> flags;  // active_self of each object, enabled of each component
        bool lent = false;
        bool used = false;
    };
    Copy build();
    Copy* free_copy();

    Scene* scene_ = nullptr;
    Prefab prefab_;
    std::vector<Copy> copies_;
    bool warned_dry_ = false;
};

}  // namespace sp
