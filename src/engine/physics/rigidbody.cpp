/*
 * Holds the settings of one body and passes them, with velocities, forces and sleep requests, to
 * the Bullet body it owns. Setters of configured fields store the value and then call
 * apply_settings, so a body outside a world keeps it for later. Forces first pass usable(), and
 * one that it refuses is lost, not queued. Membership in the world follows on_enable and
 * on_disable. Moves requested while registered wait in the pending fields until
 * apply_pending_moves writes them to the transform.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/util/log.h"

namespace sp {
namespace {

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// The Bullet side is made with the component (see Collider).
Rigidbody::Rigidbody() : bullet_(std::make_unique<BulletBody>()) {}

Rigidbody::~Rigidbody() {
    // The world lists its bodies as raw pointers, so one still registered has to leave before its
    // memory goes.
    if (world_) world_->remove_body(*this);
}

void Rigidbody::on_enable() {
    scene().system<PhysicsWorld>().add_body(*this);
}

void Rigidbody::on_disable() {
    if (world_) world_->remove_body(*this);
}

btRigidBody* Rigidbody::simulated() const {
    return world_ && bullet_ ? bullet_->body.get() : nullptr;
}

// Checks the vector first, so a non-finite one is logged even where the force would have no
// effect; a finite one on an inactive or kinematic body is dropped without a message.
bool Rigidbody::usable(const char* what, glm::vec3 v) const {
    if (!finite(v)) {
        log("Rigidbody on '", name(), "': ", what, " with a non-finite vector ignored");
        return false;
    }
    return simulated() && !kinematic_;
}

void Rigidbody::apply_settings() {
    if (world_) world_->refresh_body(*this);
}

void Rigidbody::set_mass(float mass) {
    // The negated comparison also refuses NaN, which fails every comparison; infinity needs the
    // second test.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        log("Rigidbody on '", name(), "': mass ", mass, " is not positive; kept ", mass_);
        return;
    }
    mass_ = mass;
    apply_settings();
}

void Rigidbody::set_kinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    apply_settings();
}

void Rigidbody::set_use_gravity(bool use_gravity) {
    if (use_gravity_ == use_gravity) return;
    use_gravity_ = use_gravity;
    apply_settings();
}

void Rigidbody::set_freeze_rotation(bool freeze) {
    if (freeze_rotation_ == freeze) return;
    freeze_rotation_ = freeze;
    apply_settings();
}

void Rigidbody::set_drag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        log("Rigidbody on '", name(), "': drag ", drag, " is not >= 0; kept ", drag_);
        return;
    }
    drag_ = drag;
    apply_settings();
}

void Rigidbody::set_angular_drag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        log("Rigidbody on '", name(), "': angular drag ", drag, " is not >= 0; kept ",
            angular_drag_);
        return;
    }
    angular_drag_ = drag;
    apply_settings();
}

glm::vec3 Rigidbody::velocity() const {
    return simulated() ? to_glm(bullet_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::set_velocity(glm::vec3 v) {
    if (!finite(v)) {
        log("Rigidbody on '", name(), "': velocity with a non-finite vector ignored");
        return;
    }
    velocity_ = v;
    if (!simulated() || kinematic_) return;
    bullet_->body->setLinearVelocity(to_bt(v));
    // Bullet does not integrate a sleeping body, and setting its velocity does not wake it.
    bullet_->body->activate(true);
}

glm::vec3 Rigidbody::angular_velocity() const {
    return simulated() ? to_glm(bullet_->body->getAngularVelocity()) : angular_velocity_;
}

void Rigidbody::set_angular_velocity(glm::vec3 w) {
    if (!finite(w)) {
        log("Rigidbody on '", name(), "': angular velocity with a non-finite vector ignored");
        return;
    }
    // With rotation frozen zero is stored, so a spin asked for now does not appear once rotation
    // is released.
    angular_velocity_ = freeze_rotation_ ? glm::vec3(0.0f) : w;
    if (!simulated() || kinematic_) return;
    bullet_->body->setAngularVelocity(to_bt(angular_velocity_));
    bullet_->body->activate(true);
}

// Call only after usable(): the Bullet body is dereferenced unchecked. Bullet divides by the mass,
// so the mass-free modes multiply by it first: at mass 2, a VelocityChange of 3 becomes an impulse
// of 6 and alters the speed by 3.
void Rigidbody::apply_linear(glm::vec3 f, ForceMode mode) {
    btRigidBody& b = *bullet_->body;
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(to_bt(f));
            break;
        case ForceMode::Acceleration:
            b.applyCentralForce(to_bt(f * mass_));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(to_bt(f));
            break;
        case ForceMode::VelocityChange:
            b.applyCentralImpulse(to_bt(f * mass_));
            break;
    }
    b.activate(true);
}

void Rigidbody::apply_angular(glm::vec3 t, ForceMode mode) {
    btRigidBody& b = *bullet_->body;
    if (freeze_rotation_) return;
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(to_bt(t));
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(to_bt(t));
            break;
        // Mass-free modes change the spin directly, as an acceleration held for one step would.
        case ForceMode::Acceleration:
            // Takes effect at once on each call: 10 rad/s^2 with a step of 0.02 s adds 0.2 rad/s.
            b.setAngularVelocity(b.getAngularVelocity() + to_bt(t * time().fixed_delta_time()));
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + to_bt(t));
            break;
    }
    b.activate(true);
}

void Rigidbody::add_force(glm::vec3 force, ForceMode mode) {
    if (usable("add_force", force)) apply_linear(force, mode);
}

void Rigidbody::add_relative_force(glm::vec3 force, ForceMode mode) {
    // Bullet takes world axes, so the force is turned from the object's axes by its current
    // rotation.
    if (usable("add_relative_force", force)) apply_linear(rotation() * force, mode);
}

void Rigidbody::add_torque(glm::vec3 torque, ForceMode mode) {
    if (usable("add_torque", torque)) apply_angular(torque, mode);
}

void Rigidbody::add_relative_torque(glm::vec3 torque, ForceMode mode) {
    if (usable("add_relative_torque", torque)) apply_angular(rotation() * torque, mode);
}

void Rigidbody::add_force_at_position(glm::vec3 force, glm::vec3 position, ForceMode mode) {
    // A bad position turns the force into NaN, so the one check in usable() logs and refuses
    // either.
    if (!finite(position)) force = glm::vec3(NAN);
    if (!usable("add_force_at_position", force)) return;
    btRigidBody& b = *bullet_->body;
    // Bullet expects the lever arm from the centre of mass, in world axes, not a world point.
    const btVector3 rel = to_bt(position) - b.getCenterOfMassPosition();
    const bool mass_free = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const btVector3 f = to_bt(mass_free ? force * mass_ : force);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        b.applyForce(f, rel);
    else
        b.applyImpulse(f, rel);
    b.activate(true);
}

void Rigidbody::add_explosion_force(float power, glm::vec3 centre, float radius,
                                    float upwards_modifier, ForceMode mode) {
    // Checked apart from centre, which usable() covers: a NaN radius would fail both radius
    // comparisons below and act as a blast without fall-off.
    if (!std::isfinite(power) || !std::isfinite(radius) || !std::isfinite(upwards_modifier)) {
        log("Rigidbody on '", name(), "': add_explosion_force with a non-finite number ignored");
        return;
    }
    if (!usable("add_explosion_force", centre)) return;
    const glm::vec3 closest = world_->closest_point_of_body(*this, centre);
    const float distance = glm::length(closest - centre);
    if (radius > 0.0f && distance > radius) return;
    // Distances beyond a positive radius have already returned, so this stays within 0 and 1:
    // radius 4 and distance 1 leave 0.75 of the power. A negative radius counts as no fall-off,
    // like zero.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Only the direction uses the lowered centre; distance and fall-off keep the real one, so the
    // modifier changes the aim and not the strength.
    const glm::vec3 lowered = centre - glm::vec3(0.0f, upwards_modifier, 0.0f);
    glm::vec3 dir = closest - lowered;
    // A closest point on the lowered centre gives no direction to normalize, so the body's origin
    // is tried next, then straight up. The limit is on the squared length, about 1e-6 units.
    if (glm::dot(dir, dir) < 1e-12f) dir = position() - lowered;
    dir = glm::dot(dir, dir) < 1e-12f ? glm::vec3(0, 1, 0) : glm::normalize(dir);
    add_force_at_position(dir * (power * falloff), closest, mode);
}

void Rigidbody::sleep() {
    if (!simulated() || kinematic_) return;
    btRigidBody& b = *bullet_->body;
    // Cleared before sleeping, so that a later wake-up does not resume the old motion.
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wake_up() {
    if (simulated() && !kinematic_) bullet_->body->activate(true);
}

bool Rigidbody::is_sleeping() const {
    return simulated() && !kinematic_ && !bullet_->body->isActive();
}

glm::vec3 Rigidbody::position() const {
    return transform().position();
}

glm::quat Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::move_position(glm::vec3 position) {
    if (!finite(position)) {
        log("Rigidbody on '", name(), "': move_position with a non-finite vector ignored");
        return;
    }
    // A second call before the step replaces the first. Outside a world there is no step to wait
    // for, so the transform moves at once.
    if (world_)
        pending_position_ = position;
    else
        transform().set_position(position);
}

void Rigidbody::move_rotation(glm::quat rotation) {
    if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
        !std::isfinite(rotation.w)) {
        log("Rigidbody on '", name(), "': move_rotation with a non-finite rotation ignored");
        return;
    }
    if (world_)
        pending_rotation_ = rotation;
    else
        transform().set_rotation(rotation);
}

// Position and rotation are independent: one not requested keeps the transform's value. Resetting
// makes a request count once; otherwise it would override later changes to the transform at every
// call.
void Rigidbody::apply_pending_moves() {
    if (pending_position_) transform().set_position(*pending_position_);
    if (pending_rotation_) transform().set_rotation(*pending_rotation_);
    pending_position_.reset();
    pending_rotation_.reset();
}

}  // namespace sp
