// Spent cases: thrown from the port, they arc under gravity and come to rest on the ground
// found below, without adding anything to the physics world.
#include "kit/shooter/spent_shell.h"
#include "engine/physics/physics_world.h"
#include "kit/shooter/shooter_fixture.h"

namespace sp::test {
namespace {

using shooter::SpentShell;

TEST_F(ShooterTest, SpentShellArcsAndRestsOnTheGround) {
    box("Ground", {0, -0.5f, 0}, {40, 1, 40});  // top at y = 0
    GameObject& shell = scene().create("Shell");
    shell.transform().set_position({0, 1.5f, 0});
    auto& spent = shell.add_component<SpentShell>();
    frames(1);
    const std::size_t colliders = scene().system<PhysicsWorld>().collider_count();
    spent.launch({2.0f, 3.0f, 0.0f}, {0.0f, 0.0f, 720.0f});
    float highest = 0.0f;
    for (int i = 0; i < 120 && !spent.resting(); ++i) {
        frames(1);
        highest = std::max(highest, shell.transform().position().y);
    }
    ASSERT_TRUE(spent.resting());
    EXPECT_GT(highest, 1.8f) << "thrown upwards first";
    EXPECT_FLOAT_EQ(shell.transform().position().y, 0.0f) << "rests on the ground's top";
    EXPECT_GT(shell.transform().position().x, 1.0f) << "and away from the port";
    const glm::vec3 rest = shell.transform().position();
    frames(30);
    EXPECT_EQ(shell.transform().position(), rest);
    EXPECT_EQ(scene().system<PhysicsWorld>().collider_count(), colliders);
    EXPECT_EQ(scene().system<PhysicsWorld>().body_count(), 0u);
}

}  // namespace
}  // namespace sp::test
