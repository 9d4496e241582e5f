/*
 * Stores each pose relative to the parent and works out world values on demand, caching them for
 * transforms that have a parent. World setters convert into the parent's space; a pose change then
 * goes through touch, which stamps the transform from the scene's counter, drops cached world
 * values below it and tells observers in the subtree. Two rules hold this together: a child caches
 * only after its parent has, so clearing can stop early, and observed_ counts the observers in
 * each subtree, so notifying can skip branches where nobody listens.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/util/mathf.h"

namespace sp {

namespace {
bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(glm::quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// A quaternion without a usable length gives no rotation to keep, so it becomes the identity
// instead of spreading NaN.
glm::quat safe_normalize(glm::quat q) {
    float len = glm::length(q);
    return len > 1e-12f && std::isfinite(len) ? q / len : glm::quat(1, 0, 0, 0);
}
}  // namespace

// The new stamp is higher than the scene's earlier ones, so versions below rise with it. The cache
// must be dropped before observers are told, or they could read the old world pose.
void Transform::touch() {
    stamp_ = ++owner_->scene().change_count_;
    forget_world();
    notify_subtree();
}

void Transform::forget_world() {
    // A root caches nothing but its children may have.
    if (cached_ == 0 && parent_) return;
    cached_ = 0;
    for (Transform* child : children_)
        if (child->cached_ != 0) child->forget_world();
}

uint64_t Transform::full_version() const {
    if (!parent_) return stamp_;
    if (!(cached_ & kVersion)) {
        // The newest stamp on the way to the root: an own stamp of 5 under a parent at 9 gives 9,
        // so a parent's move shows although the child's own stamp stands still.
        world_version_ = std::max(stamp_, parent_->full_version());
        cached_ |= kVersion;
    }
    return world_version_;
}

void Transform::notify_subtree() {
    if (observer_) observer_->transform_changed(*this);
    if (observed_ == (observer_ ? 1u : 0u)) return;  // nobody listens further down
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->observed_ > 0) children_[i]->notify_subtree();
}

uint32_t Transform::version() const {
    // Keeps the low 32 bits, so compare versions for difference, not for order.
    return static_cast<uint32_t>(full_version());
}

void Transform::set_observer(TransformObserver* observer, uint32_t tag) {
    const bool had = observer_ != nullptr;
    observer_ = observer;
    observer_tag_ = tag;
    // Only going from no observer to one, or back, moves the counts; replacing one observer with
    // another leaves them.
    if (had != (observer != nullptr)) add_observed_up(observer ? 1 : -1);
}

void Transform::add_observed_up(std::int64_t delta) {
    for (Transform* t = this; t; t = t->parent_)
        t->observed_ = static_cast<uint64_t>(static_cast<std::int64_t>(t->observed_) + delta);
}

glm::vec3 Transform::position() const {
    if (!parent_) return local_position_;
    if (!(cached_ & kPosition)) {
        parent_->full_version();  // the parent must hold something cached before this does
        world_position_ = parent_->transform_point(local_position_);
        cached_ |= kPosition;
    }
    return world_position_;
}

void Transform::set_position(glm::vec3 p) {
    if (!finite(p)) return;  // a NaN would poison physics and every child
    local_position_ = parent_ ? parent_->inverse_transform_point(p) : p;
    touch();
}

glm::quat Transform::rotation() const {
    if (!parent_) return local_rotation_;
    if (!(cached_ & kRotationScale)) cache_rotation_scale();
    return world_rotation_;
}

// Rotation and scale share one flag and are filled together. Asking the parent for its own fills
// the parent's cache first, as forget_world requires. Scale is multiplied per axis, 2 above 3
// giving 6, and leaves out any skew from rotations in between.
void Transform::cache_rotation_scale() const {
    world_rotation_ = safe_normalize(parent_->rotation() * local_rotation_);
    world_scale_ = parent_->lossy_scale() * local_scale_;
    cached_ |= kRotationScale;
}

void Transform::set_rotation(glm::quat q) {
    if (!finite(q)) return;
    q = safe_normalize(q);
    local_rotation_ = parent_ ? safe_normalize(glm::inverse(parent_->rotation()) * q) : q;
    touch();
}

// Two separate changes: observers hear both, and a non-finite position or rotation is ignored
// without holding back the other.
void Transform::set_position_and_rotation(glm::vec3 p, glm::quat q) {
    set_position(p);
    set_rotation(q);
}

glm::vec3 Transform::euler_angles() const {
    return quat_to_euler(rotation());
}
void Transform::set_euler_angles(glm::vec3 degrees) {
    set_rotation(euler_to_quat(degrees));
}

glm::vec3 Transform::lossy_scale() const {
    if (!parent_) return local_scale_;
    if (!(cached_ & kRotationScale)) cache_rotation_scale();
    return world_scale_;
}

void Transform::set_local_position(glm::vec3 p) {
    if (!finite(p)) return;
    local_position_ = p;
    touch();
}

void Transform::set_local_rotation(glm::quat q) {
    if (!finite(q)) return;
    local_rotation_ = safe_normalize(q);
    touch();
}

glm::vec3 Transform::local_euler_angles() const {
    return quat_to_euler(local_rotation_);
}
void Transform::set_local_euler_angles(glm::vec3 degrees) {
    set_local_rotation(euler_to_quat(degrees));
}

void Transform::set_local_scale(glm::vec3 s) {
    if (!finite(s)) return;
    local_scale_ = s;
    touch();
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

void Transform::set_forward(glm::vec3 direction) {
    if (glm::length(direction) < 1e-6f || !finite(direction)) return;
    look_at(position() + direction);
}

void Transform::look_at(glm::vec3 target, glm::vec3 world_up) {
    glm::vec3 dir = target - position();
    float len = glm::length(dir);
    if (len < 1e-6f || !finite(dir)) return;
    dir /= len;
    glm::vec3 up = world_up;
    // Looking straight along the up axis has no unique roll; pick another up.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    set_rotation(glm::quatLookAtLH(dir, up));
}

void Transform::translate(glm::vec3 offset, Space space) {
    // Self turns the offset by the world rotation but does not scale it: after a 90 degree yaw,
    // (0, 0, 1) moves one world unit along +X.
    set_position(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::rotate(glm::vec3 euler_degrees, Space space) {
    glm::quat q = euler_to_quat(euler_degrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        set_local_rotation(local_rotation_ * q);
    else
        set_rotation(q * rotation());
}

void Transform::rotate(glm::vec3 axis, float degrees, Space space) {
    if (glm::length(axis) < 1e-6f) return;
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self)
        set_local_rotation(local_rotation_ * q);
    else
        set_rotation(q * rotation());
}

glm::mat4 Transform::local_to_world() const {
    // The matrix product keeps the skew of a rotated child under an unevenly scaled parent, so it
    // can differ from a matrix built from rotation() and lossy_scale().
    glm::mat4 local = glm::translate(glm::mat4(1.0f), local_position_) *
                      glm::mat4_cast(local_rotation_) * glm::scale(glm::mat4(1.0f), local_scale_);
    return parent_ ? parent_->local_to_world() * local : local;
}

glm::mat4 Transform::world_to_local() const {
    return glm::inverse(local_to_world());
}

glm::vec3 Transform::transform_point(glm::vec3 p) const {
    // Scale, rotate, then move, level by level up to the root. With position (1, 0, 0), scale 2
    // and no rotation, (3, 0, 0) becomes (7, 0, 0).
    glm::vec3 local = local_position_ + local_rotation_ * (local_scale_ * p);
    return parent_ ? parent_->transform_point(local) : local;
}

// Undoes the outermost ancestor first, then at each level the move, the rotation and the scale: 7
// - 1 = 6 and 6 / 2 = 3 for the numbers in transform_point. An axis scaled to zero cannot be
// undone and gives 0.
glm::vec3 Transform::inverse_transform_point(glm::vec3 p) const {
    glm::vec3 in_parent = parent_ ? parent_->inverse_transform_point(p) : p;
    glm::vec3 s = local_scale_;
    glm::vec3 unrotated = glm::inverse(local_rotation_) * (in_parent - local_position_);
    auto div = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : 0.0f; };
    return {div(unrotated.x, s.x), div(unrotated.y, s.y), div(unrotated.z, s.z)};
}

glm::vec3 Transform::transform_direction(glm::vec3 d) const {
    return rotation() * d;
}
glm::vec3 Transform::inverse_transform_direction(glm::vec3 d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::detach_from_parent() {
    if (!parent_) return;
    // The old ancestors lose the count of the whole subtree, which has to happen while parent_
    // still leads to them.
    if (observed_ > 0) parent_->add_observed_up(-static_cast<std::int64_t>(observed_));
    parent_->children_.remove(this);
    parent_ = nullptr;
    forget_world();  // now a root: what hangs below measured from the old parent
}

void Transform::set_parent(Transform* parent, bool world_position_stays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->is_child_of(*this)) return;  // would make a cycle
    if (parent && &parent->game_object().scene() != &owner_->scene()) return;
    // World pose and active state must be read while the old parent is still in place.
    glm::vec3 pos = position();
    glm::quat rot = rotation();
    glm::vec3 scale = lossy_scale();
    bool was_active = owner_->active_in_hierarchy();
    detach_from_parent();
    forget_world();  // a root until the next line: reaches every child that cached
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (parent_ && observed_ > 0) parent_->add_observed_up(static_cast<std::int64_t>(observed_));
    if (world_position_stays) {
        local_position_ = parent_ ? parent_->inverse_transform_point(pos) : pos;
        local_rotation_ = parent_ ? safe_normalize(glm::inverse(parent_->rotation()) * rot) : rot;
        glm::vec3 ps = parent_ ? parent_->lossy_scale() : glm::vec3(1.0f);
        auto div = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
        // A world scale of 6 under a parent scale of 2 gives 3; under a zero scale the world value
        // itself becomes the local one.
        local_scale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
    touch();
    owner_->hierarchy_changed(was_active);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= child_count()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Takes the first child with a matching name at each level and does not go back to try a later
// sibling of the same name. An empty path gives nullptr, not this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->game_object().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

bool Transform::is_child_of(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::sibling_index() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::set_sibling_index(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Removed first, so the index is the final place among the siblings: moving A to 1 in A, B, C
    // gives B, A, C. Too large an index means last. The pose is unchanged, so there is no touch.
    s.remove(this);
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(static_cast<size_t>(index), this);
}

}  // namespace sp
