#pragma once
// A rigid body simulated by the scene's PhysicsWorld (Bullet underneath). Its shape is the union
// of the non-trigger colliders on its object and children; its origin (and centre of mass) is
// the object's position. After each fixed step the body's pose is written to the transform;
// setting the transform teleports it. A kinematic body is driven by its transform (or
// move_position) and pushes dynamic bodies without being pushed.
//
// Forces and velocities act only while the body is enabled on an active object; velocities set
// before that are kept and applied when it starts.
#include <cstdint>
#include <memory>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

class btRigidBody;

namespace sp {

class PhysicsWorld;
struct BulletBody;

enum class ForceMode {
    Force,          // mass * distance / s^2, spread over the next fixed step
    Acceleration,   // distance / s^2, ignoring mass, over the next fixed step
    Impulse,        // mass * distance / s, at once
    VelocityChange  // distance / s, ignoring mass, at once
};

class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    // Configured fields. Bad values (mass <= 0, negative drag, NaN) are logged and ignored.
    float mass() const { return mass_; }
    void set_mass(float mass);
    bool is_kinematic() const { return kinematic_; }
    void set_kinematic(bool kinematic);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool use_gravity);
    bool freeze_rotation() const { return freeze_rotation_; }
    void set_freeze_rotation(bool freeze);
    float drag() const { return drag_; }  // 1/s: velocity loses about drag * dt per step
    void set_drag(float drag);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag);

    glm::vec3 velocity() const;
    void set_velocity(glm::vec3 v);
    glm::vec3 angular_velocity() const;  // radians per second, world axes
    void set_angular_velocity(glm::vec3 w);

    void add_force(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void add_relative_force(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void add_torque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void add_relative_torque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void add_force_at_position(glm::vec3 force, glm::vec3 position,
                               ForceMode mode = ForceMode::Force);
    // A blast at centre: along (closest point of the body's colliders - centre), falling off
    // linearly to zero at radius (radius 0: no fall-off), nothing beyond radius. The direction
    // is taken from a centre lowered by upwards_modifier. Applied at that closest point, so it
    // also spins the body.
    void add_explosion_force(float power, glm::vec3 centre, float radius,
                             float upwards_modifier = 0.0f, ForceMode mode = ForceMode::Force);

    void sleep();
    void wake_up();
    bool is_sleeping() const;

    glm::vec3 position() const;
    glm::quat rotation() const;
    // Moves the body at the next fixed step (a kinematic body sweeps there, pushing others).
    void move_position(glm::vec3 position);
    void move_rotation(glm::quat rotation);

  protected:
    void on_enable() override;
    void on_disable() override;

  private:
    friend class PhysicsWorld;

    // Bullet's body while registered in a world (it is kept, unused, while inactive).
    btRigidBody* simulated() const;
    bool usable(const char* what, glm::vec3 v) const;
    void apply_settings();  // pushes the configured fields to Bullet
    void apply_linear(glm::vec3 force, ForceMode mode);
    void apply_angular(glm::vec3 torque, ForceMode mode);
    void apply_pending_moves();

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool use_gravity_ = true;
    bool freeze_rotation_ = false;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    glm::vec3 velocity_{0.0f};  // used while not simulated
    glm::vec3 angular_velocity_{0.0f};
    std::optional<glm::vec3> pending_position_;
    std::optional<glm::quat> pending_rotation_;

    PhysicsWorld* world_ = nullptr;
    std::uint32_t slot_ = 0;
    std::unique_ptr<BulletBody> bullet_;  // kept while inactive
};

}  // namespace sp
