// Rigid bodies through real frames: gravity and resting, force modes, explosions, contact
// events, kinematic pushes, run-time removal and bad input.
#include <cmath>

#include "engine/physics/physics_fixture.h"

namespace sp::test {
namespace {

using Bodies = PhysicsTest;

TEST_F(Bodies, FallsUnderGravityAndRestsOnAStaticBox) {
    box("Table", {0, 0.5f, 0}, {2, 1, 2});  // top at y = 1
    GameObject& b = ball("Ball", {0, 6, 0});
    auto& rb = *b.get_component<Rigidbody>();
    frames(30);  // 0.5 s = 25 fixed steps
    const float t = 25 * 0.02f;
    // If speed is updated before position, 25 steps drop the ball 9.81 * 0.02^2 * 325 = 1.275,
    // while the closed form gives 0.5 * 9.81 * 0.25 = 1.226. The tolerance of 0.05 just covers
    // that gap of 0.049, so a longer step or a longer fall would need a wider one.
    EXPECT_NEAR(b.transform().position().y, 6.0f - 0.5f * 9.81f * t * t, 0.05f);
    EXPECT_NEAR(rb.velocity().y, -9.81f * t, 0.05f);
    frames(240);
    EXPECT_NEAR(b.transform().position().y, 1.5f, 0.01f);
    EXPECT_NEAR(glm::length(rb.velocity()), 0.0f, 0.01f);
    EXPECT_TRUE(rb.is_sleeping());
    EXPECT_NEAR(b.transform().position().x, 0.0f, 1e-3f);
}

// More objects than the broadphase first has room for: it grows, and a body already resting
// keeps resting while one dropped onto the last table lands on it.
// Colliders without a body that move while no body is in the world (a table carried off, a
// character walking away) still hold up the first body dropped where they now stand; where they
// stood, it falls to the ground.
TEST_F(Bodies, ThingsMovedWhileNoBodyWasAboutHoldUpTheFirstOne) {
    ground();
    for (const bool walked : {false, true}) {
        SCOPED_TRACE(walked ? "a walking character" : "a table moved by its transform");
        GameObject* thing = nullptr;
        if (walked) {
            CharacterController& cc = mover("Walker", {0, 0, 0});
            walk(cc, {0.05f, 0, 0}, 120);  // 6 m in 2 s
            thing = &cc.game_object();
        } else {
            thing = &box("Table", {0, 0.5f, 0}, {2, 1, 2});
            // Frames run between the moves while the world holds no body, so a collider index
            // refreshed just for bodies would still have the table at x = 0 when the balls arrive.
            for (int i = 1; i <= 6; ++i) {
                thing->transform().set_position({static_cast<float>(i), 0.5f, 0});
                frames(10);
            }
        }
        const float x = thing->transform().position().x;
        ASSERT_NEAR(x, 6.0f, 0.05f);
        GameObject& onto = ball("Onto", {x, 6, 0});
        GameObject& beside = ball("Beside", {0, 6, 0});
        frames(90);
        // A lower bound serves both passes: on the table the ball rests at 1 + 0.5 = 1.5, on the
        // character at a height of its own. On the ground it would be at 0.5.
        EXPECT_GT(onto.transform().position().y, 1.4f) << "fell through where it stands now";
        EXPECT_NEAR(beside.transform().position().y, 0.5f, 0.05f) << "held up where it stood";
        scene().destroy(*thing);
        scene().destroy(onto);
        scene().destroy(beside);
        frames(1);
    }
}

// The first table and ball settle before 600 more tables come in, so the growth happens around a
// live contact. Tables stand 4 apart and are 2 wide; the grid's rows start at z = 4, which keeps
// them clear of the first ball.
TEST_F(Bodies, ManyStaticCollidersStillHoldBodiesUp) {
    box("Table", {0, 0.5f, 0}, {2, 1, 2});
    GameObject& first = ball("First", {0, 1.6f, 0});
    frames(60);
    for (int i = 1; i <= 600; ++i)
        box("Table",
            {4.0f * static_cast<float>(i % 25), 0.5f, 4.0f * static_cast<float>(i / 25 + 1)},
            {2, 1, 2});
    // Uses the loop's own formula for i = 600: x = 4 * 0 = 0 and z = 4 * 25 = 100, above the table
    // added last.
    GameObject& last = ball("Last", {4.0f * (600 % 25), 4, 4.0f * (600 / 25 + 1)});
    frames(240);
    EXPECT_NEAR(first.transform().position().y, 1.5f, 0.01f);
    EXPECT_NEAR(last.transform().position().y, 1.5f, 0.01f);
}

TEST_F(Bodies, BoxesSettleOnTheirFaces) {
    ground();
    GameObject& crate = scene().create("Crate");
    crate.transform().set_position({0, 3, 0});
    crate.transform().set_euler_angles({20, 30, 10});
    crate.add_component<BoxCollider>().set_size({1, 0.5f, 1});
    crate.add_component<Rigidbody>();
    frames(400);
    // Half of the 0.5 height: lying on a side face, the centre would be at 0.5. The box may end
    // upside down, hence the absolute value of its up vector.
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(std::abs(crate.transform().up().y), 1.0f, 1e-3f);
}

TEST_F(Bodies, GravityAndKinematicSwitches) {
    GameObject& floating = ball("Floating", {0, 5, 0});
    floating.get_component<Rigidbody>()->set_use_gravity(false);
    GameObject& held = ball("Held", {3, 5, 0});
    held.get_component<Rigidbody>()->set_kinematic(true);
    frames(30);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 5.0f);
    EXPECT_FLOAT_EQ(held.transform().position().y, 5.0f);
    held.get_component<Rigidbody>()->set_kinematic(false);
    floating.get_component<Rigidbody>()->set_use_gravity(true);
    // Half a second of free fall is about 1.23, from 5 to 3.77, which clears the bound of 4 if the
    // switches take effect at once.
    frames(30);
    EXPECT_LT(floating.transform().position().y, 4.0f);
    EXPECT_LT(held.transform().position().y, 4.0f);
}

TEST_F(Bodies, ForceModes) {
    struct Case {
        ForceMode mode;
        float expected_speed;  // mass 2, push of 10 along +Z, one fixed step of 0.02 s
    };
    // Force is divided by mass and scaled by the step, Acceleration skips the mass, Impulse skips
    // the step and VelocityChange skips both: 0.05, 0.2, 5 and 10.
    const Case cases[] = {{ForceMode::Force, 10.0f / 2 * 0.02f},
                          {ForceMode::Acceleration, 10.0f * 0.02f},
                          {ForceMode::Impulse, 10.0f / 2},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        GameObject& b = ball("Ball", {0, 0, 0});
        auto& rb = *b.get_component<Rigidbody>();
        rb.set_use_gravity(false);
        rb.set_mass(2.0f);
        rb.add_force({0, 0, 10}, c.mode);
        // The world is stepped by hand because a rendered frame may hold no fixed step or one,
        // which would blur how long the push lasted.
        world().fixed_step(0.02f);
        EXPECT_NEAR(rb.velocity().z, c.expected_speed, 1e-4f) << static_cast<int>(c.mode);
        world().fixed_step(0.02f);  // a continuous force lasts one step only
        EXPECT_NEAR(rb.velocity().z, c.expected_speed, 1e-4f);
        scene().destroy_immediate(b);
    }
}

TEST_F(Bodies, RelativeForcesAndTorques) {
    GameObject& b = ball("Ball", {0, 0, 0});
    b.transform().set_euler_angles({0, 90, 0});  // local +Z is world +X
    auto& rb = *b.get_component<Rigidbody>();
    rb.set_use_gravity(false);
    rb.add_relative_force({0, 0, 3}, ForceMode::VelocityChange);
    // The local Z axis points along world X here, so the spin shows up as angular velocity about
    // X. VelocityChange leaves mass and inertia out of both results.
    rb.add_relative_torque({0, 0, 2}, ForceMode::VelocityChange);
    world().fixed_step(0.02f);
    EXPECT_NEAR(rb.velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(rb.angular_velocity().x, 2.0f, 0.05f);
    // Spin is zeroed after the freeze and before the torque, so a non-zero result could come only
    // from the torque getting past the freeze.
    rb.set_freeze_rotation(true);
    rb.set_angular_velocity({0, 0, 0});
    rb.add_torque({0, 50, 0}, ForceMode::Impulse);
    world().fixed_step(0.02f);
    EXPECT_EQ(rb.angular_velocity(), glm::vec3(0.0f));
}

TEST_F(Bodies, ExplosionPushesAwayFallingOffToTheRadius) {
    const glm::vec3 centre(0, 0, 0);
    GameObject& near = ball("Near", {2, 0, 0});
    GameObject& mid = ball("Mid", {0, 0, -3.5f});
    GameObject& far = ball("Far", {0, 0, 6});  // closest point 5.5 away: beyond the radius
    for (GameObject* g : {&near, &mid, &far}) {
        g->get_component<Rigidbody>()->set_use_gravity(false);
        g->get_component<Rigidbody>()->add_explosion_force(100, centre, 5, 0, ForceMode::Impulse);
    }
    world().fixed_step(0.02f);
    const glm::vec3 v_near = near.get_component<Rigidbody>()->velocity();
    const glm::vec3 v_mid = mid.get_component<Rigidbody>()->velocity();
    // Closest points are 1.5 and 3 from the centre: 100 * (1 - d / 5) of impulse on mass 1.
    EXPECT_NEAR(v_near.x, 100 * (1 - 1.5f / 5), 0.01f);
    EXPECT_NEAR(v_mid.z, -100 * (1 - 3.0f / 5), 0.01f);
    EXPECT_NEAR(v_near.y, 0.0f, 1e-4f);
    EXPECT_EQ(far.get_component<Rigidbody>()->velocity(), glm::vec3(0.0f));

    // The upwards modifier lifts the push without moving the reach.
    GameObject& lifted = ball("Lifted", {2, 0, 0});
    // The near ball, at 70 m/s for 0.02 s, has moved 1.4 to x = 3.4. That is more than two radii
    // from x = 2, so the new ball starts free of contact.
    auto& rb = *lifted.get_component<Rigidbody>();
    rb.set_use_gravity(false);
    rb.add_explosion_force(100, centre, 5, 1.5f, ForceMode::Impulse);
    world().fixed_step(0.02f);
    // Reach is still measured from the real centre, 1.5 to the closest point, so the speed stays
    // 70. The direction runs from (0, -1.5, 0) to that point at (1.5, 0, 0), giving equal X and Y
    // of about 49.5.
    EXPECT_NEAR(glm::length(rb.velocity()), 100 * (1 - 1.5f / 5), 0.01f);
    EXPECT_NEAR(rb.velocity().y, rb.velocity().x, 0.01f);  // from 1.5 below: 45 degrees up
}

TEST_F(Bodies, ExplosionOffTheCentreLineSpinsABox) {
    GameObject& crate = scene().create("Crate");
    crate.transform().set_position({0, 0, 3});
    crate.add_component<BoxCollider>();
    auto& rb = crate.add_component<Rigidbody>();
    rb.set_use_gravity(false);
    rb.add_explosion_force(50, {0, 1.5f, 0}, 10, 0, ForceMode::Impulse);
    world().fixed_step(0.02f);
    EXPECT_GT(rb.velocity().z, 0.0f);
    EXPECT_GT(glm::length(rb.angular_velocity()), 1.0f);
}

TEST_F(Bodies, CollisionEnterOncePerNewContact) {
    GameObject& ground_go = ground();
    auto& ground_log = ground_go.add_component<EventRecorder>();
    GameObject& b = ball("Ball", {0, 2, 0});
    auto& ball_log = b.add_component<EventRecorder>();
    frames(120);  // lands and rests: many steps in contact
    ASSERT_EQ(ball_log.collisions, std::vector<std::string>{"Ground"});
    EXPECT_EQ(ground_log.collisions, std::vector<std::string>{"Ball"});
    const Collision& hit = ball_log.reports[0];
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
    EXPECT_NEAR(hit.point.y, 0.0f, 0.1f);
    // Impact speed sqrt(2 g 1.5) = 5.4 m/s downwards; the ground comes at the ball upwards.
    EXPECT_NEAR(hit.relative_velocity.y, 5.4f, 0.3f);
    EXPECT_NEAR(ground_log.reports[0].normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);  // the ground has none
    EXPECT_EQ(hit.collider, ground_go.get_component<BoxCollider>());
    // In a report, rigidbody, collider and game_object name the other side of the contact, not the
    // receiver's own.
    EXPECT_EQ(ground_log.reports[0].rigidbody, b.get_component<Rigidbody>());
    EXPECT_EQ(ground_log.reports[0].game_object, &b);

    b.transform().set_position({0, 2, 0});  // lifted off: the contact ends, a new one begins
    frames(120);
    EXPECT_EQ(ball_log.collisions.size(), 2u);
    EXPECT_EQ(ground_log.collisions.size(), 2u);
}

TEST_F(Bodies, RollingBodiesKeepTheirContact) {
    GameObject& floor = ground();
    auto& floor_log = floor.add_component<EventRecorder>();
    GameObject& log_body = scene().create("Log");
    log_body.transform().set_position({0, 0.5f, 0});
    auto& capsule = log_body.add_component<CapsuleCollider>();
    capsule.set_direction(0);  // lying along X
    log_body.add_component<Rigidbody>().set_angular_velocity({0, 0, 0});
    log_body.get_component<Rigidbody>()->set_velocity({0, 0, 3});  // rolls along Z
    GameObject& barrel = scene().create("Barrel");
    barrel.transform().set_position({5, 1, 0});
    barrel.add_component<CapsuleCollider>().set_direction(2);
    barrel.add_component<Rigidbody>();
    frames(120);
    EXPECT_GT(log_body.transform().position().z, 1.0f);
    EXPECT_GT(std::abs(log_body.get_component<Rigidbody>()->angular_velocity().x), 1.0f);
    // A rolling capsule meets the ground with ever new surface points, yet the pair counts as one
    // contact. The log touches from the start and the barrel falls 0.5 first, which fixes the
    // order.
    EXPECT_EQ(floor_log.collisions, (std::vector<std::string>{"Log", "Barrel"}));
}

TEST_F(Bodies, CollisionsBetweenBodiesAndStaticTriggersNot) {
    GameObject& low = ball("Low", {0, 0.5f, 0});
    // No ground is needed: a kinematic body is not moved by gravity or by the hit, so it holds the
    // falling ball at 0.5 + 2 * 0.5 = 1.5.
    low.get_component<Rigidbody>()->set_kinematic(true);
    auto& low_log = low.add_component<EventRecorder>();
    GameObject& high = ball("High", {0, 3, 0});
    auto& high_log = high.add_component<EventRecorder>();
    trigger_box("Zone", {0, 2, 0}, {1, 0.2f, 1});  // the falling ball passes through it
    frames(90);
    EXPECT_EQ(high_log.collisions, std::vector<std::string>{"Low"});
    EXPECT_EQ(low_log.collisions, std::vector<std::string>{"High"});
    EXPECT_NEAR(high.transform().position().y, 1.5f, 0.02f);
    // At rest the ball reaches up to y = 2, still within the zone's 1.9 to 2.1, so staying inside
    // adds no second enter. The zone also appears in neither collision list.
    EXPECT_EQ(high_log.enters, std::vector<std::string>{"Zone"});
}

TEST_F(Bodies, KinematicBodyPushesDynamicOnes) {
    ground();
    GameObject& pusher = scene().create("Pusher");
    pusher.transform().set_position({0, 0.5f, 0});
    pusher.add_component<BoxCollider>().set_size({1, 1, 1});
    auto& rb = pusher.add_component<Rigidbody>();
    rb.set_kinematic(true);
    GameObject& crate = box("Crate", {0, 0.5f, 2}, {1, 1, 1});
    crate.add_component<Rigidbody>();
    frames(10);
    for (int i = 0; i < 60; ++i) {
        // The target is built from the position of the last step. When two frames fall into one
        // step, the second call sets the same target again, so the pusher advances 0.05 per step,
        // not per frame.
        rb.move_position(rb.position() + glm::vec3(0, 0, 0.05f));
        frames(1);
    }
    // Sixty frames hold 50 steps, so the goal is 2.5. The faces were 1 apart, which means the
    // crate is pushed for about the last 1.5.
    EXPECT_NEAR(pusher.transform().position().z, 0.05f * 60 * 50 / 60.0f, 0.3f);
    EXPECT_GT(crate.transform().position().z, pusher.transform().position().z + 0.9f);
}

TEST_F(Bodies, TeleportingByTheTransform) {
    ground();
    GameObject& b = ball("Ball", {0, 3, 0});
    auto& rb = *b.get_component<Rigidbody>();
    frames(20);
    const glm::vec3 v = rb.velocity();
    b.transform().set_position({10, 5, 0});
    frames(1);
    EXPECT_NEAR(b.transform().position().x, 10.0f, 1e-4f);
    // A frame is shorter than a step, so this single frame must contain one: counted from zero it
    // ends at 21 / 60 = 0.35 s, past the 17th step at 0.34 s.
    EXPECT_LT(rb.velocity().y, v.y);  // keeps falling from the new place
    frames(200);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.01f);
}

TEST_F(Bodies, RemovingTheSupportWakesTheBody) {
    GameObject& table = box("Table", {0, 0.5f, 0}, {2, 1, 2});
    ground(-3);
    GameObject& b = ball("Ball", {0, 1.5f, 0});
    frames(240);
    ASSERT_TRUE(b.get_component<Rigidbody>()->is_sleeping());
    // A sleeping body is not simulated, so losing the collider under it has to wake it, or it
    // would hang at 1.5. The lower ground then stops it at -3 + 0.5.
    destroy(*table.get_component<BoxCollider>());
    frames(120);
    EXPECT_NEAR(b.transform().position().y, -2.5f, 0.02f);
}

TEST_F(Bodies, RemovingTheBodyLeavesAStaticCollider) {
    ground();
    GameObject& lower = ball("Lower", {0, 3, 0});
    frames(10);
    destroy(*lower.get_component<Rigidbody>());
    frames(1);
    const float stopped = lower.transform().position().y;
    GameObject& upper = ball("Upper", {0, 6, 0});
    frames(120);
    EXPECT_FLOAT_EQ(lower.transform().position().y, stopped);            // no longer simulated
    EXPECT_NEAR(upper.transform().position().y, stopped + 1.0f, 0.02f);  // lands on it
    EXPECT_EQ(world().body_count(), 1u);
}

// Destroys whatever it hits, and itself.
class Shatter : public Component {
  protected:
    void on_collision_enter(const Collision& c) override {
        destroy(*c.game_object);
        destroy(game_object());
    }
};

// Counts contacts into a variable that outlives the object.
class CountContacts : public Component {
  public:
    explicit CountContacts(int* count) : count_(count) {}

