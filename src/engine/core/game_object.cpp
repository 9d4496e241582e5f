/*
 * Carries activity changes, messages and physics events from an object to its components and
 * through the hierarchy. An object's effective activity combines its own switch with its parent's
 * effective state, and a flip wakes, enables or disables the components before it moves on to the
 * children. Messages reach active objects only, and a component being destroyed receives neither
 * messages nor physics events.
 */
#include "engine/core/game_object.h"

#include "engine/core/scene.h"
#include "engine/util/log.h"

namespace sp {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() {
    mark_dead();
    components_.clear();
}

void GameObject::set_layer(int layer) {
    if (layer < 0 || layer > 31) {
        log("Layer ", layer, " of '", name_, "' is outside 0..31; kept ", layer_);
        return;
    }
    if (layer_ == layer) return;
    ++scene_->change_count_;
    layer_ = layer;
    transform_.notify_observer();
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    refresh_active();
}

void GameObject::hierarchy_changed(bool /*was_active*/) {
    refresh_active();
}

// Recomputes the cached state and stops where nothing changed. Switching on a child whose parent
// is inactive changes only active_self_: now is still false, so no hook runs and its descendants
// are not visited.
void GameObject::refresh_active() {
    const Transform* parent = transform_.parent();
    bool now = active_self_ && (!parent || parent->game_object().active_in_hierarchy_);
    if (now == active_in_hierarchy_) return;
    // Stored before the hooks and the children, because both read it.
    active_in_hierarchy_ = now;
    // Hooks may add components, which can reallocate the vector; indexing survives that where
    // iterators would not.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (now) {
            // Wakes a component that was attached while the object was inactive. For one already
            // awake this does nothing, and the next call sends on_enable().
            c->try_awake();
            c->refresh_enabled_state();
        } else {
            c->refresh_enabled_state();
            // After on_disable(), so that hook still runs before its routines are stopped.
            scene_->routines().stop_owner(c);
        }
    }
    for (size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->game_object().refresh_active();
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.game_object_ = this;
    components_.push_back(std::move(component));
    // Owner and scene registration come before try_awake(), since awake() may already use both.
    scene_->register_component(c);
    c.try_awake();
}

// Offers the message to each component in turn, without stopping at the first that handles it.
bool GameObject::deliver(const Message& message) {
    bool handled = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->destroying_ && c->on_message(message)) handled = true;
    }
    return handled;
}

void GameObject::report_unhandled(std::string_view name, SendOptions options, bool handled) {
    if (!handled && options == SendOptions::RequireReceiver)
        log("SendMessage ", name, " has no receiver!");
}

bool GameObject::send_message(std::string_view name, const MessageArg& arg, SendOptions options) {
    Message m{name, arg};
    bool handled = active_in_hierarchy_ && deliver(m);
    report_unhandled(name, options, handled);
    return handled;
}

bool GameObject::send_message_upwards(std::string_view name, const MessageArg& arg,
                                      SendOptions options) {
    Message m{name, arg};
    bool handled = false;
    for (Transform* t = &transform_; t; t = t->parent()) {
        GameObject& go = t->game_object();
        // An inactive level is skipped but the climb goes on, as an ancestor further up may be
        // active.
        if (go.active_in_hierarchy_ && go.deliver(m)) handled = true;
    }
    report_unhandled(name, options, handled);
    return handled;
}

namespace {
// Takes deliver as a function pointer because the member is private: the lambda written inside
// broadcast_message() has access, this free function does not.
bool broadcast(GameObject& go, const Message& m, bool (*deliver)(GameObject&, const Message&)) {
    // Cuts off the whole branch, since nothing below an inactive object is active in the
    // hierarchy.
    if (!go.active_in_hierarchy()) return false;
    bool handled = deliver(go, m);
    const auto& children = go.transform().children();
    for (size_t i = 0; i < children.size(); ++i)
        if (broadcast(children[i]->game_object(), m, deliver)) handled = true;
    return handled;
}
}  // namespace

bool GameObject::broadcast_message(std::string_view name, const MessageArg& arg,
                                   SendOptions options) {
    Message m{name, arg};
    bool handled =
        broadcast(*this, m, [](GameObject& g, const Message& msg) { return g.deliver(msg); });
    report_unhandled(name, options, handled);
    return handled;
}

void GameObject::dispatch_trigger_enter(Collider& other) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->destroying_) components_[i]->on_trigger_enter(other);
}

void GameObject::dispatch_trigger_exit(Collider& other) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->destroying_) components_[i]->on_trigger_exit(other);
}

void GameObject::dispatch_collision_enter(const Collision& collision) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->destroying_) components_[i]->on_collision_enter(collision);
}

}  // namespace sp
