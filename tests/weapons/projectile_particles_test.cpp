// The stand-alone projectile launcher: record switching with wrap-around, launching from the
// locators with forces inside the record's range, shotgun pellets, the firing timer and the
// instance, and bad records.
#include "weapons/ProjectileParticles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/engine_fixture.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace sp::test {

namespace {

// Drives ProjectileParticles by hand on a small scene: SetUp gives it two child locators and three
// records, and the tests call Switch and Fire or write its public fields, then read the results
// from the clones left in the scene. The locators face different axes, so a clone's velocity tells
// which one launched it. A force reaches a body only in a fixed physics step, so tests that read
// speeds advance the frames after Fire first. The templates are weightless and have a mass of one,
// which makes speed a direct measure of the drawn force.
Prefab ball(std::string name, bool with_body = true) {
    return Prefab(std::move(name), [with_body](GameObject& root) {
        root.add_component<SphereCollider>().set_radius(0.05f);
        if (!with_body) return;
        auto& body = root.add_component<Rigidbody>();
        body.set_mass(1.0f);
        body.set_use_gravity(false);
    });
}

// The launcher and its locators are rebuilt for each test, but the instance is static and outlives
// the scene, so it is cleared both before and after.
class ProjectileParticlesTest : public EngineTest {
  protected:
    ProjectileParticles* launcher = nullptr;
    GameObject* spawn = nullptr;
    GameObject* pellets = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        ProjectileParticles::instance.reset();
        GameObject& go = scene().create("Launcher");
        spawn = &scene().create("Spawn", &go);
        spawn->transform().set_position({0, 1, 0});
        spawn->transform().set_euler_angles({0, 90, 0});  // forward is +X
        pellets = &scene().create("Pellets", &go);
        pellets->transform().set_position({0, 2, 0});  // forward is +Z
        launcher = &go.add_component<ProjectileParticles>();
        launcher->spawnLocator = *spawn;
        launcher->shotgunLocator = *pellets;
        // After name and template come the lowest and highest force, the shotgun flag and the
        // pellet count. Rock has equal ends, a range of zero width.
        launcher->bombList = {
            {"Bomb", ball("Bomb"), 100.0f, 200.0f, false, 0},
            {"Scatter", ball("Scatter"), 50.0f, 60.0f, true, 4},
            {"Rock", ball("Rock"), 10.0f, 10.0f, false, 0},
        };
    }
    void TearDown() override {
        ProjectileParticles::instance.reset();
        EngineTest::TearDown();
    }
    // Objects already marked for destruction are skipped, so the count covers live copies only.
    // The pointers are plain ones: use them before running more frames that could destroy a copy.
    std::vector<GameObject*> named(std::string_view name) {
        std::vector<GameObject*> out;
        for (const auto& object : scene().objects())
            if (object->name() == name && !object->destroying()) out.push_back(object.get());
        return out;
    }
    // Launch speed of a unit-mass copy after the push is applied.
    static float speed(GameObject& copy) {
        return glm::length(copy.get_component<Rigidbody>()->velocity());
    }
};

TEST_F(ProjectileParticlesTest, SwitchStepsThroughTheRecordsAndWrapsAtBothEnds) {
    struct Case {
        int from;
        int value;
        int to;
    };
    // Overshooting goes to the opposite end and is not a modulo. With three records, 0 + 5 = 5
    // lands on 0, where a modulo would give 2, and 2 - 7 = -5 lands on 2, where it would give 1.
    for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 2}, Case{2, 1, 0}, Case{0, -1, 2},
                          Case{2, -1, 1}, Case{1, -1, 0}, Case{0, 5, 0}, Case{2, -7, 2}}) {
        launcher->bombType = c.from;
        launcher->Switch(c.value);
        EXPECT_EQ(launcher->bombType, c.to) << c.from << " + " << c.value;
    }
}

TEST_F(ProjectileParticlesTest, SwitchWithNoRecordsStaysAtZero) {
    launcher->bombList.clear();
    launcher->Switch(1);
    EXPECT_EQ(launcher->bombType, 0);
    launcher->Switch(-1);
    EXPECT_EQ(launcher->bombType, 0);
    // An empty list makes even index 0 invalid, so Fire must check the index against the size
    // before it reads a record.
    launcher->Fire();
    EXPECT_TRUE(logged("no projectile record 0 of 0"));
}

