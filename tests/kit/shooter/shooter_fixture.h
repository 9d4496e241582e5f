#pragma once
// Small physics scenes for the shooter kit: boxes to shoot at, damage receivers that record
// what reached them, and a counter of objects by name.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/engine_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace sp::test {

// Sums every "Damage" it receives.
class DamageReceiver : public Component {
  public:
    float total = 0.0f;
    int hits = 0;

  protected:
    bool on_message(const Message& m) override {
        if (!m.is("Damage")) return false;
        total += m.as_float();
        ++hits;
        return true;
    }
};

class ShooterTest : public EngineTest {
  protected:
    void SetUp() override { scene().system<PhysicsWorld>().set_gravity(glm::vec3(0.0f)); }

    // A box collider centred at `at`; with a body, a dynamic rigid body without gravity.
    GameObject& box(std::string name, glm::vec3 at, glm::vec3 size = glm::vec3(2.0f),
                    std::string tag = "Untagged", int layer = 0, bool body = false,
                    GameObject* parent = nullptr) {
        GameObject& go = scene().create(std::move(name), parent);
        go.transform().set_position(at);
        go.set_tag(std::move(tag));
        go.set_layer(layer);
        go.add_component<BoxCollider>().set_size(size);
        if (body) go.add_component<Rigidbody>().set_use_gravity(false);
        return go;
    }

    int count_named(std::string_view name) {
        int n = 0;
        for (const auto& object : scene().objects())
            if (object->name() == name && !object->destroying()) ++n;
        return n;
    }
    // Objects of that name on screen: hidden pooled copies do not count.
    int count_shown(std::string_view name) {
        int n = 0;
        for (const auto& object : scene().objects())
            if (object->name() == name && object->active_in_hierarchy() && !object->destroying())
                ++n;
        return n;
    }

    GameObject* find_named(std::string_view name) {
        for (const auto& object : scene().objects())
            if (object->name() == name && !object->destroying()) return object.get();
        return nullptr;
    }

    // An effect template that builds an empty object named after it.
    static Prefab effect(std::string name) {
        return Prefab(std::move(name), [](GameObject&) {});
    }
};

}  // namespace sp::test
