#include "kit/shooter/effect_pool.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace sp::shooter {

void EffectLifetime::awake() {
    if (!pooled_) scene().destroy(game_object(), seconds);
}

void EffectLifetime::on_enable() {
    if (pooled_) ends_at_ = time().time_precise() + std::min(seconds, limit_);
}

bool EffectLifetime::expired() const {
    return pooled_ && time().time_precise() >= ends_at_;
}

void EffectLifetime::update() {
    if (!expired()) return;
    // Back at the root, so that a hidden copy does not go with a destroyed target.
    transform().set_parent(nullptr);
    game_object().set_active(false);
}

void EffectPool::reserve(const Prefab& prefab, int count) {
    if (!prefab) return;
    Copies& c = copies_of(prefab);
    const auto wanted = static_cast<size_t>(std::clamp(count, 0, kMaxCopies));
    c.objects.reserve(static_cast<size_t>(kMaxCopies));
    while (c.objects.size() < wanted)
        c.objects.push_back(build(prefab));
}

GameObject& EffectPool::take(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                             Transform* parent, float lifetime) {
    Copies& c = copies_of(prefab);
    GameObject* copy = hidden_copy(c);
    if (!copy && c.objects.size() < static_cast<size_t>(kMaxCopies)) {
        c.objects.push_back(build(prefab));
        copy = c.objects.back().get();
    }
    if (!copy) {  // all in use: the oldest goes
        copy = c.objects[c.next].get();
        c.next = (c.next + 1) % c.objects.size();
    }
    copy->set_active(false);  // a reclaimed copy starts its time again
    copy->transform().set_parent(parent, false);
    copy->transform().set_position_and_rotation(position, rotation);
    copy->get_component<EffectLifetime>()->limit_ = lifetime;
    copy->set_active(true);
    return *copy;
}

int EffectPool::copies(const Prefab& prefab) const {
    for (const Copies& c : pools_)
        if (c.prefab == prefab) return static_cast<int>(c.objects.size());
    return 0;
}

EffectPool::Copies& EffectPool::copies_of(const Prefab& prefab) {
    for (Copies& c : pools_)
        if (c.prefab == prefab) return c;
    pools_.push_back(Copies{prefab, {}, 0});
    return pools_.back();
}

// A copy lost with the object it was shown on is built again.
GameObject* EffectPool::hidden_copy(Copies& c) {
    const size_t n = c.objects.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t k = (c.next + i) % n;
        Ref<GameObject>& slot = c.objects[k];
        if (!slot) slot = build(c.prefab);
        // A copy under a hidden object runs no update: its time is checked here.
        if (!slot->active_self() || slot->get_component<EffectLifetime>()->expired()) {
            c.next = (k + 1) % n;
            return slot.get();
        }
    }
    return nullptr;
}

// Built in a scope of its own and hidden before it closes: the copy's awake waits for its
// first use, when it already knows that it is pooled.
Ref<GameObject> EffectPool::build(const Prefab& prefab) {
    Scene::BuildScope scope(scene_);
    GameObject& copy = scene_.instantiate(prefab);
    auto* life = copy.get_component<EffectLifetime>();
    if (!life) {
        life = &copy.add_component<EffectLifetime>();
        life->seconds = std::numeric_limits<float>::infinity();
    }
    life->pooled_ = true;
    copy.set_active(false);
    return Ref<GameObject>(copy);
}

}  // namespace sp::shooter
