// Destructible world objects: breakable, explosive, mine, falling fruit.
#include "engine/physics/rigidbody.h"
#include "kit/botlayer/botlayer_fixture.h"
#include "kit/botlayer/breakable_object.h"
#include "kit/botlayer/explosive_object.h"
#include "kit/botlayer/falling_fruit.h"
#include "kit/botlayer/mine_object.h"

namespace sp::test {
namespace {

using namespace botlayer;

class WorldReceiversTest : public BotLayerTest {
  protected:
    // Objects already marked for destruction are left out, since they can stay in the scene's list
    // until the frame ends.
    int count_named(std::string_view name) {
        int n = 0;
        for (const auto& o : scene().objects())
            if (o->name() == name && !o->destroying()) ++n;
        return n;
    }
    // The builder does nothing: the instance is needed only for its name, which gets "(Clone)"
    // added.
    Prefab marker(const char* name) {
        return Prefab(name, [](GameObject&) {});
    }
};

TEST_F(WorldReceiversTest, BreakableBreaksAtZeroAndLeavesDebris) {
    GameObject& go = box({0, 1, 0}, glm::vec3(1));
    auto& b = go.add_component<BreakableObject>();
    b.hit_points = 20;
    b.broken = marker("Debris");
    Ref<GameObject> ref(go);
    // Leaves 5 of 20, so the object survives the frame; the 10 that follow break it.
    b.apply_damage(15);
    frames(1);
    EXPECT_TRUE(ref);
    go.send_message("Damage", 10.0f);
    EXPECT_TRUE(b.broken_already());
    // The broken object lasts until the next frame, so more damage can still arrive in the
    // meantime.
    b.apply_damage(100);  // no second debris
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(count_named("Debris(Clone)"), 1);
}

TEST_F(WorldReceiversTest, ExplosiveCreatesOneExplosionWhereItStood) {
    GameObject& go = box({4, 1, 2}, glm::vec3(1));
    auto& e = go.add_component<ExplosiveObject>();
    e.hit_points = 30;
    int made = 0;
    e.explosion = Prefab("Explosion", [&](GameObject&) { ++made; });
    e.apply_damage(10);
    EXPECT_EQ(made, 0);
    e.apply_damage(25);
    // The two hits before make 35 against 30. This one lands in the same frame, before the object
    // is removed, and must not make a second explosion.
    e.apply_damage(25);
    // Taken before the frame because `e` may be destroyed during it.
    Ref<ExplosiveObject> ref(e);
    frames(1);
    EXPECT_EQ(made, 1);
    if (ref) {
        EXPECT_TRUE(ref->exploded());  // the object may already be gone
    }
    EXPECT_EQ(count_named("Explosion(Clone)"), 1);
}

TEST_F(WorldReceiversTest, MineGoesOffOnceWhenShot) {
    GameObject& go = box({0, 0, 0}, glm::vec3(0.5f));
    auto& m = go.add_component<MineObject>();
    m.explosion = marker("Blast");
    Ref<GameObject> ref(go);
    go.send_message("Damage", 1.0f);
    // A second trigger in the same frame, by direct call instead of by message.
    m.set_off();
    EXPECT_TRUE(m.went_off());
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(count_named("Blast(Clone)"), 1);
}

TEST_F(WorldReceiversTest, FruitFallsWhenHitAndIsRemovedLater) {
    GameObject& go = box({0, 5, 0}, glm::vec3(0.3f));
    auto& f = go.add_component<FallingFruit>();
    f.remove_delay = 2.0f;
    Ref<GameObject> ref(go);
    frames(10);
    EXPECT_NEAR(go.transform().position().y, 5.0f, 1e-4f) << "hangs until hit";
    f.apply_damage(10);
    // The box was made with a collider alone, and the body must be there as soon as the hit
    // returns, without a frame in between.
    ASSERT_NE(go.get_component<Rigidbody>(), nullptr);
    // Free fall covers about 1.2 m in half a second, from y 5 to about 3.8.
    seconds(0.5f);
    EXPECT_LT(go.transform().position().y, 4.0f);
    // Now 2.5 s after the hit, past the delay of 2.
    seconds(2.0f);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace sp::test
