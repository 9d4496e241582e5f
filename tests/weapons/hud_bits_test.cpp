// The small weapon display components: crosshair animation, spinning barrel, the zoom-button
// cover and the scope overlays handed to the director.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/engine_fixture.h"
#include "engine/input/scripted_input.h"
#include "match/GameManager.h"
#include "weapons/BarrelRotate.h"
#include "weapons/CrosshairAnimation.h"
#include "weapons/scopeobj.h"
#include "weapons/zoombuttonhideronoff.h"

namespace sp::test {
namespace {

// Drives the display components through a scripted input backend and a director that a test adds
// when it needs one.
class HudBits : public EngineTest {
  protected:
    ScriptedInput* script = nullptr;

    void SetUp() override {
        GameManager::instance.reset();
        auto backend = std::make_unique<ScriptedInput>();
        // The raw pointer is taken before the move: the input system owns the backend from then
        // on, and script just borrows it.
        script = backend.get();
        engine.input().set_backend(std::move(backend));
    }
    void TearDown() override {
        EngineTest::TearDown();
        GameManager::instance.reset();
    }

    GameManager& director() {
        GameObject& go = scene().create("GameManager");
        go.set_active(false);  // a bare director: no match start
        auto& gm = go.add_component<GameManager>();
        // An inactive object runs no awake, so the instance is set by hand.
        GameManager::instance = gm;
        return gm;
    }
};

TEST_F(HudBits, CrosshairFollowsFireAndStick) {
    GameObject& crosshair = scene().create("Crosshair");
    auto& animator = crosshair.add_component<Animator>();
    for (const char* state :
         {CrosshairAnimation::kMoving, CrosshairAnimation::kStill, CrosshairAnimation::kFiring})
        animator.add_state(state, 0.5f, true);
    crosshair.add_component<CrosshairAnimation>();
    // Fire wins over the stick, and without fire any deflection counts, in either direction. The
    // last case returns from moving to still.
    const struct {
        bool fire;
        float stick;
        const char* state;
    } cases[] = {{true, 0.0f, CrosshairAnimation::kFiring},
                 {true, 0.7f, CrosshairAnimation::kFiring},
                 {false, 0.0f, CrosshairAnimation::kStill},
                 {false, -0.3f, CrosshairAnimation::kMoving},
                 {false, 0.0f, CrosshairAnimation::kStill}};
    for (const auto& c : cases) {
        c.fire ? script->hold("Fire") : script->release("Fire");
        script->set_axis("Joystick Move Y", c.stick);
        frames(3);
        EXPECT_EQ(animator.current_state_name(), c.state) << c.fire << " " << c.stick;
    }
    frames(20);
    // The last case ran 3 frames and 20 more follow, about 0.38 s in a 0.5 s state. A component
    // that restarted the state each frame would hold the time near zero.
    EXPECT_GT(animator.state_time(), 0.3f) << "held in its state, not restarted every frame";
}

TEST_F(HudBits, BarrelTurnsOnlyWhileFireIsHeld) {
    GameObject& barrel = scene().create("Barrel");
    barrel.add_component<BarrelRotate>().speed = 720.0f;
    // Two idle frames come first: at 720 degrees a second they would add 24 degrees and spoil the
    // half turn measured below.
    frames(2);
    script->hold("Fire");
    frames(15);  // a quarter of a second: half a turn
    const glm::vec3 up = barrel.transform().local_rotation() * glm::vec3(0, 1, 0);
    // 720 degrees a second for 0.25 s is 180 degrees, which points the barrel's up axis straight
    // down.
    EXPECT_NEAR(up.y, -1.0f, 1e-3f);
    EXPECT_NEAR(glm::angle(barrel.transform().local_rotation()), glm::pi<float>(), 1e-3f);
    script->release("Fire");
    frames(1);
    const glm::quat stopped = barrel.transform().local_rotation();
    frames(30);
    // The dot product of two equal unit quaternions is 1, so the barrel has not moved for half a
    // second.
    EXPECT_NEAR(glm::dot(stopped, barrel.transform().local_rotation()), 1.0f, 1e-6f);
}

TEST_F(HudBits, ZoomCoverComesAndGoesWithItsButton) {
    GameManager& gm = director();
    GameObject& cover = scene().create("ZoomCover");
    cover.set_active(false);
    gm.zoomer_hideer_image = cover;
    GameObject& button = scene().create("ZoomButton");
    // The button is inactive before the component is added, so its first activation happens in the
    // loop, when the director already knows the cover.
    button.set_active(false);
    button.add_component<zoombuttonhideronoff>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // No frame runs between the switch and the check, so the cover must follow at once. The
        // second round shows that this works repeatedly.
        button.set_active(true);
        EXPECT_TRUE(cover.active_self()) << "switched on";
        button.set_active(false);
        EXPECT_FALSE(cover.active_self()) << "switched off";
    }
}

TEST_F(HudBits, ScopeOverlaysReachTheDirectorAtStart) {
    GameManager& gm = director();
    GameObject& one = scene().create("Scope1");
    GameObject& two = scene().create("Scope2");
    auto& scopes = scene().create("Scopes").add_component<scopeobj>();
    scopes.sniper1scoper = one;
    scopes.sniper2scope = two;
    // The fields are filled after add_component, so the handover has to wait for the first frame;
    // before it the director holds nothing.
    EXPECT_FALSE(gm.sniper1scoper);
    frames(1);
    EXPECT_EQ(gm.sniper1scoper.get(), &one);
    EXPECT_EQ(gm.sniper2scope.get(), &two);
}

}  // namespace
}  // namespace sp::test
