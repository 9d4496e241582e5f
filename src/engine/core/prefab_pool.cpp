/*
 * Lends out prebuilt object trees and takes them back. Building records the tree's flags in walk
 * order and hides it; taking restores those flags by the same walk, resets and shows the copy;
 * giving back hides and silences it. The recorded flags fit only while the tree keeps its shape,
 * since they are matched by position alone.
 */
#include "engine/core/prefab_pool.h"

#include <algorithm>
#include <utility>

#include "engine/core/scene.h"
#include "engine/util/log.h"

namespace sp {

namespace {

// Every object below the root and every component of the tree, depth first.
template <class Visit>
void walk(GameObject& object, bool is_root, Visit&& visit) {
    // The root's own flag is left out because take and give_back control it.
    if (!is_root) visit(&object, nullptr);
    for (const auto& c : object.components())
        visit(nullptr, c.get());
    for (Transform* child : object.transform().children())
        walk(child->game_object(), false, visit);
}

void record_flags(GameObject& root, std::vector<bool>& out) {
    out.clear();
    walk(root, true,
         [&](GameObject* o, Component* c) { out.push_back(o ? o->active_self() : c->enabled()); });
}

// False when the tree no longer has the shape it was built with.
bool restore_flags(GameObject& root, const std::vector<bool>& flags) {
    // With 5 recorded flags, a tree that lost one node ends at i = 4 and a tree that gained one
    // runs out of flags; both return false.
    size_t i = 0;
    bool fits = true;
    walk(root, true, [&](GameObject* o, Component* c) {
        if (i >= flags.size()) {
            fits = false;
            return;
        }
        const bool on = flags[i++];
        if (o)
            o->set_active(on);
        else
            c->set_enabled(on);
    });
    return fits && i == flags.size();
}

void silence(GameObject& root) {
    walk(root, true, [](GameObject*, Component* c) {
        if (!c) return;
        c->cancel_invoke();
        c->stop_all_routines();
    });
}

}  // namespace

PrefabPool::PrefabPool(Scene& scene, Prefab prefab) : scene_(&scene), prefab_(std::move(prefab)) {}

// A copy destroyed while lent no longer counts.
int PrefabPool::lent() const {
    int n = 0;
    for (const Copy& c : copies_)
        n += c.lent && c.object ? 1 : 0;
    return n;
}

bool PrefabPool::owns(const GameObject& object) const {
    for (const Copy& c : copies_)
        if (c.object == &object) return true;
    return false;
}

// A negative count reserves nothing and builds nothing.
void PrefabPool::reserve(int count) {
    if (!scene_ || !prefab_) return;
    copies_.reserve(static_cast<size_t>(std::max(count, 0)));
    while (size() < count)
        copies_.push_back(build());
}

// Built in a scope of its own and hidden before it closes, so the copy wakes on its first use.
PrefabPool::Copy PrefabPool::build() {
    // The scope inside instantiate closes while this one is open, so no awake runs before on_build
    // has done its wiring and the copy is hidden.
    Scene::BuildScope scope(*scene_);
    GameObject& object = scene_->instantiate(prefab_);
    if (on_build) on_build(object);
    Copy copy{Ref<GameObject>(object), {}, false, false};
    // Recorded after on_build, so its changes count as the built state, and before hiding.
    record_flags(object, copy.flags);
    object.set_active(false);
    return copy;
}

// A destroyed copy is rebuilt in its own slot, lent or not, and is then free to hand out. The
// returned pointer holds only until copies_ grows.
PrefabPool::Copy* PrefabPool::free_copy() {
    for (Copy& c : copies_) {
        if (!c.object) c = build();  // lost with something that destroyed it
        if (!c.lent) return &c;
    }
    if (!warned_dry_)
        log("PrefabPool '", prefab_.name(), "': all ", copies_.size(),
            " copies in use; building more");
    warned_dry_ = true;
    copies_.push_back(build());
    return &copies_.back();
}

GameObject& PrefabPool::take(glm::vec3 position, glm::quat rotation) {
    Copy& c = *free_copy();
    GameObject& object = *c.object;
    // Pose, flags, reset and order are all settled while the root is hidden, so whatever runs on
    // showing sees the finished copy.
    object.set_active(false);
    object.transform().set_parent(nullptr, false);
    object.transform().set_position_and_rotation(position, rotation);
    if (!restore_flags(object, c.flags))
        log("PrefabPool '", prefab_.name(), "': a copy changed shape while in use");
    if (c.used && reset) reset(object);
    if (fresh_order) scene_->renumber(object);
    c.lent = true;
    c.used = true;
    object.set_active(true);
    return object;
}

bool PrefabPool::give_back(GameObject& object) {
    for (Copy& c : copies_) {
        if (c.object != &object) continue;
        if (!c.lent) return false;
        object.set_active(false);
        // Comes after hiding, so a timed call or routine started during the hiding is stopped too.
        silence(object);
        c.lent = false;
        return true;
    }
    return false;
}

}  // namespace sp
