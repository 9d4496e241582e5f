// The character mover through real frames: ground, walls, steps, slopes, falls, ceilings,
// teleports, run-time size changes and bad input.
#include <cmath>

#include "engine/physics/physics_fixture.h"
#include "engine/util/mathf.h"

namespace sp::test {
namespace {

using Mover = PhysicsTest;

constexpr float kFrame = 1.0f / 60.0f;

TEST_F(Mover, StandsOnTheFloorAndIsGrounded) {
    ground();
    CharacterController& cc = mover("Player", {0, 0, 0});
    EXPECT_FALSE(cc.is_grounded());
    walk(cc, {0, -0.2f, 0}, 5);
    EXPECT_TRUE(cc.is_grounded());
    EXPECT_TRUE(has(cc.collision_flags(), CollisionFlags::Below));
    EXPECT_NEAR(feet_of(cc), 0.0f, 0.01f);
    // A move that does not press down does not touch the ground.
    EXPECT_EQ(cc.move({0, 0.5f, 0}), CollisionFlags::None);
    EXPECT_FALSE(cc.is_grounded());
}

TEST_F(Mover, FallsAndLands) {
    ground();
    CharacterController& cc = mover("Player", {0, 3, 0});
    float vy = 0.0f;
    int airborne_frames = 0;
    for (int i = 0; i < 120; ++i) {
        vy -= 9.81f * kFrame;
        cc.move({0, vy * kFrame, 0});
        if (cc.is_grounded())
            vy = -1.0f;
        else
            ++airborne_frames;
        frames(1);
    }
    EXPECT_TRUE(cc.is_grounded());
    EXPECT_NEAR(feet_of(cc), 0.0f, 0.01f);
    // sqrt(2 * 3 / 9.81) = 0.78 s of free fall.
    EXPECT_NEAR(airborne_frames * kFrame, 0.78f, 0.05f);
}

TEST_F(Mover, SlidesAlongAWallKeepingTheTangentialMotion) {
    ground();
    box("Wall", {2.0f, 2, 0}, {1, 4, 40});  // face at x = 1.5
    CharacterController& cc = mover("Player", {0, 0, 0});
    walk(cc, {0, -0.1f, 0}, 2);
    walk(cc, {0.1f, -0.1f, 0.1f}, 60);  // 6 m into the wall, 6 m along it
    const glm::vec3 p = cc.transform().position();
    EXPECT_LE(p.x, 1.0f + 1e-3f);   // never through the wall
    EXPECT_GT(p.x, 0.98f);          // but pressed against it
    EXPECT_NEAR(p.z, 6.0f, 0.01f);  // all of the motion along it is kept
    EXPECT_TRUE(has(cc.collision_flags(), CollisionFlags::Sides));
    EXPECT_TRUE(cc.is_grounded());
}

TEST_F(Mover, StepsUpLowLedgesOnly) {
    struct Case {
        float step;
        float expected_feet;
    };
    for (const Case& c : {Case{0.25f, 0.25f}, Case{0.5f, 0.0f}}) {
        SCOPED_TRACE(c.step);
        ground();
        box("Step", {0, c.step * 0.5f, 3}, {4, c.step, 2});  // front face at z = 2
        CharacterController& cc = mover("Player", {0, 0, 0});
        walk(cc, {0, -0.1f, 0}, 2);
        walk(cc, {0, -0.1f, 0.05f}, 60);  // slow walking, 3 m
        EXPECT_NEAR(feet_of(cc), c.expected_feet, 0.01f);
        if (c.expected_feet > 0.0f)
            EXPECT_GT(cc.transform().position().z, 2.5f);
        else
            EXPECT_NEAR(cc.transform().position().z, 1.5f, 0.01f);
        EXPECT_TRUE(cc.is_grounded());
        scene().destroy_immediate(*scene().find("Step"));
        scene().destroy_immediate(*scene().find("Ground"));
        scene().destroy_immediate(cc.game_object());
    }
}

TEST_F(Mover, WalksUpGentleSlopesButNotSteepOnes) {
    for (float degrees : {30.0f, 60.0f}) {
        SCOPED_TRACE(degrees);
        ground();
        // A ramp rising along +Z from z = 2.
        GameObject& ramp = box("Ramp", {0, 0, 2}, {4, 0.2f, 20});
        ramp.transform().set_euler_angles({-degrees, 0, 0});
        ramp.transform().set_position({0, std::sin(degrees * kDeg2Rad) * 10.0f - 0.1f,
                                       2 + std::cos(degrees * kDeg2Rad) * 10.0f});
        CharacterController& cc = mover("Player", {0, 0, 0});
        walk(cc, {0, -0.2f, 0.05f}, 120);  // 6 m of walking
        if (degrees < cc.slope_limit)
            EXPECT_GT(feet_of(cc), 1.5f);
        else
            EXPECT_LT(feet_of(cc), cc.step_offset + 0.05f);
        scene().destroy_immediate(ramp);
        scene().destroy_immediate(*scene().find("Ground"));
        scene().destroy_immediate(cc.game_object());
    }
}

TEST_F(Mover, JumpStopsUnderACeiling) {
    ground();
    box("Ceiling", {0, 3.5f, 0}, {10, 1, 10});  // underside at y = 3
    CharacterController& cc = mover("Player", {0, 0, 0});
    const CollisionFlags flags = cc.move({0, 2.0f, 0});
    EXPECT_TRUE(has(flags, CollisionFlags::Above));
    EXPECT_NEAR(cc.transform().position().y + 1.0f, 3.0f, 0.01f);  // head at the ceiling
    EXPECT_FALSE(cc.is_grounded());
}

TEST_F(Mover, IgnoresItsOwnCollidersAndBlocksOthers) {
    ground();
    CharacterController& cc = mover("Player", {0, 0, 0});
    GameObject& gun = scene().create("Gun", &cc.game_object());
    gun.transform().set_local_position({0, 0, 0.6f});
    gun.add_component<BoxCollider>().set_size({0.2f, 0.2f, 0.8f});  // overlaps the capsule
    walk(cc, {0, -0.1f, 0.1f}, 20);
    EXPECT_NEAR(cc.transform().position().z, 2.0f, 0.01f);
    // Its children's shapes follow each move at once: the gun's tip now reaches z = 3.25.
    EXPECT_FALSE(Physics::raycast({0, 3, 3.1f}, {0, -1, 0}, 2.5f));
    cc.move({0, 0, 0.25f});
    auto on_gun = Physics::raycast({0, 3, 3.1f}, {0, -1, 0}, 2.5f);
    ASSERT_TRUE(on_gun);
    EXPECT_EQ(on_gun->collider->name(), "Gun");
    EXPECT_NEAR(on_gun->point.y, cc.transform().position().y + 0.1f, 1e-3f);
    cc.move({0, 0, -0.25f});

    CharacterController& bot = mover("Bot", {0, 0, 5});
    walk(cc, {0, -0.1f, 0.1f}, 40);
    // Stopped by the bot's capsule; its own gun, poking ahead, does not count.
    EXPECT_NEAR(cc.transform().position().z, 4.0f, 0.01f);
    EXPECT_LT(cc.transform().position().z, 4.0f);
    // Queries see the movers' capsules.
    auto hit = Physics::raycast({0, 1, 10}, {0, 0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &bot);
}

TEST_F(Mover, TeleportsBySettingThePosition) {
    ground();
    box("Wall", {0, 1, 5}, {4, 2, 1});
    CharacterController& cc = mover("Player", {0, 0, 0});
    walk(cc, {0, -0.1f, 0}, 2);
    cc.transform().set_position({0, 1, 10});  // beyond the wall
    walk(cc, {0, -0.1f, 0.1f}, 10);
    EXPECT_NEAR(cc.transform().position().z, 11.0f, 0.01f);
    EXPECT_TRUE(cc.is_grounded());
}

TEST_F(Mover, VelocityIsTheActualDisplacementPerSecond) {
    ground();
    box("Wall", {0, 1, 2}, {4, 2, 1});  // face at z = 1.5: room for 1 m
    CharacterController& cc = mover("Player", {0, 0, 0});
    walk(cc, {0, -0.1f, 0}, 2);
    cc.move({0, 0, 0.1f});
    EXPECT_NEAR(cc.velocity().z, 0.1f / kFrame, 1e-2f);
    EXPECT_NEAR(cc.velocity().y, 0.0f, 1e-2f);
    walk(cc, {0, 0, 0.1f}, 20);
    cc.move({0, 0, 0.1f});  // blocked
    EXPECT_NEAR(cc.velocity().z, 0.0f, 1e-3f);
}

TEST_F(Mover, HeightRadiusAndCentreChangeAtRunTime) {
    ground();
    box("Beam", {0, 1.75f, 3}, {4, 0.5f, 1});  // underside at 1.5
    CharacterController& cc = mover("Player", {0, 0, 0});
    walk(cc, {0, -0.1f, 0.1f}, 30);
    EXPECT_LT(cc.transform().position().z, 2.5f);  // 2 m tall: blocked

    cc.set_height(1.0f);  // crouch: the capsule shrinks about its centre
    cc.set_center({0, -0.5f, 0});
    walk(cc, {0, -0.1f, 0.1f}, 30);
    EXPECT_GT(cc.transform().position().z, 4.0f);  // passes under
    auto hit = Physics::raycast({0, 5, cc.transform().position().z}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &cc);
    EXPECT_NEAR(hit->point.y, 1.0f, 0.02f);

    cc.set_radius(0.25f);
    EXPECT_NEAR(cc.bounds().max.x - cc.bounds().min.x, 0.5f, 1e-4f);
}

TEST_F(Mover, BadInputIsIgnored) {
    ground();
    CharacterController& cc = mover("Player", {0, 0, 0});
    walk(cc, {0, -0.1f, 0}, 2);
    const glm::vec3 before = cc.transform().position();
    EXPECT_EQ(cc.move({std::nanf(""), 0, 0}), CollisionFlags::None);
    EXPECT_EQ(cc.transform().position(), before);
    EXPECT_TRUE(logged("non-finite motion"));

    cc.set_trigger(true);
    EXPECT_FALSE(cc.is_trigger());

    cc.set_radius(0.0f);  // degenerate: moves freely, collides with nothing
    cc.move({0, -5, 0});
    EXPECT_NEAR(cc.transform().position().y, before.y - 5, 1e-4f);
    EXPECT_FALSE(cc.is_grounded());

    cc.set_enabled(false);
    EXPECT_EQ(cc.move({0, 1, 0}), CollisionFlags::None);
    EXPECT_TRUE(logged("inactive controller"));
}

TEST_F(Mover, BodiesRestOnAMover) {
    ground();
    CharacterController& cc = mover("Player", {0, 0, 0});
    GameObject& crate = ball("Ball", {0, 4, 0});
    frames(300);
    EXPECT_NEAR(crate.transform().position().y, 2.5f, 0.05f);  // on top of the 2 m capsule
    ASSERT_TRUE(crate.get_component<Rigidbody>()->is_sleeping());
    walk(cc, {0.1f, -0.1f, 0}, 30);  // walks out from under it, waking it
    frames(90);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);  // fell once it moved away
}

}  // namespace
}  // namespace sp::test
