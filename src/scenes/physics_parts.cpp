/*
 * Small helpers that each add one collider or character mover to an object and set its dimensions.
 * Every call adds a new component and replaces none, so call a helper once for each shape wanted.
 */
#include "scenes/physics_parts.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/sphere_collider.h"

namespace sp {

void add_static_box(GameObject& go, glm::vec3 size) {
    go.add_component<BoxCollider>().set_size(size);
}

void add_capsule(GameObject& go, float radius, float height, glm::vec3 center) {
    auto& capsule = go.add_component<CapsuleCollider>();
    capsule.set_radius(radius);
    capsule.set_height(height);
    capsule.set_center(center);
}

void add_trigger_box(GameObject& go, glm::vec3 size, glm::vec3 center) {
    auto& box = go.add_component<BoxCollider>();
    box.set_size(size);
    box.set_center(center);
    box.set_trigger(true);
}

void add_trigger_sphere(GameObject& go, float radius, glm::vec3 center) {
    auto& sphere = go.add_component<SphereCollider>();
    sphere.set_radius(radius);
    sphere.set_center(center);
    sphere.set_trigger(true);
}

void add_character(GameObject& go, float radius, float height) {
    auto& mover = go.add_component<CharacterController>();
    mover.set_radius(radius);
    mover.set_height(height);
    // The capsule is centred on its middle, so half the height lifts its lower end to the origin:
    // a height of 1.8 gives a centre at 0.9 and a span from 0 to 1.8.
    mover.set_center({0.0f, height / 2, 0.0f});
}

}  // namespace sp
