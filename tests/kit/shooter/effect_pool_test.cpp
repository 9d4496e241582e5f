// Pooled effects: copies are built once and shown again, for the template's or the taker's
// time, and a copy lost with the object it was shown on is built again.
#include "kit/shooter/effect_pool.h"

#include <set>

#include "kit/shooter/shooter_fixture.h"

namespace sp::test {
namespace {

using shooter::EffectLifetime;
using shooter::EffectPool;

// A burst shown for half a second, as the game's impact templates are.
Prefab burst() {
    // The function runs on the root of each object built from the template. At 60 frames a second,
    // half a second is 30 frames.
    return Prefab("Burst",
                  [](GameObject& root) { root.add_component<EffectLifetime>().seconds = 0.5f; });
}

// The pool is a system of the scene, so every call of pool() in a test reaches the same copies.
// Tests tell a hidden copy from a destroyed one, because hiding is what keeps a copy ready for
// reuse.
class EffectPoolTest : public ShooterTest {
  protected:
    EffectPool& pool() { return scene().system<EffectPool>(); }
    int shown(std::string_view name) {
        int n = 0;
        // Objects already marked for destruction can still be in the list, and a copy under a
        // hidden parent is not visible, so neither is counted.
        for (const auto& o : scene().objects())
            if (o->name() == name && o->active_in_hierarchy() && !o->destroying()) ++n;
        return n;
    }
};

TEST_F(EffectPoolTest, ReservedCopiesAreHiddenAndServeEveryLaterShot) {
    const Prefab effect = burst();
    pool().reserve(effect, 4);
    EXPECT_EQ(pool().copies(effect), 4);
    EXPECT_EQ(shown("Burst(Clone)"), 0);
    // Counted after the reserve, so any growth from here on would come from the shots.
    const size_t objects = scene().object_count();
    std::set<GameObject*> used;
    // The copy of shot 0 runs out at frame 30 and shot 4 comes at frame 32, so four copies are
    // enough for all twenty shots.
    for (int shot = 0; shot < 20; ++shot) {
        GameObject& copy = pool().take(effect, {1.0f * shot, 0, 0}, glm::quat(1, 0, 0, 0));
        EXPECT_TRUE(copy.active_self());
        EXPECT_EQ(copy.transform().position(), glm::vec3(1.0f * shot, 0, 0));
        used.insert(&copy);
        frames(8);  // 0.13 s apart: at most four of 0.5 s are shown at once
    }
    EXPECT_EQ(scene().object_count(), objects) << "no object built or destroyed";
    EXPECT_EQ(used.size(), 4u);
}

// (seconds shown by the template, the taker's lifetime, frames until hidden)
struct LifetimeCase {
    float template_seconds;
    float taker_seconds;
    // The shorter time at 60 frames a second, such as 0.5 s x 60 = 30.
    int frames_shown;
};

class EffectLifetimeTest : public EffectPoolTest,
                           public testing::WithParamInterface<LifetimeCase> {};

TEST_P(EffectLifetimeTest, ACopyIsHiddenAfterTheShorterOfBothTimes) {
    const LifetimeCase c = GetParam();
    const Prefab effect("Timed", [s = c.template_seconds](GameObject& root) {
        root.add_component<EffectLifetime>().seconds = s;
    });
    // Reuse has to restart the clock: a copy that kept its old age would vanish too early in round
    // two.
    for (int round = 0; round < 2; ++round) {  // the second time, the same copy again
        GameObject& copy = pool().take(effect, {}, glm::quat(1, 0, 0, 0), nullptr, c.taker_seconds);
        // The checks fall one frame before and one frame after the limit, which leaves room for
        // rounding in the summed frame times.
        frames(c.frames_shown - 1);
        EXPECT_TRUE(copy.active_self()) << "round " << round;
        frames(2);
        EXPECT_FALSE(copy.active_self()) << "round " << round;
        EXPECT_FALSE(copy.destroying());
    }
    EXPECT_EQ(pool().copies(effect), 1);
}

// The first two cases swap which side is shorter. In the third the template practically never
// ends, so the taker's 0.25 s decides, after 15 frames.
INSTANTIATE_TEST_SUITE_P(Times, EffectLifetimeTest,
                         testing::Values(LifetimeCase{0.5f, 3.0f, 30}, LifetimeCase{3.0f, 0.5f, 30},
                                         LifetimeCase{1e9f, 0.25f, 15}));

TEST_F(EffectPoolTest, TheTemplateAloneStillRemovesItsObject) {
    // This object does not come from the pool, so there is nobody to give it back to and its
    // lifetime destroys it instead of hiding it.
    GameObject& placed = scene().instantiate(burst());
    const Ref<GameObject> ref(placed);
    frames(29);
    EXPECT_TRUE(ref);
    frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(EffectPoolTest, ACopyShownOnADestroyedObjectIsBuiltAgain) {
    const Prefab effect = burst();
    GameObject& target = box("Target", {0, 0, 5});
    const Ref<GameObject> first(
        pool().take(effect, {0, 0, 4}, glm::quat(1, 0, 0, 0), &target.transform()));
    // As a child of the target, the copy is destroyed along with it.
    EXPECT_EQ(first->transform().parent(), &target.transform());
    scene().destroy(target);
    frames(1);
    EXPECT_FALSE(first);
    GameObject& again = pool().take(effect, {0, 0, 4}, glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(again.active_self());
    // The lost copy no longer counts, so its replacement brings the number back to 1.
    EXPECT_EQ(pool().copies(effect), 1);
}

TEST_F(EffectPoolTest, AHiddenCopyLeavesItsTargetAndSurvivesIt) {
    const Prefab effect = burst();
    GameObject& target = box("Target", {0, 0, 5});
    const Ref<GameObject> copy(
        pool().take(effect, {0, 0, 4}, glm::quat(1, 0, 0, 0), &target.transform()));
    frames(40);
    ASSERT_FALSE(copy->active_self());
    // Hiding also detaches the copy. If it stayed a child, destroying the target would take it
    // along.
    EXPECT_EQ(copy->transform().parent(), nullptr);
    scene().destroy(target);
    frames(1);
    EXPECT_TRUE(copy);
}

TEST_F(EffectPoolTest, UnderAHiddenTargetACopyIsReclaimedWhenItsTimeIsUp) {
    const Prefab effect = burst();
    GameObject& target = box("Target", {0, 0, 5});
    GameObject& first = pool().take(effect, {0, 0, 4}, glm::quat(1, 0, 0, 0), &target.transform());
    target.set_active(false);  // the copy's update stops with it
    frames(40);
    // The copy could not hide itself while its update was stopped, so the pool has to see that its
    // time has passed and take it back.
    GameObject& second = pool().take(effect, {}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(&second, &first);
    // Left under the hidden target, the copy would be active itself and still not be seen.
    EXPECT_EQ(second.transform().parent(), nullptr);
    EXPECT_TRUE(second.active_in_hierarchy());
}

TEST_F(EffectPoolTest, WhenEveryCopyIsInUseTheOldestIsTaken) {
    // At 100 seconds no copy runs out during the test, so each one stays in use.
    const Prefab effect(
        "Long", [](GameObject& root) { root.add_component<EffectLifetime>().seconds = 100.0f; });
    GameObject& oldest = pool().take(effect, {}, glm::quat(1, 0, 0, 0));
    // Starts at 1 because the oldest copy is already the first of kMaxCopies.
    for (int i = 1; i < EffectPool::kMaxCopies; ++i)
        pool().take(effect, {}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(pool().copies(effect), EffectPool::kMaxCopies);
    // With none free and the limit reached, the copy taken longest ago is moved to the new place
    // instead of another being built.
    GameObject& next = pool().take(effect, {7, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(&next, &oldest);
    EXPECT_EQ(pool().copies(effect), EffectPool::kMaxCopies);
    EXPECT_EQ(next.transform().position(), glm::vec3(7, 0, 0));
}

}  // namespace
}  // namespace sp::test
