#pragma once
// What physics hands to game code: a query hit and a contact report. Pointers are valid for the
// frame (a hit) or during the call (a contact report); never store them, take a Ref instead.
#include <glm/glm.hpp>

namespace sp {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit, outward from the collider that was hit
    float distance = 0.0f;   // along the unit cast direction
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
    // The attached body's transform when there is one, else the collider's: as game engines do.
    Transform* transform = nullptr;
};

// Sent to both sides of a new contact that involves a dynamic rigid body. Everything describes
// the other side, seen from the receiver.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* game_object = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};             // unit, from the other side towards the receiver
    glm::vec3 relative_velocity{0.0f};  // other's velocity minus the receiver's, before impact
};

}  // namespace sp
