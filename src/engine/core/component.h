#pragma once
// Base of every behaviour attached to a game object. The engine's frame driver calls the
// lifecycle hooks; components override the ones they need.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/hook_list.h"
#include "engine/core/message.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"

namespace sp {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& game_object() const { return *game_object_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool compare_tag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const;
    // True from the end-of-frame destroy request until the component is gone.
    bool destroying() const { return destroying_; }

    template <class T>
    T* get_component() const;

    // Timed calls by name, in scaled time. They keep running while the object is inactive and
    // are cancelled when the component is destroyed or its scene unloads.
    void invoke(std::string_view name, float delay, std::function<void()> fn);
    void invoke_repeating(std::string_view name, float delay, float rate, std::function<void()> fn);
    void cancel_invoke(std::string_view name);
    void cancel_invoke();
    bool is_invoking(std::string_view name) const;
    bool is_invoking() const;

    // Routines: member coroutines. Deactivating the object stops them; disabling does not.
    RoutineHandle start_routine(Routine routine);
    void stop_routine(RoutineHandle handle);
    void stop_all_routines();

    // The frame phases whose hook T overrides; a phase walks only such components. A hook
    // that T hides from the engine counts as overridden.
    template <class T>
    static constexpr std::uint8_t phases_of();

  protected:
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixed_update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_trigger_exit(Collider& /*other*/) {}
    virtual void on_collision_enter(const Collision& /*collision*/) {}
    // Returns true when the message was handled.
    virtual bool on_message(const Message& /*message*/) { return false; }

  private:
    friend class GameObject;
    friend class Scene;
    friend class HookList;

    void try_awake();
    void refresh_enabled_state();

    GameObject* game_object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool awake_queued_ = false;
    bool started_ = false;
    bool notified_enabled_ = false;
    bool destroying_ = false;
    std::uint8_t hooks_ = kAllPhases;  // phases the type overrides
    std::uint8_t listed_ = 0;          // phase lists that hold it
    std::uint64_t order_ = 0;          // creation order within the scene
};

template <class T>
constexpr std::uint8_t Component::phases_of() {
    constexpr bool inherits_fixed = requires {
        requires std::is_same_v<decltype(&T::fixed_update), void (Component::*)()>;
    };
    constexpr bool inherits_update = requires {
        requires std::is_same_v<decltype(&T::update), void (Component::*)()>;
    };
    constexpr bool inherits_late = requires {
        requires std::is_same_v<decltype(&T::late_update), void (Component::*)()>;
    };
    return static_cast<std::uint8_t>((inherits_fixed ? 0 : phase_bit(Phase::FixedUpdate)) |
                                     (inherits_update ? 0 : phase_bit(Phase::Update)) |
                                     (inherits_late ? 0 : phase_bit(Phase::LateUpdate)));
}

}  // namespace sp
