/*
 * Owns an object's components and finds them by type, on the object itself, below it or above it.
 * Adding one constructs it, records which frame phases its type overrides, and passes it to
 * attach(), which may wake it before the caller gets the reference back. The searches below the
 * object share one recursive walk that either collects every match or stops at the first. Activity
 * is cached in each object, so searches can test it without climbing to the root.
 */
#pragma once
// A named object in a scene: a transform, a tag, a layer, an active flag and its components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/message.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace sp {

class Scene;

class GameObject : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Accepts 0 to 31; any other value is logged and the old layer stays.
    void set_layer(int layer);

    // The object's own switch. It can be true while active_in_hierarchy() is false, when a parent
    // is inactive.
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);
    bool destroying() const { return destroying_; }

    // Constructor arguments are the way to configure a component before awake(): on an active
    // object, outside scene building, awake() and on_enable() have run by the time this returns.
    template <class T, class... Args>
    T& add_component(Args&&... args);

    // The first match in the order of attachment, or null. Components being destroyed are still
    // found.
    template <class T>
    T* get_component() const;
    template <class T>
    std::vector<T*> get_components() const;
    // Self first, then descendants depth first; inactive objects only when asked.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const;
    // The same into a caller's buffer (cleared first), so a per-frame caller keeps its capacity.
    template <class T>
    void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const;
    // Self first, then each parent.
    template <class T>
    T* get_component_in_parent(bool include_inactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Named messages to every component that handles them (disabled ones too), on active
    // objects only. Return whether anyone handled the message.
    bool send_message(std::string_view name, const MessageArg& arg = {},
                      SendOptions options = SendOptions::DontRequireReceiver);
    // Starts at this object and offers the message to every active ancestor, even after one has
    // handled it.
    bool send_message_upwards(std::string_view name, const MessageArg& arg = {},
                              SendOptions options = SendOptions::DontRequireReceiver);
    bool broadcast_message(std::string_view name, const MessageArg& arg = {},
                           SendOptions options = SendOptions::DontRequireReceiver);

    // Physics calls these on every component of the object.
    void dispatch_trigger_enter(Collider& other);
    void dispatch_trigger_exit(Collider& other);
    void dispatch_collision_enter(const Collision& collision);

  private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    void attach(std::unique_ptr<Component> component);
    void hierarchy_changed(bool was_active);
    void refresh_active();
    bool deliver(const Message& message);
    // Logs only when nobody handled the message and the sender asked for a receiver.
    static void report_unhandled(std::string_view name, SendOptions options, bool handled);

    // Callers pass exactly one target: `all` to gather every match, or `first` to stop at one.
    template <class T>
    static void collect_in_children(const GameObject& go, bool include_inactive,
                                    std::vector<T*>* all, T** first);

    Scene* scene_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    // Cached result of active_self_ and the parent's state; refresh_active() keeps it current.
    bool active_in_hierarchy_ = true;
    bool destroying_ = false;
    // Held by pointer, so references to components stay valid when the vector grows.
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::add_component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from sp::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    // Must precede attach(), which registers the component and may run its hooks; until then the
    // field holds kAllPhases. The Component:: qualifier picks the base field even if T declares a
    // member of the same name.
    ref.Component::hooks_ = Component::phases_of<T>();
    attach(std::move(component));
    return ref;
}

template <class T>
T* GameObject::get_component() const {
    // A final type has no subclasses: comparing the exact type is enough, and much cheaper
    // than a failed cast (interface parts look up their rectangle chain every frame).
    if constexpr (std::is_final_v<T>) {
        for (const auto& c : components_) {
            Component& part = *c;
            // Applied to a reference, typeid gives the object's dynamic type; applied to the
            // pointer it would give only the pointer's static type.
            if (typeid(part) == typeid(T)) return static_cast<T*>(&part);
        }
    } else {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::get_components() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void GameObject::collect_in_children(const GameObject& go, bool include_inactive,
                                     std::vector<T*>* all, T** first) {
    // Ends the search of this whole branch: below an inactive object nothing is active in the
    // hierarchy, so no match is lost.
    if (!include_inactive && !go.active_in_hierarchy()) return;
    for (const auto& c : go.components_)
        if (auto* t = dynamic_cast<T*>(c.get())) {
            // In first-match mode `all` is null, so this must return before the push_back below.
            if (first) {
                *first = t;
                return;
            }
            all->push_back(t);
        }
    for (const Transform* child : go.transform_.children()) {
        collect_in_children(child->game_object(), include_inactive, all, first);
        // Ends the loop at every level once a match is found, so a later sibling cannot overwrite
        // it.
        if (first && *first) return;
    }
}

template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
    // Has to start as null, because the walk tests it after each child to decide whether to stop.
    T* found = nullptr;
    collect_in_children<T>(*this, include_inactive, nullptr, &found);
    return found;
}

template <class T>
std::vector<T*> GameObject::get_components_in_children(bool include_inactive) const {
    std::vector<T*> out;
    collect_in_children<T>(*this, include_inactive, &out, nullptr);
    return out;
}

template <class T>
void GameObject::get_components_in_children(std::vector<T*>& out, bool include_inactive) const {
    out.clear();
    collect_in_children<T>(*this, include_inactive, &out, nullptr);
}

template <class T>
T* GameObject::get_component_in_parent(bool include_inactive) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const GameObject& go = t->game_object();
        // Moves on to the parent instead of giving up. For an inactive child under an active
        // parent, the child's own components are skipped and the parent's are searched.
        if (!include_inactive && !go.active_in_hierarchy()) continue;
        if (T* c = go.get_component<T>()) return c;
    }
    return nullptr;
}

// Defined here because it needs the complete GameObject, which component.h only declares.
template <class T>
T* Component::get_component() const {
    return game_object_->get_component<T>();
}

}  // namespace sp