TEST_F(ProjectileParticlesTest, FireLaunchesTheCurrentRecordAlongTheSpawnLocator) {
    frames(1);
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed seed for each launch keeps the drawn forces the same on every run, so the spread
        // check below cannot fail by chance.
        engine.random().seed(seed);
        launcher->Fire();
        // A frame lasts 1/60 s, shorter than the 0.02 s fixed step, so one frame may hold no
        // physics step. Two frames make 0.033 s and always hold at least one.
        frames(2);
    }
    const auto copies = named("Bomb(Clone)");
    ASSERT_EQ(copies.size(), 8u);
    float lowest = 1e9f;
    float highest = 0.0f;
    for (GameObject* copy : copies) {
        const glm::vec3 v = copy->get_component<Rigidbody>()->velocity();
        EXPECT_GT(v.x, 0.0f);
        EXPECT_NEAR(v.y, 0.0f, 1e-3f);
        EXPECT_NEAR(v.z, 0.0f, 1e-3f);
        const float s = speed(*copy);
        // A force of F on a unit mass over one fixed step of 0.02 s.
        EXPECT_GE(s, 100.0f * 0.02f - 1e-3f);
        // For Bomb the bounds are 100 * 0.02 = 2 and 200 * 0.02 = 4 units per second.
        EXPECT_LE(s, 200.0f * 0.02f + 1e-3f);
        lowest = std::min(lowest, s);
        highest = std::max(highest, s);
    }
    EXPECT_GT(highest - lowest, 0.1f) << "each launch draws its own force";
    EXPECT_TRUE(named("Scatter(Clone)").empty());
}

TEST_F(ProjectileParticlesTest, AShotgunRecordAddsItsPelletsAtTheShotgunLocator) {
    launcher->Switch(1);
    launcher->Fire();
    frames(2);
    const auto copies = named("Scatter(Clone)");
    ASSERT_EQ(copies.size(), 5u);  // one at the spawn locator and four pellets
    int at_spawn = 0;
    int pellet_count = 0;
    for (GameObject* copy : copies) {
        const glm::vec3 v = copy->get_component<Rigidbody>()->velocity();
        const float s = speed(*copy);
        EXPECT_GE(s, 50.0f * 0.02f - 1e-3f);
        EXPECT_LE(s, 60.0f * 0.02f + 1e-3f);
        // Copies are sorted by direction: the spawn locator faces +X and the shotgun locator +Z.
        // Half the speed as the threshold tolerates some sideways motion without counting a copy
        // twice along one axis.
        if (v.x > 0.5f * s) ++at_spawn;
        if (v.z > 0.5f * s) ++pellet_count;
    }
    EXPECT_EQ(at_spawn, 1);
    EXPECT_EQ(pellet_count, 4);
}

TEST_F(ProjectileParticlesTest, ATemplateWithoutABodyIsCreatedAndLogged) {
    launcher->bombList[2].bombPrefab = ball("Stone", false);
    launcher->bombType = 2;
    launcher->Fire();
    frames(1);
    EXPECT_EQ(named("Stone(Clone)").size(), 1u);
    EXPECT_TRUE(logged("has no rigid body"));
}

TEST_F(ProjectileParticlesTest, ABadIndexOrAMissingLocatorFiresNothing) {
    launcher->bombType = 7;
    launcher->Fire();
    EXPECT_TRUE(logged("no projectile record 7 of 3"));
    // Record 1 is the shotgun record, so with both locators empty this one call covers the main
    // launch and the pellets.
    launcher->bombType = 1;
    launcher->spawnLocator = {};
    launcher->shotgunLocator = {};
    launcher->Fire();
    frames(1);
    EXPECT_TRUE(named("Scatter(Clone)").empty());
}

TEST_F(ProjectileParticlesTest, TheTimerRunsOnlyWhileFiringAndTheInstanceIsSetAtStart) {
    EXPECT_FALSE(ProjectileParticles::instance);
    frames(10);
    EXPECT_EQ(ProjectileParticles::instance.get(), launcher);
    EXPECT_FLOAT_EQ(launcher->firingTimer, 0.0f) << "nothing in the launcher sets firing";
    launcher->firing = true;
    frames(30);
    // Thirty frames of 1/60 s add 0.5 s. The ten frames after firing is cleared must leave that
    // value standing, neither growing nor reset.
    EXPECT_NEAR(launcher->firingTimer, 30.0f / 60.0f, 1e-3f);
    launcher->firing = false;
    frames(10);
    EXPECT_NEAR(launcher->firingTimer, 30.0f / 60.0f, 1e-3f);
    EXPECT_EQ(launcher->projectileSimFire, 1);
}

}  // namespace

}  // namespace sp::test
