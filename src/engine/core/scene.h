#pragma once
// A scene owns its objects, their timed calls and routines, and per-scene systems such as the
// physics world. The frame driver walks it in the engine's fixed order.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/hook_list.h"
#include "engine/core/prefab.h"
#include "engine/time/routine_runner.h"
#include "engine/time/timer_queue.h"

namespace sp {

class Engine;

// A per-scene service driven by the frame loop (physics, audio, ...).
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    virtual void fixed_step(float /*dt*/) {}
    virtual void end_frame() {}
};

class Scene {
  public:
    Scene(Engine& engine, std::string name, int build_index);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    int build_index() const { return build_index_; }

    // Objects created while a build scope is open get their awake when the outermost scope
    // closes, so a builder can fill configured fields first.
    class BuildScope {
      public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Scene& scene_;
        int exceptions_;
    };
    bool building() const { return build_depth_ > 0; }

    GameObject& create(std::string name, GameObject* parent = nullptr);
    GameObject& instantiate(const Prefab& prefab, glm::vec3 position = glm::vec3(0.0f),
                            glm::quat rotation = glm::quat(1, 0, 0, 0),
                            Transform* parent = nullptr);

    // Destruction takes effect at the end of the frame; with a delay, after that much scaled time.
    void destroy(GameObject& object, float delay = 0.0f);
    void destroy(Component& component);
    // For teardown paths that cannot wait for the frame's end.
    void destroy_immediate(GameObject& object);

    // Finding: active objects only, in creation order.
    GameObject* find(std::string_view name) const;
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_objects_with_tag(std::string_view tag) const;
    template <class T>
    T* find_object_of_type(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> find_objects_of_type(bool include_inactive = false) const;
    // The same into `out`, which keeps its room: a scan that allocates nothing.
    template <class T>
    void find_objects_of_type(std::vector<T*>& out, bool include_inactive = false) const;

    std::vector<GameObject*> root_objects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t object_count() const { return objects_.size(); }

    // Bumped whenever a transform or a layer in the scene changes, so that systems mirroring
    // object poses (physics) can skip scanning an unchanged scene.
    std::uint64_t change_count() const { return change_count_; }

    TimerQueue& timers() { return timers_; }
    RoutineRunner& routines() { return routines_; }

    // The scene's instance of a system, created on first use.
    template <class S>
    S& system();
    template <class S>
    S* find_system() const;

    // Frame phases, called by the engine in its fixed order.
    void run_fixed_step();
    void run_starts();
    void run_updates();
    void run_late_updates();
    void run_end_of_frame();

    // Gives the tree's components that no frame phase lists a place after every component made
    // so far, as if they were made now (a pooled copy shown runs its hooks where a new one would).
    void renumber(GameObject& root);

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void register_component(Component& component);
    void list_phases(Component& component);
    HookList& phase_list(Phase phase) { return phase_lists_[static_cast<size_t>(phase)]; }
    void queue_awake(Component& component);
    void flush_awakes();
    void collect_subtree(GameObject& root, std::vector<GameObject*>& out);
    void teardown_components(std::span<Component* const> doomed);
    void delete_objects(const std::vector<GameObject*>& doomed);
    void process_destroys();
    void destroy_queued_components();
    void destroy_queued_objects();
    void teardown();

    Engine& engine_;
    std::string name_;
    int build_index_;
    int build_depth_ = 0;

    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
    TimerQueue timers_;
    RoutineRunner routines_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order
    std::array<HookList, kPhaseCount> phase_lists_{
        HookList(Phase::FixedUpdate), HookList(Phase::Update), HookList(Phase::LateUpdate)};
    std::uint64_t next_order_ = 0;
    std::vector<Component*> pending_start_;  // awoken, waiting for their start
    bool starts_may_run_ = false;            // one of them may have become ready
    std::vector<Component*> pending_awake_;  // created inside a build scope
    std::vector<Ref<GameObject>> destroy_objects_;
    std::vector<Ref<Component>> destroy_components_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double due;
    };
    std::vector<DelayedDestroy> delayed_destroys_;
    // Scratch of the end-of-frame destroys, kept so that a frame allocates nothing.
    std::vector<Ref<Component>> component_batch_;
    std::vector<Ref<GameObject>> object_batch_;
    std::vector<GameObject*> doomed_objects_;
    std::vector<GameObject*> doomed_sorted_;
    std::vector<bool> doomed_taken_;
    std::vector<Component*> doomed_components_;
    std::vector<const GameObject*> doomed_set_;
    std::vector<Component*> awake_batch_;
    bool flushing_awakes_ = false;
    std::uint64_t change_count_ = 0;
};

template <class T>
T* Scene::find_object_of_type(bool include_inactive) const {
    for (Component* c : components_)
        if (!c->destroying() && (include_inactive || c->game_object().active_in_hierarchy()))
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::find_objects_of_type(bool include_inactive) const {
    std::vector<T*> out;
    find_objects_of_type(out, include_inactive);
    return out;
}

template <class T>
void Scene::find_objects_of_type(std::vector<T*>& out, bool include_inactive) const {
    out.clear();
    for (Component* c : components_)
        if (!c->destroying() && (include_inactive || c->game_object().active_in_hierarchy()))
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
}

template <class S>
S& Scene::system() {
    if (S* s = find_system<S>()) return *s;
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    systems_.emplace_back(std::type_index(typeid(S)), std::move(owned));
    return ref;
}

template <class S>
S* Scene::find_system() const {
    for (const auto& [type, sys] : systems_)
        if (type == std::type_index(typeid(S))) return static_cast<S*>(sys.get());
    return nullptr;
}

}  // namespace sp