  protected:
    void on_collision_enter(const Collision&) override { ++*count_; }

  private:
    int* count_;
};

// Tears the other side down on the spot (its own object goes at the frame's end).
class Vaporise : public Component {
  protected:
    void on_collision_enter(const Collision& c) override {
        // The reference in c is dead after this line, so whoever sends the event must check the
        // other side again before calling the next handler.
        scene().destroy_immediate(*c.game_object);
        destroy(transform().root().game_object());
    }
};

TEST_F(Bodies, HandlersMayTearTheOtherSideDownAtOnce) {
    ground();
    GameObject& root = scene().create("Bomb");
    root.transform().set_position({0, 1, 0});
    root.add_component<Rigidbody>();
    // The shell's handler comes first, then the one on the body's object. Both would hear of the
    // same contact, as the child's shape belongs to the root's body.
    int root_heard = 0;
    root.add_component<CountContacts>(&root_heard);
    GameObject& shell = scene().create("Shell", &root);
    shell.add_component<SphereCollider>();
    shell.add_component<Vaporise>();  // the body's object would hear of the contact next
    frames(60);
    EXPECT_EQ(root_heard, 0);  // the ground was gone by the body's turn
    EXPECT_EQ(scene().find("Bomb"), nullptr);
    EXPECT_EQ(scene().find("Ground"), nullptr);
    EXPECT_EQ(world().collider_count(), 0u);
}

TEST_F(Bodies, HandlersMayDestroyBothSides) {
    ground();
    GameObject& b = ball("Ball", {0, 1, 0});
    b.add_component<Shatter>();
    frames(60);
    EXPECT_EQ(scene().find("Ball"), nullptr);
    EXPECT_EQ(scene().find("Ground"), nullptr);
    EXPECT_EQ(world().collider_count(), 0u);
    EXPECT_EQ(world().body_count(), 0u);
    frames(5);
}

TEST_F(Bodies, ChildCollidersMoveWithTheBody) {
    ground();
    GameObject& root = scene().create("Dumbbell");
    root.transform().set_position({0, 3, 0});
    root.add_component<Rigidbody>();
    for (float x : {-1.0f, 1.0f}) {
        GameObject& end = scene().create("End", &root);
        end.transform().set_local_position({x, 0, 0});
        end.add_component<SphereCollider>().set_radius(0.3f);
    }
    frames(240);
    EXPECT_NEAR(root.transform().position().y, 0.3f, 0.02f);
    // Queries must see the child where the body took it: the ray comes down on the sphere at x = 1
    // and meets its top at 2 * 0.3 = 0.6.
    auto hit = Physics::raycast({1, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "End");
    EXPECT_NEAR(hit->point.y, 0.6f, 0.02f);
}

TEST_F(Bodies, ColliderReparentedUnderABodyJoinsIt) {
    ground();
    GameObject& crate = ball("Crate", {0, 4, 0});
    GameObject& holder = scene().create("Holder");
    holder.transform().set_position({0, 4, 0});
    GameObject& handle = box("Handle", {0, 4, 1}, {0.2f, 0.2f, 1});
    handle.transform().set_parent(&holder.transform());
    frames(3);
    EXPECT_NEAR(handle.transform().position().y, 4.0f, 1e-4f);  // static so far

    // The handle's own parent stays the same; the world has to notice a change further up the
    // chain to move its shape from the static ones into the crate's body.
    holder.transform().set_parent(&crate.transform());  // an ancestor moves under the body
    frames(120);
    EXPECT_LT(handle.transform().position().y, 1.0f);
    auto hit = Physics::raycast(handle.transform().position() + glm::vec3(0, 3, 0), {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Handle");
    EXPECT_EQ(hit->rigidbody, crate.get_component<Rigidbody>());
}

TEST_F(Bodies, BadInputIsLoggedAndIgnored) {
    GameObject& b = ball("Ball", {0, 0, 0});
    auto& rb = *b.get_component<Rigidbody>();
    rb.set_use_gravity(false);
    const float nan = std::nanf("");
    rb.add_force({nan, 0, 0});
    rb.add_force_at_position({1, 0, 0}, {nan, 0, 0});
    rb.add_explosion_force(nan, {0, 0, 0}, 5);
    rb.set_velocity({0, nan, 0});
    rb.move_position({nan, 0, 0});
    rb.set_mass(-1);
    rb.set_drag(-2);
    // A step brings out what a setter let through: a NaN stored or queued would spread into the
    // position and velocity and stay there.
    world().fixed_step(0.02f);
    EXPECT_EQ(b.transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(rb.mass(), 1.0f);
    EXPECT_FLOAT_EQ(rb.drag(), 0.0f);
    EXPECT_TRUE(logged("non-finite"));
    EXPECT_TRUE(logged("mass -1 is not positive"));

    // A body whose only collider is degenerate still falls, through everything.
    ground();
    GameObject& ghost = scene().create("Ghost");
    ghost.transform().set_position({5, 1, 0});
    // Zero width gives the box no volume, so it makes no contact, yet the body itself goes on
    // falling: about 4.9 in one second, from 1 to -3.9.
    ghost.add_component<BoxCollider>().set_size({0, 1, 1});
    ghost.add_component<Rigidbody>();
    frames(60);
    EXPECT_LT(ghost.transform().position().y, -1.0f);

    // Forces on a body that is not simulated do nothing; a velocity set then is kept.
    GameObject& idle = ball("Idle", {0, 10, 0});
    auto& idle_rb = *idle.get_component<Rigidbody>();
    idle_rb.set_enabled(false);
    // Had the push been saved up until the body is enabled, the Y speed would be 100 below.
    idle_rb.add_force({0, 100, 0}, ForceMode::VelocityChange);
    idle_rb.set_velocity({1, 0, 0});
    idle_rb.set_use_gravity(false);
    idle_rb.set_enabled(true);
    frames(3);
    EXPECT_NEAR(idle_rb.velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(idle_rb.velocity().y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace sp::test
