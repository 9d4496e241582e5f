// The hit-scan firing component: spread, determinism, push, damage, tracers, impact effects.
#include "kit/shooter/raycast_firer.h"

#include <gtest/gtest.h>

#include "engine/util/mathf.h"
#include "kit/shooter/shooter_fixture.h"
#include "kit/shooter/tracer.h"

namespace sp::test {
namespace {

using shooter::RaycastFirer;

// Fires rays along the component's forward axis at boxes of known size and reads the outcome back
// from last_shot(), from the damage receivers and from the objects left in the scene. fire() does
// the hit test, the damage and the placing of effects at once, so most checks follow it directly.
// The push shows only after a physics step, and tracers and effects disappear only after their
// lifetimes, so those checks run frames first.
class RaycastFirerTest : public ShooterTest {
  protected:
    RaycastFirer& firer(glm::vec3 at = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f)) {
        GameObject& go = scene().create("Firer");
        go.transform().set_position(at);
        go.transform().set_euler_angles(euler);
        auto& f = go.add_component<RaycastFirer>();
        // Short lifetimes let a test see tracers and effects disappear within a few dozen frames.
        f.tracer.lifetime = 0.1f;
        f.effect_lifetime = 1.0f;
        return f;
    }
};

TEST_F(RaycastFirerTest, EveryRayStaysWithinTheSpreadAroundItsOwnAxes) {
    // A position off the origin and a turn about all three axes show up any use of world axes in
    // place of the firer's own.
    RaycastFirer& f = firer({1, 2, 3}, {-20, 35, 10});
    f.spread = 0.1f;
    f.rays_per_shot = 200;
    f.fire();
    const Transform& t = f.transform();
    ASSERT_EQ(f.last_shot().size(), 200u);
    float widest = 0.0f;
    for (const auto& ray : f.last_shot()) {
        EXPECT_LE(std::abs(ray.offsets.x), 0.1f);
        EXPECT_LE(std::abs(ray.offsets.y), 0.1f);
        widest = std::max({widest, std::abs(ray.offsets.x), std::abs(ray.offsets.y)});
        // offsets.x goes along up and offsets.y along right. The sum is not normalised: with both
        // offsets at 0.1 its length is about 1.01, so a unit direction would miss the 1e-5
        // tolerance.
        glm::vec3 expected = t.forward() + t.up() * ray.offsets.x + t.right() * ray.offsets.y;
        EXPECT_NEAR(glm::distance(ray.direction, expected), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(ray.origin, glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    }
    EXPECT_GT(widest, 0.08f);  // the draws really use the whole range
    f.spread = 0.0f;
    f.rays_per_shot = 1;
    f.fire();
    EXPECT_NEAR(glm::distance(f.last_shot()[0].direction, t.forward()), 0.0f, 1e-6f);
}

TEST_F(RaycastFirerTest, TheSameSeedReplaysTheSameFirstRays) {
    RaycastFirer& f = firer();
    f.spread = 0.08f;
    f.rays_per_shot = 3;
    engine.random().seed(42u);
    f.fire();
    // Kept as a copy, because last_shot() reports the newest shot and two more follow.
    auto first = f.last_shot();
    f.fire();
    // Without a new seed the random sequence runs on, so the second shot must differ from the
    // first.
    EXPECT_NE(f.last_shot()[0].offsets, first[0].offsets);
    engine.random().seed(42u);
    f.fire();
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(f.last_shot()[i].offsets, first[i].offsets);
}

TEST_F(RaycastFirerTest, AHitPushesTheBodyAndSendsDamageUpToAParentReceiver) {
    GameObject& bot = scene().create("Bot");
    bot.transform().set_position({0, 0, 10});
    auto& receiver = bot.add_component<DamageReceiver>();
    // The receiver sits on the parent, so the damage has to climb from the hit box to Bot. The
    // position is set in world space, which keeps the child's centre at z = 10 and its near face
    // at z = 9.
    GameObject& volume =
        box("Chest", {0, 0, 10}, glm::vec3(2.0f), "HitBox", kNpcsLayer, true, &bot);
    auto& body = *volume.get_component<Rigidbody>();
    GameObject& muzzle = scene().create("Muzzle");
    // Off the firer's axis on purpose: the tracer must start here while the ray still starts at
    // the firer. Measured from the muzzle the hit would be about 8.5 away, not 9.
    muzzle.transform().set_position({0.2f, -0.1f, 0.5f});

    RaycastFirer& f = firer();
    f.spread = 0.0f;
    f.damage = 37.0f;
    f.force = 300.0f;
    f.muzzle = muzzle;
    f.fire();

    ASSERT_TRUE(f.last_shot()[0].hit);
    const auto& hit = *f.last_shot()[0].hit;
    EXPECT_EQ(hit.object.get(), &volume);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_TRUE(hit.pushed);
    EXPECT_FLOAT_EQ(receiver.total, 37.0f);
    EXPECT_EQ(receiver.hits, 1);

    GameObject* tracer = find_named("Tracer");
    ASSERT_NE(tracer, nullptr);
    auto* line = tracer->get_component<shooter::Tracer>();
    EXPECT_EQ(line->from, muzzle.transform().position());
    EXPECT_NEAR(glm::distance(line->to, glm::vec3(0, 0, 9)), 0.0f, 1e-4f);

    frames(3);  // the force acts in the next fixed step
    EXPECT_GT(body.velocity().z, 1.0f);
    // With no spread the push runs along +Z, so there is no sideways speed.
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-3f);
    frames(6);  // 0.15 s: the tracer is gone from the screen
    // Counts visible objects, because a tracer kept hidden for reuse is still in the scene.
    EXPECT_EQ(count_shown("Tracer"), 0);
}

TEST_F(RaycastFirerTest, AHitWithoutAnyReceiverOrBodyIsFine) {
    box("Wall", {0, 0, 5});
    RaycastFirer& f = firer();
    f.fire();
    ASSERT_TRUE(f.last_shot()[0].hit);
    // The wall has no Rigidbody, so there is nothing to push.
    EXPECT_FALSE(f.last_shot()[0].hit->pushed);
    frames(1);
    // Damage that finds no receiver is normal for scenery and must not fill the log.
    EXPECT_FALSE(logged("Damage"));
}

// One row of the table: the tag and layer of the object hit, and the name of the effect expected
// on it. Both matter: HitBox gives blood on the NPC layer but nothing on layer 0 or on the
// player's layer.
struct ImpactCase {
    const char* tag;
    int layer;
    const char* effect;  // nullptr: no effect
};

class ImpactTest : public RaycastFirerTest, public testing::WithParamInterface<ImpactCase> {};

TEST_P(ImpactTest, TheHitObjectsTagChoosesTheEffect) {
    const ImpactCase& c = GetParam();
    GameObject& target = box("Target", {0, 0, 6}, glm::vec3(2.0f), c.tag, c.layer);
    RaycastFirer& f = firer();
    f.spread = 0.0f;
    // Filled by position, so the order must match the fields of impacts. Each template bears its
    // own name, which lets the name of the placed copy tell which field was chosen.
    f.impacts = {effect("Untagged"), effect("concrete"), effect("nodecal"), effect("metal"),
                 effect("wood"),     effect("water"),    effect("glass"),   effect("blood")};
    f.fire();
    ASSERT_TRUE(f.last_shot()[0].hit);
    const auto& placed = f.last_shot()[0].hit->effect;
    if (!c.effect) {
        EXPECT_FALSE(placed);
        return;
    }
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->name(), std::string(c.effect) + "(Clone)");
    // As a child of the target, the effect moves along with it.
    EXPECT_EQ(placed->transform().parent(), &target.transform());
    // The box is centred at z = 6 and 2 deep, so the ray meets it at z = 5.
    EXPECT_NEAR(glm::distance(placed->transform().position(), glm::vec3(0, 0, 5)), 0.0f, 1e-4f);
    // Forward out of the surface, towards the shooter.
    EXPECT_NEAR(glm::distance(placed->transform().forward(), glm::vec3(0, 0, -1)), 0.0f, 1e-4f);
    frames(70);  // gone from the screen after its lifetime of 1 s
    // Passes both when the effect has been destroyed, which empties the handle, and when it is
    // only hidden for reuse.
    EXPECT_FALSE(placed && placed->active_in_hierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Tags, ImpactTest,
    testing::Values(ImpactCase{"Untagged", 0, "Untagged"}, ImpactCase{"concrete", 0, "concrete"},
                    ImpactCase{"nodecal", 0, "nodecal"}, ImpactCase{"metal", 0, "metal"},
                    ImpactCase{"wood", 0, "wood"}, ImpactCase{"water", 0, "water"},
                    ImpactCase{"glass", 0, "glass"}, ImpactCase{"HitBox", kNpcsLayer, "blood"},
                    ImpactCase{"HitBox", 0, nullptr}, ImpactCase{"HitBox", kPlayerLayer, nullptr},
                    ImpactCase{"Player", 0, nullptr}, ImpactCase{"flesh", kNpcsLayer, nullptr}));

TEST_F(RaycastFirerTest, EffectsTurnRandomlyAboutTheNormalWithinAQuarterTurn) {
    box("Wall", {0, 0, 6}, glm::vec3(2.0f), "metal");
    RaycastFirer& f = firer();
    f.spread = 0.0f;
    f.impacts.metal = effect("metal");
    // Each bound starts at the far end of the range, so the first turn replaces both.
    float min_turn = 180.0f, max_turn = -180.0f;
    for (int i = 0; i < 60; ++i) {
        f.fire();
        const Transform& t = f.last_shot()[0].hit->effect->transform();
        EXPECT_NEAR(glm::distance(t.forward(), glm::vec3(0, 0, -1)), 0.0f, 1e-4f);
        // Facing -Z, the unturned up axis is +Y; the turn is the signed angle about the normal.
        float turn = signed_angle(glm::vec3(0, 1, 0), t.up(), glm::vec3(0, 0, -1));
        min_turn = std::min(min_turn, turn);
        max_turn = std::max(max_turn, turn);
    }
    // The extra 0.01 degrees absorbs rounding in the angle.
    EXPECT_GE(min_turn, -90.01f);
    EXPECT_LE(max_turn, 90.01f);
    // Shows that the turn is really random and goes both ways. If the draw is even over -90 to 90,
    // 60 shots all miss the outer 45 degrees of one side about 3 times in 100 million.
    EXPECT_LT(min_turn, -45.0f);
    EXPECT_GT(max_turn, 45.0f);
}

TEST_F(RaycastFirerTest, AMissDoesNothing) {
    // Its near face is at z = 19, beyond the range of 15 set below.
    GameObject& far = box("Far", {0, 0, 20}, glm::vec3(2.0f), "metal");
    auto& receiver = far.add_component<DamageReceiver>();
    // Spans x = 4 to 6, clear of the ray along x = 0.
    box("Beside", {5, 0, 3}, glm::vec3(2.0f), "metal");
    RaycastFirer& f = firer();
    f.spread = 0.0f;
    f.range = 15.0f;
    f.impacts.metal = effect("metal");
    // Taken after the boxes and the firer exist, so a tracer or effect added by the shot would
    // raise it.
    size_t objects = scene().object_count();
    f.fire();
    ASSERT_EQ(f.last_shot().size(), 1u);
    EXPECT_FALSE(f.last_shot()[0].hit);
    EXPECT_EQ(receiver.hits, 0);
    EXPECT_EQ(scene().object_count(), objects);  // no tracer, no effect
}

TEST_F(RaycastFirerTest, TheLayerMaskDecidesWhatStopsTheRay) {
    GameObject& bot = box("Bot", {0, 0, 4}, glm::vec3(2.0f), "HitBox", kNpcsLayer);
    auto& bot_damage = bot.add_component<DamageReceiver>();
    GameObject& wall = box("Wall", {0, 0, 9});
    auto& wall_damage = wall.add_component<DamageReceiver>();
    RaycastFirer& f = firer();
    f.spread = 0.0f;
    // With the NPC bit cleared the ray passes through the bot, whose near face is at z = 3, and
    // stops at the wall at z = 8.
    f.layer_mask = kDefaultRaycastLayers & ~layer_bit(kNpcsLayer);
    f.fire();
    ASSERT_TRUE(f.last_shot()[0].hit);
    EXPECT_EQ(f.last_shot()[0].hit->object.get(), &wall);
    EXPECT_EQ(bot_damage.hits, 0);
    EXPECT_EQ(wall_damage.hits, 1);

    f.layer_mask = layer_bit(kNpcsLayer);
    f.fire();
    EXPECT_EQ(f.last_shot()[0].hit->object.get(), &bot);
    EXPECT_EQ(bot_damage.hits, 1);
}

TEST_F(RaycastFirerTest, EachRayOfAShotHitsOnItsOwn) {
    // Its near face is 4.5 away and reaches 10 to each side, so the spread rays all land on it.
    GameObject& wall = box("Wall", {0, 0, 5}, glm::vec3(20.0f, 20.0f, 1.0f));
    auto& receiver = wall.add_component<DamageReceiver>();
    RaycastFirer& f = firer();
    f.rays_per_shot = 8;
    f.damage = 10.0f;
    f.fire();
    EXPECT_EQ(receiver.hits, 8);
    // 8 rays of 10 damage each, sent as separate messages and not as one sum.
    EXPECT_FLOAT_EQ(receiver.total, 80.0f);
    EXPECT_EQ(count_shown("Tracer"), 8);
}

TEST_F(RaycastFirerTest, BadRayCountsAreClampedAndLogged) {
    RaycastFirer& f = firer();
    // A negative count is clamped to no rays at all, and the shot is left empty.
    f.rays_per_shot = -3;
    f.fire();
    EXPECT_TRUE(f.last_shot().empty());
    EXPECT_TRUE(logged("out of range"));
    // Too large a count is cut to kMaxRaysPerShot, which bounds the work of a single shot.
    f.rays_per_shot = 1'000'000;
    f.fire();
    EXPECT_EQ(f.last_shot().size(), static_cast<size_t>(RaycastFirer::kMaxRaysPerShot));
}

}  // namespace
}  // namespace sp::test
