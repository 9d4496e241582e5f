// Pooled objects switch their colliders and bodies off and on again. Each time one comes back it
// must act exactly as a newly made one (same motion to the last bit, same hits, same events),
// and one destroyed while switched off must leave nothing behind.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics_fixture.h"

namespace sp::test {
namespace {

enum class Crate { Static, Body, Mover };

struct Trace {
    std::vector<glm::vec3> ball;
    std::vector<glm::vec3> crate;
    std::vector<float> ray;  // distance down onto the crate, -1 for none
    std::vector<std::string> collisions;
};

constexpr glm::vec3 kSize{2.0f, 0.5f, 2.0f};
constexpr glm::vec3 kAt{0.3f, 1.0f, -0.2f};
constexpr int kAppears = 10;

void build_crate(GameObject& go, Crate kind, glm::vec3 size) {
    if (kind == Crate::Mover) {
        auto& cc = go.add_component<CharacterController>();
        cc.set_radius(0.4f);
        cc.set_height(1.2f);
        GameObject& head = go.scene().create("Head", &go);
        head.transform().set_local_position({0.0f, 0.9f, 0.0f});
        head.add_component<BoxCollider>().set_size(size * 0.5f);
        return;
    }
    go.add_component<BoxCollider>().set_size(size);
    if (kind == Crate::Body) go.add_component<Rigidbody>().set_drag(0.5f);
}

// A ball falls onto a crate that appears at frame kAppears: made then, or (pooled) made at the
// start far away with another size, switched off, then moved, resized and switched on.
Trace drop_onto_crate(Crate kind, bool pooled) {
    Engine engine(EngineConfig{.echo_log = false});
    Scene& scene = engine.scene();
    GameObject& ground = scene.create("Ground");
    ground.transform().set_position({0, -0.5f, 0});
    ground.add_component<BoxCollider>().set_size({40, 1, 40});
    GameObject& ball = scene.create("Ball");
    ball.transform().set_position({0, 9, 0});
    ball.add_component<SphereCollider>();
    ball.add_component<Rigidbody>();
    auto& events = ball.add_component<EventRecorder>();

    GameObject* crate = nullptr;
    const auto make = [&](glm::vec3 at, glm::vec3 size) {
        crate = &scene.create("Crate");
        crate->transform().set_position(at);
        build_crate(*crate, kind, size);
    };
    // A pooled crate has a past life: it fell for a while far away, then was put back.
    if (pooled) make({100, 5, 100}, {1, 1, 1});
    engine.run_frames(20);
    if (pooled) {
        crate->set_active(false);
        if (auto* rb = crate->get_component<Rigidbody>()) {  // a pool's reset
            rb->set_velocity(glm::vec3(0.0f));
            rb->set_angular_velocity(glm::vec3(0.0f));
        }
    }
    Trace t;
    for (int frame = 0; frame < 150; ++frame) {
        if (frame == kAppears && !pooled) make(kAt, kSize);
        if (frame == kAppears && pooled) {
            crate->transform().set_position(kAt);
            if (auto* box = crate->get_component<BoxCollider>())
                box->set_size(kSize);
            else
                crate->transform()
                    .find("Head")
                    ->game_object()
                    .get_component<BoxCollider>()
                    ->set_size(kSize * 0.5f);
            crate->set_active(true);
        }
        engine.run_frames(1);
        t.ball.push_back(ball.transform().position());
        t.crate.push_back(crate && crate->active_self() ? crate->transform().position()
                                                        : glm::vec3(0.0f));
        const auto hit = scene.system<PhysicsWorld>().raycast({0.3f, 20, -0.2f}, {0, -1, 0}, 40,
                                                              ~(1u << ball.layer()));
        t.ray.push_back(hit ? hit->distance : -1.0f);
    }
    t.collisions = events.collisions;
    return t;
}

TEST(Reactivation, ComesBackExactlyAsANewOne) {
    for (Crate kind : {Crate::Static, Crate::Body, Crate::Mover}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const Trace fresh = drop_onto_crate(kind, false);
        const Trace pooled = drop_onto_crate(kind, true);
        ASSERT_FALSE(fresh.collisions.empty()) << "the ball must land on something";
        EXPECT_EQ(fresh.collisions, pooled.collisions);
        EXPECT_EQ(fresh.ray, pooled.ray);
        ASSERT_EQ(fresh.ball.size(), pooled.ball.size());
        for (std::size_t i = 0; i < fresh.ball.size(); ++i) {
            ASSERT_EQ(fresh.ball[i], pooled.ball[i]) << "frame " << i;
            ASSERT_EQ(fresh.crate[i], pooled.crate[i]) << "frame " << i;
        }
    }
}

// A ball rolled down a lane of boxes makes and ends many pairs; a second one rolled down the
// same lane afterwards runs on the recycled algorithms and must roll exactly alike.
TEST(Reactivation, PairsOnRecycledAlgorithmsActAlike) {
    Engine engine(EngineConfig{.echo_log = false});
    Scene& scene = engine.scene();
    for (int i = 0; i < 12; ++i) {
        GameObject& tile = scene.create("Tile");
        tile.transform().set_position({i * 1.0f, -0.5f - i * 0.05f, 0});
        tile.add_component<BoxCollider>().set_size({0.98f, 1, 2});
    }
    PhysicsWorld& world = scene.system<PhysicsWorld>();
    const auto roll = [&] {
        GameObject& ball = scene.create("Ball");
        ball.transform().set_position({0, 0.5f, 0});
        ball.add_component<SphereCollider>().set_radius(0.5f);
        GameObject& fin = scene.create("Fin", &ball);  // a second child: a real compound
        fin.transform().set_local_position({0, 0, 0.6f});
        fin.add_component<BoxCollider>().set_size({0.2f, 0.2f, 0.2f});
        ball.add_component<Rigidbody>().set_velocity({3, 0, 0});
        std::vector<glm::vec3> path;
        for (int i = 0; i < 150; ++i) {
            world.fixed_step(0.02f);
            path.push_back(ball.transform().position());
        }
        scene.destroy_immediate(ball);
        return path;
    };
    const std::vector<glm::vec3> one = roll();
    const std::vector<glm::vec3> two = roll();
    EXPECT_GT(one.back().x, 5.0f) << "it rolls over many tiles";
    for (std::size_t i = 0; i < one.size(); ++i)
        ASSERT_EQ(one[i], two[i]) << "step " << i;
}

using Reactivated = PhysicsTest;

// Many lives of one object: every return it is found and holds a ball up; switched off it is
// gone from queries and Bullet.
TEST_F(Reactivated, ManyLivesStayInStep) {
    ground();
    GameObject& crate = box("Crate", {0, 0.5f, 0}, {2, 1, 2});
    frames(1);
    for (int life = 0; life < 6; ++life) {
        crate.set_active(false);
        frames(2);
        const auto off = world().raycast({life * 0.5f, 5, 0}, {0, -1, 0}, 10);
        ASSERT_TRUE(off);
        EXPECT_NE(off->collider, crate.get_component<BoxCollider>());
        crate.transform().set_position({life * 0.5f, 0.5f, 0});
        crate.set_active(true);
        GameObject& b = ball("Ball" + std::to_string(life), {life * 0.5f, 4, 0});
        frames(120);
        EXPECT_NEAR(b.transform().position().y, 1.5f, 0.02f) << "life " << life;
        const auto hit = world().raycast({life * 0.5f + 0.8f, 5, 0}, {0, -1, 0}, 10);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, crate.get_component<BoxCollider>());
        scene().destroy(b);
    }
    frames(1);
    EXPECT_EQ(world().collider_count(), 2u);
}

// Switched off and then destroyed (whole objects, a body's child alone, a mover), or left off
// when the world goes: nothing dangles (run under AddressSanitizer).
TEST_F(Reactivated, DestroyedWhileOffLeavesCleanly) {
    ground();
    GameObject& crate = box("Crate", {0, 0.5f, 0}, {2, 1, 2});
    GameObject& body = ball("Body", {3, 3, 0});
    GameObject& arm = scene().create("Arm", &body);
    arm.transform().set_local_position({0.8f, 0, 0});
    arm.add_component<BoxCollider>().set_size({0.6f, 0.2f, 0.2f});
    CharacterController& walker = mover("Walker", {-3, 0, 0});
    GameObject& kept_off = ball("KeptOff", {6, 3, 0});
    frames(30);
    for (GameObject* go : {&crate, &arm, &walker.game_object(), &kept_off})
        go->set_active(false);
    frames(2);
    scene().destroy(crate);
    scene().destroy(arm);
    scene().destroy(walker.game_object());
    frames(60);  // the body goes on with its sphere alone
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(world().body_count(), 1u);
    EXPECT_EQ(world().collider_count(), 2u);  // ground and the body's sphere
}

}  // namespace
}  // namespace sp::test
