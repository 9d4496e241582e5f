#pragma once
// Position, rotation and scale of a game object within the object hierarchy.
// Axes: forward = +Z, right = +X, up = +Y; Euler angles in degrees (Z, then X, then Y).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/child_list.h"

namespace sp {

class GameObject;

enum class Space { World, Self };

class Transform;

// Hears when a transform or one of its ancestors moves or re-parents, or its object changes
// layer: lets a system keep a list of what changed instead of scanning everything it tracks.
class TransformObserver {
  public:
    virtual void transform_changed(Transform& t) = 0;

  protected:
    ~TransformObserver() = default;
};

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return *owner_; }

    glm::vec3 position() const;
    void set_position(glm::vec3 p);
    glm::quat rotation() const;
    void set_rotation(glm::quat q);
    void set_position_and_rotation(glm::vec3 p, glm::quat q);
    glm::vec3 euler_angles() const;
    void set_euler_angles(glm::vec3 degrees);
    glm::vec3 lossy_scale() const;

    glm::vec3 local_position() const { return local_position_; }
    void set_local_position(glm::vec3 p);
    glm::quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(glm::quat q);
    glm::vec3 local_euler_angles() const;
    void set_local_euler_angles(glm::vec3 degrees);
    glm::vec3 local_scale() const { return local_scale_; }
    void set_local_scale(glm::vec3 s);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    void set_forward(glm::vec3 direction);

    void look_at(glm::vec3 target, glm::vec3 world_up = {0, 1, 0});
    void translate(glm::vec3 offset, Space space = Space::Self);
    void rotate(glm::vec3 euler_degrees, Space space = Space::Self);
    void rotate(glm::vec3 axis, float degrees, Space space = Space::Self);

    glm::mat4 local_to_world() const;
    glm::mat4 world_to_local() const;
    glm::vec3 transform_point(glm::vec3 p) const;
    glm::vec3 inverse_transform_point(glm::vec3 p) const;
    glm::vec3 transform_direction(glm::vec3 d) const;
    glm::vec3 inverse_transform_direction(glm::vec3 d) const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void set_parent(Transform* parent, bool world_position_stays = true);
    Transform& root();
    int child_count() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;  // nullptr when out of range
    // Direct child by name, or a path "a/b/c" through descendants.
    Transform* find(std::string_view path) const;
    bool is_child_of(const Transform& ancestor) const;
    int sibling_index() const;
    void set_sibling_index(int index);
    std::span<Transform* const> children() const { return children_.span(); }

    // Changes whenever this transform or an ancestor moves; lets systems skip unchanged objects.
    uint32_t version() const;

    // One observer per transform (the scene's physics); tag is the observer's own handle for
    // it. nullptr detaches.
    void set_observer(TransformObserver* observer, uint32_t tag = 0);
    TransformObserver* observer() const { return observer_; }
    uint32_t observer_tag() const { return observer_tag_; }
    // For changes that are not moves but change what the observer derives (the layer).
    void notify_observer() {
        if (observer_) observer_->transform_changed(*this);
    }

  private:
    friend class GameObject;
    friend class Scene;
    void touch();
    // Drops the cached world pose here and below; stops where nothing is cached, since a
    // transform caches only after its parent has.
    void forget_world();
    uint64_t full_version() const;
    void cache_rotation_scale() const;
    void notify_subtree();
    void add_observed_up(std::int64_t delta);
    void detach_from_parent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    ChildList children_;
    glm::vec3 local_position_{0.0f};
    glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 local_scale_{1.0f};
    // The scene's change count at this transform's own last change: a move needs no walk over
    // the children, whose version is the newest stamp along their chain of parents.
    uint64_t stamp_ = 0;
    uint64_t observed_ = 0;  // transforms with an observer in this subtree, itself included
    // World pose of a transform with a parent, worked out by the same steps as without a cache
    // (so every result keeps its bits) and kept until it or an ancestor changes. Each part is
    // filled only after the parent has filled one (see forget_world).
    enum : uint8_t { kVersion = 1, kRotationScale = 2, kPosition = 4 };
    mutable uint8_t cached_ = 0;
    mutable glm::quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 world_scale_{1.0f};
    mutable glm::vec3 world_position_{0.0f};
    mutable uint64_t world_version_ = 0;
    uint32_t observer_tag_ = 0;
    TransformObserver* observer_ = nullptr;
};

}  // namespace sp
