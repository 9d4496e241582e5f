#pragma once
// Builders for physics tests: static boxes, bodies, movers, and a component that records the
// physics events its object receives.
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace sp::test {

// Names of the other side, one entry per event received.
class EventRecorder : public Component {
  public:
    std::vector<std::string> enters;
    std::vector<std::string> exits;
    std::vector<std::string> collisions;
    std::vector<Collision> reports;  // pointers only valid during the call; compare values

  protected:
    void on_trigger_enter(Collider& other) override { enters.push_back(other.name()); }
    void on_trigger_exit(Collider& other) override { exits.push_back(other.name()); }
    void on_collision_enter(const Collision& c) override {
        collisions.push_back(c.game_object ? c.game_object->name() : "?");
        reports.push_back(c);
    }
};

class PhysicsTest : public EngineTest {
  protected:
    PhysicsWorld& world() { return scene().system<PhysicsWorld>(); }

    GameObject& box(const std::string& name, glm::vec3 centre, glm::vec3 size, int layer = 0) {
        GameObject& go = scene().create(name);
        go.set_layer(layer);
        go.transform().set_position(centre);
        go.add_component<BoxCollider>().set_size(size);
        return go;
    }
    GameObject& ground(float top = 0.0f) { return box("Ground", {0, top - 0.5f, 0}, {40, 1, 40}); }
    GameObject& trigger_box(const std::string& name, glm::vec3 centre, glm::vec3 size) {
        GameObject& go = box(name, centre, size);
        go.get_component<BoxCollider>()->set_trigger(true);
        return go;
    }
    // A falling sphere body of radius 0.5.
    GameObject& ball(const std::string& name, glm::vec3 centre) {
        GameObject& go = scene().create(name);
        go.transform().set_position(centre);
        go.add_component<SphereCollider>();
        go.add_component<Rigidbody>();
        return go;
    }
    // A mover 2 m tall, radius 0.5, standing with its feet at `feet`.
    CharacterController& mover(const std::string& name, glm::vec3 feet) {
        GameObject& go = scene().create(name);
        go.transform().set_position(feet + glm::vec3(0, 1, 0));
        return go.add_component<CharacterController>();
    }
    static float feet_of(const CharacterController& cc) {
        return cc.transform().position().y - 1.0f;
    }
    // Steps the mover n frames by per_frame (the engine's frames are 1/60 s).
    void walk(CharacterController& cc, glm::vec3 per_frame, int n) {
        for (int i = 0; i < n; ++i) {
            cc.move(per_frame);
            frames(1);
        }
    }
};

}  // namespace sp::test
