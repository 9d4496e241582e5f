/*
 * Owns a scene's objects and carries their components through life: awake when the outermost build
 * scope closes, start once active and enabled, then the phase lists for the frame hooks.
 * Destroying only marks and queues; process_destroys later runs the disable and destroy hooks,
 * takes the pointers out of the scene's lists and frees the memory, in that order. Hooks may
 * create or destroy while these passes run, so queues are swapped out or walked by index.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <exception>
#include <span>

#include "engine/core/engine.h"
#include "engine/util/log.h"
#include "engine/util/scoped_flag.h"

namespace sp {

namespace {
// Drops repeats but keeps the order of first appearance: destroy hooks run in the order the
// objects were destroyed, never in the order of their addresses.
void keep_first(std::vector<GameObject*>& objects, std::vector<GameObject*>& sorted,
                std::vector<bool>& taken) {
    sorted.assign(objects.begin(), objects.end());
    std::sort(sorted.begin(), sorted.end());
    taken.assign(sorted.size(), false);
    std::erase_if(objects, [&](GameObject* go) {
        // Equal addresses share the first matching slot. For B, A, B the sorted list is A, B, B:
        // the first B takes slot 1, A takes slot 0, and the second B finds slot 1 taken and is
        // removed.
        const auto at = std::lower_bound(sorted.begin(), sorted.end(), go) - sorted.begin();
        if (taken[static_cast<size_t>(at)]) return true;
        taken[static_cast<size_t>(at)] = true;
        return false;
    });
}
}  // namespace

Scene::Scene(Engine& engine, std::string name, int build_index)
    : engine_(engine),
      name_(std::move(name)),
      build_index_(build_index),
      timers_(engine.time()),
      routines_(engine.time()) {
    // The destroy lists start at a working size: a match's first kills would grow them.
    constexpr size_t kObjects = 64;
    for (auto* list : {&destroy_objects_, &object_batch_})
        list->reserve(kObjects / 4);
    for (auto* list : {&destroy_components_, &component_batch_})
        list->reserve(kObjects / 4);
    for (auto* list : {&doomed_objects_, &doomed_sorted_})
        list->reserve(kObjects);
    doomed_taken_.reserve(kObjects);
    doomed_components_.reserve(kObjects * 4);
    doomed_set_.reserve(kObjects);
    delayed_destroys_.reserve(kObjects / 4);
}

Scene::~Scene() {
    teardown();
}

// The count of exceptions in flight is kept so that a scope opened during unwinding is not
// mistaken for one that failed. Opened at 1 and closed at 1, it flushes; closed at 2, it discards
// its queue.
Scene::BuildScope::BuildScope(Scene& scene)
    : scene_(scene), exceptions_(std::uncaught_exceptions()) {
    ++scene_.build_depth_;
}

Scene::BuildScope::~BuildScope() {
    // Only the outermost scope goes on; an inner one closing from depth 2 to 1 leaves the awakes
    // queued.
    if (--scene_.build_depth_ != 0) return;
    // A builder that threw leaves a half-built tree that is about to be thrown away.
    if (std::uncaught_exceptions() > exceptions_) {
        // Clearing the flag lets a component that survives be queued again.
        for (Component* c : scene_.pending_awake_)
            c->awake_queued_ = false;
        scene_.pending_awake_.clear();
        return;
    }
    scene_.flush_awakes();
}

GameObject& Scene::create(std::string name, GameObject* parent) {
    // Objects are held by pointer, so references handed out stay valid when the vector grows.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& go = *objects_.back();
    if (parent) go.transform().set_parent(&parent->transform(), false);
    return go;
}

GameObject& Scene::instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                               Transform* parent) {
    BuildScope scope(*this);
    GameObject& root = create(prefab.name() + "(Clone)");
    if (parent) root.transform().set_parent(parent, false);
    prefab.build(root);
    // Set after the builder has run, so it replaces a root pose the builder chose. The scope is
    // still open here, so queued awakes see the final pose.
    root.transform().set_position_and_rotation(position, rotation);
    return root;
}

// With a delay the object is not marked yet: it can still be found, and an earlier destroy still
// works. The weak reference lets the delayed entry lapse if the object is gone by then.
void Scene::destroy(GameObject& object, float delay) {
    if (object.destroying_) return;
    if (delay > 0.0f) {
        delayed_destroys_.push_back(
            {Ref<GameObject>(object), engine_.time().time_precise() + delay});
        return;
    }
    object.destroying_ = true;
    destroy_objects_.emplace_back(object);
}

void Scene::destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    destroy_components_.emplace_back(component);
}

// Works on local lists, so a call from a destroy hook does not overwrite the member lists that
// destroy_queued_objects is using.
void Scene::destroy_immediate(GameObject& object) {
    std::vector<GameObject*> doomed;
    collect_subtree(object, doomed);
    std::vector<Component*> comps;
    for (GameObject* go : doomed)
        for (auto& c : go->components_)
            comps.push_back(c.get());
    teardown_components(comps);
    delete_objects(doomed);
}

// A linear search in creation order that returns the first match; hidden objects and those marked
// for destruction are passed over.
GameObject* Scene::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->active_in_hierarchy() && !o->destroying_ && o->name() == name) return o.get();
    return nullptr;
}

GameObject* Scene::find_with_tag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->active_in_hierarchy() && !o->destroying_ && o->compare_tag(tag)) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::find_objects_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->active_in_hierarchy() && !o->destroying_ && o->compare_tag(tag))
            out.push_back(o.get());
    return out;
}

// Unlike the searches above, this includes hidden objects and those marked for destruction.
std::vector<GameObject*> Scene::root_objects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

void Scene::register_component(Component& component) {
    component.order_ = next_order_++;
    components_.push_back(&component);
    for (HookList& list : phase_lists_)
        list.note_created(component);
}

void Scene::renumber(GameObject& root) {
    // Phase lists are sorted by order_ and searched by halving, so the number of a listed
    // component must not change in place. A hidden component can stay listed until a walk drops
    // it, and then keeps its old number.
    for (const auto& c : root.components())
        if (c->listed_ == 0) c->order_ = next_order_++;
    for (Transform* child : root.transform().children())
        renumber(child->game_object());
}

// Offers the component to each list; those whose hook its type lacks ignore it.
void Scene::list_phases(Component& component) {
    for (HookList& list : phase_lists_)
        list.add(component);
}

void Scene::queue_awake(Component& component) {
    if (component.awake_queued_) return;
    component.awake_queued_ = true;
    pending_awake_.push_back(&component);
}

void Scene::flush_awakes() {
    // Awake may create objects; those are awoken at once since no scope is open any more. The
    // batch trades places with the queue, so both keep their capacity; an awake that closes a
    // scope of its own flushes through a list of its own.
    std::vector<Component*> nested;
    std::vector<Component*>& queue = flushing_awakes_ ? nested : awake_batch_;
    queue.swap(pending_awake_);
    ScopedFlag depth(flushing_awakes_);
    for (Component* c : queue) {
        // Cleared before the call, so the component can be queued again from inside its own awake.
        c->awake_queued_ = false;
        c->try_awake();
    }
    queue.clear();
}

// Puts a parent before its children, which also sets the order of their destroy hooks.
void Scene::collect_subtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children())
        collect_subtree(child->game_object(), out);
}

// Two passes, so every on_disable in the group runs before the first on_destroy, while the whole
// group still exists. The notified flag is cleared before its hook, so a nested teardown does not
// call it twice.
void Scene::teardown_components(std::span<Component* const> doomed) {
    for (Component* c : doomed) {
        c->destroying_ = true;
        if (c->notified_enabled_) {
            c->notified_enabled_ = false;
            c->on_disable();
        }
    }
    for (Component* c : doomed) {
        // A component that never awoke gets no on_destroy.
        if (c->awoken_) c->on_destroy();
        // Timers and routines are stopped after the hook, which catches those the hook itself
        // started.
        timers_.cancel_all(c);
        routines_.stop_owner(c);
    }
}

void Scene::delete_objects(const std::vector<GameObject*>& doomed) {
    // Membership, not the destroying flag: objects queued for the frame's end carry that flag
    // too, and their components have not been torn down yet.
    std::vector<const GameObject*>& set = doomed_set_;
    set.assign(doomed.begin(), doomed.end());
    // Sorted by address for the binary search only; the hooks have already run in the caller's
    // order.
    std::sort(set.begin(), set.end());
    auto is_doomed = [&set](const GameObject* go) {
        return std::binary_search(set.begin(), set.end(), go);
    };
    for (GameObject* go : doomed)
        go->destroying_ = true;
    for (GameObject* go : doomed) {
        Transform* parent = go->transform().parent();
        // Only the top of a doomed subtree has a surviving parent to leave; links inside the
        // subtree go with it.
        if (parent && !is_doomed(&parent->game_object())) go->transform().detach_from_parent();
    }
    auto gone = [&](const Component* c) { return is_doomed(&c->game_object()); };
    std::erase_if(components_, [&](const Component* c) {
        if (!gone(c)) return false;
        for (HookList& list : phase_lists_)
            list.note_freed(*c);
        return true;
    });
    for (HookList& list : phase_lists_)
        list.remove_if(gone);
    std::erase_if(pending_start_, gone);
    std::erase_if(pending_awake_, gone);
    // Frees the objects, and must come last: the predicates above reach each component's object
    // through the component.
    std::erase_if(objects_,
                  [&](const std::unique_ptr<GameObject>& o) { return is_doomed(o.get()); });
}

// Runs components, then objects, for at most 16 rounds, so hooks that keep destroying new things
// cannot hold up the frame for good. What remains stays queued for the next call.
void Scene::process_destroys() {
    if (!delayed_destroys_.empty()) {
        // The small slack lets a delay that rounding put just past the current time fire now
        // rather than a frame late.
        const double now = engine_.time().time_precise() + 1e-6;
        for (auto& d : delayed_destroys_)
            if (d.due <= now && d.object) destroy(*d.object);
        std::erase_if(delayed_destroys_,
                      [now](const DelayedDestroy& d) { return d.due <= now || !d.object; });
    }
    // Destroy hooks may destroy more; keep going until nothing is left.
    for (int round = 0; round < 16 && (!destroy_objects_.empty() || !destroy_components_.empty());
         ++round) {
        destroy_queued_components();
        destroy_queued_objects();
    }
}

void Scene::destroy_queued_components() {
    // The batch swaps with the queue, so both keep their capacity from frame to frame.
    std::vector<Ref<Component>>& batch = component_batch_;
    // Hooks called below queue into the emptied member list, which the next round picks up.
    batch.swap(destroy_components_);
    for (auto& ref : batch) {
        // Reads null when an earlier hook in this batch already freed the component.
        Component* c = ref.get();
        if (!c) continue;
        teardown_components(std::span<Component* const>(&c, 1));
        // Fetched now because the last erase of this pass frees the component.
        GameObject& go = c->game_object();
        // Counted as freed only if it was still registered, so each list's potential count drops
        // once per component.
        if (std::erase(components_, c) > 0)
            for (HookList& list : phase_lists_)
                list.note_freed(*c);
        for (HookList& list : phase_lists_)
            list.remove_if([c](const Component* x) { return x == c; });
        std::erase(pending_start_, c);
        std::erase(pending_awake_, c);
        // This erase destroys the component, so every other list has to let go of the pointer
        // first.
        std::erase_if(go.components_, [c](const auto& p) { return p.get() == c; });
    }
    batch.clear();
}

void Scene::destroy_queued_objects() {
    std::vector<Ref<GameObject>>& batch = object_batch_;
    batch.swap(destroy_objects_);
    std::vector<GameObject*>& doomed = doomed_objects_;
    doomed.clear();
    for (auto& ref : batch)
        if (GameObject* go = ref.get()) collect_subtree(*go, doomed);
    batch.clear();
    // An object destroyed in the same frame as its parent is collected twice; without this its
    // destroy hooks would run twice.
    keep_first(doomed, doomed_sorted_, doomed_taken_);
    std::vector<Component*>& doomed_components = doomed_components_;
    doomed_components.clear();
    // Gathered across all doomed objects, so the teardown's two passes span the whole batch and
    // not one object at a time.
    for (GameObject* go : doomed)
        for (auto& c : go->components_)
            doomed_components.push_back(c.get());
    teardown_components(doomed_components);
    delete_objects(doomed);
}

void Scene::teardown() {
    routines_.stop_all();
    timers_.clear();
    // A copy, since a hook that adds a component would grow components_ during the loop.
    std::vector<Component*> all(components_.begin(), components_.end());
    teardown_components(all);
    // Stopped a second time for whatever the teardown hooks started.
    routines_.stop_all();
    timers_.clear();
    components_.clear();
    // Clearing a list writes to the components in it, so this must happen before the objects are
    // freed.
    for (HookList& list : phase_lists_)
        list.clear();
    pending_start_.clear();
    pending_awake_.clear();
    for (auto& o : objects_)
        o->destroying_ = true;
    objects_.clear();
    // Systems go after the objects, so they still exist while component destructors run.
    systems_.clear();
}

namespace {

// A hook that throws is logged as an error and the frame goes on with the next component.
template <class F>
void call_hook(const Component& c, const char* hook, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        log_error("Exception in ", hook, " of '", c.name(), "': ", e.what());
    } catch (...) {
        log_error("Exception in ", hook, " of '", c.name(), "': unknown error");
    }
}

}  // namespace

// Component hooks run first, then the systems step by the fixed delta, and routines resume last,
// after that step.
void Scene::run_fixed_step() {
    phase_list(Phase::FixedUpdate).walk([](Component& c) {
        call_hook(c, "fixed_update", [&c] { c.fixed_update(); });
    });
    float dt = engine_.time().fixed_delta_time();
    // By index: a system's events may create another system and grow the list.
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->fixed_step(dt);
    routines_.resume_fixed();
}

// Waiting components can only become ready when one is woken, enabled or shown: without any
// of that since the last pass, the list is not walked.
void Scene::run_starts() {
    if (!starts_may_run_) return;
    // Cleared before the pass, so a wake during a start hook can raise it again for the next one.
    starts_may_run_ = false;
    // By index with the size read each time: a start hook may append components, which this same
    // pass then reaches. Finished slots are nulled instead of erased, so the indices hold.
    for (size_t i = 0; i < pending_start_.size(); ++i) {
        Component* c = pending_start_[i];
        if (c->destroying_ || c->started_) {
            pending_start_[i] = nullptr;
            continue;
        }
        // Not ready yet, so its slot stays for a later pass.
        if (!c->is_active_and_enabled()) continue;
        // Marked and listed before the hook runs, so a start that throws is not repeated and the
        // component still gets its frame hooks.
        c->started_ = true;
        pending_start_[i] = nullptr;
        list_phases(*c);
        call_hook(*c, "start", [c] { c->start(); });
    }
    std::erase(pending_start_, nullptr);
}

// A component listed during the walk is called in the same walk if its order is above the current
// one's, otherwise from the next walk on.
void Scene::run_updates() {
    phase_list(Phase::Update).walk([](Component& c) {
        call_hook(c, "update", [&c] { c.update(); });
    });
}

void Scene::run_late_updates() {
    phase_list(Phase::LateUpdate).walk([](Component& c) {
        call_hook(c, "late_update", [&c] { c.late_update(); });
    });
}

void Scene::run_end_of_frame() {
    // Destroys come first, so the systems close the frame after the freed objects are gone.
    process_destroys();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->end_frame();
}

}  // namespace sp
