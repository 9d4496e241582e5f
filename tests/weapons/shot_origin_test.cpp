// Shots leave from the view along its forward axis whatever pose the gun model is in: aimed,
// at the hip, or still tilted from a sprint.
#include "weapons_fixture.h"

namespace sp::test {

namespace {

constexpr int kRifle = 5;

struct HeldAimCase {
    const char* name;
    bool aimed;      // zoomed by the aim toggle
    bool sprinted;   // the gun still carries the run tilt when the trigger goes down
    float distance;  // metres to a 0.5 m target straight ahead
    int trigger_frames;
};

std::ostream& operator<<(std::ostream& os, const HeldAimCase& c) {
    return os << c.name;
}

class ShotOriginTest : public WeaponsTest, public testing::WithParamInterface<HeldAimCase> {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        loadout(0, 0, 0, 0);
    }
};

TEST_P(ShotOriginTest, EveryRayStartsAtTheEyeWithinTheGunsSpreadAndHitsTheCentredTarget) {
    const HeldAimCase& c = GetParam();
    build();
    wait_for(0.55f);
    until_ready(kRifle);
    genericShooter& g = gun(kRifle);
    // Off the bots' layer, so the aim assist leaves the view alone.
    GameObject& target = target_box(c.distance, kDefaultLayer, "Untagged");
    target.get_component<BoxCollider>()->set_size(glm::vec3(0.5f));
    if (c.aimed) {
        script->tap("Aim");
        wait_for(1.0f);  // the gun model settles in its aim pose
    }
    if (c.sprinted) {
        body->running = true;
        wait_for(0.5f);  // the model tilts into the run pose
    }

    int rays = 0;
    int hits = 0;
    script->hold("Fire1");
    for (int f = 0; f < c.trigger_frames; ++f) {
        const int shots_before = g.firer->shots_fired();
        frames(1);
        if (g.firer->shots_fired() == shots_before) continue;
        const Transform& eye = camera->transform();
        const float allowed = g.inaccuracy * std::sqrt(2.0f) + 1e-4f;
        for (const shooter::ShotRay& ray : g.firer->last_shot()) {
            ++rays;
            EXPECT_LT(glm::distance(ray.origin, eye.position()), 1e-4f);
            EXPECT_LE(glm::length(ray.direction - eye.forward()), allowed);
            if (ray.hit && ray.hit->object.get() == &target) ++hits;
        }
    }
    script->release("Fire1");
    ASSERT_GT(rays, 0);
    EXPECT_EQ(hits, rays) << c.name;
}

INSTANTIATE_TEST_SUITE_P(HeldAim, ShotOriginTest,
                         testing::Values(HeldAimCase{"aimed at 10 m", true, false, 10.0f, 60},
                                         HeldAimCase{"hip at 3 m", false, false, 3.0f, 60},
                                         HeldAimCase{"first shot after a sprint", false, true, 3.0f,
                                                     1}),
                         [](const testing::TestParamInfo<HeldAimCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace

}  // namespace sp::test
