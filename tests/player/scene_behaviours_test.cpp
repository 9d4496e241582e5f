// The small view and scene behaviours: edge-climb trigger, camera-facing label, camera shake.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/scene3d/camera.h"
#include "engine/util/mathf.h"
#include "player/CameraShake.h"
#include "player/EdgeClimbTriggerActivate.h"
#include "player/LookAtCamera.h"
#include "player/player_fixture.h"

namespace sp::test {
namespace {

using SceneBehaviourTest = PlayerTest;

TEST_F(SceneBehaviourTest, EdgeClimbTriggerSwitchesOnItsColliderWhenTheBodyWalksIn) {
    build();
    ASSERT_TRUE(land());
    GameObject& edge = scene().create("Edge");
    edge.transform().set_position({0.0f, 1.5f, 3.0f});
    auto& ledge = edge.add_component<BoxCollider>();
    ledge.set_size({2.0f, 0.2f, 2.0f});
    ledge.set_enabled(false);
    GameObject& zone = scene().create("EdgeTrigger");
    zone.transform().set_position({0.0f, 1.0f, 6.0f});
    auto& trigger = zone.add_component<BoxCollider>();
    trigger.set_size({4.0f, 2.0f, 1.0f});
    trigger.set_trigger(true);
    zone.add_component<EdgeClimbTriggerActivate>().triggerToActivate = ledge;
    frames(5);
    EXPECT_FALSE(ledge.enabled());
    player->transform().set_position({0.0f, 0.0f, 6.0f});  // into the trigger
    // Gives the physics a few steps to notice the overlap after the jump in position.
    frames(3);
    EXPECT_TRUE(ledge.enabled());
}

// Only SetUp has run here, so this is the scene's one camera. The label stands at the origin, and
// its forward axis should point from there to the camera: first along +x, then along -z.
TEST_F(SceneBehaviourTest, LabelIsMirroredAndFacesTheMainCamera) {
    GameObject& view = scene().create("Main");
    view.set_tag(Camera::kMainCameraTag);
    view.add_component<Camera>();
    view.transform().set_position({10.0f, 0.0f, 0.0f});
    GameObject& label = scene().create("NameTag");
    label.add_component<LookAtCamera>();
    frames(1);
    EXPECT_EQ(label.transform().local_scale(), glm::vec3(-1, 1, 1));
    // For two unit vectors, a dot product of 1 means the same direction.
    EXPECT_NEAR(glm::dot(label.transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
    // Moving the camera shows that the label keeps turning after its first frame.
    view.transform().set_position({0.0f, 0.0f, -10.0f});
    frames(1);
    EXPECT_NEAR(glm::dot(label.transform().forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-4f);
}

// No frame runs between the call and the check, so the trigger is read before any update could use
// it up. Two calls without an animator must leave a single log line.
TEST_F(SceneBehaviourTest, ShakeSetsTheTriggerAndWithoutAnAnimatorOnlyLogsOnce) {
    GameObject& view = scene().create("Shaker");
    auto& animator = view.add_component<Animator>();
    animator.add_trigger("CameraShakeTrigger");
    auto& shake = view.add_component<CameraShake>();
    shake.CamerShakeAnimator = animator;
    shake.ShakeCamera();
    EXPECT_TRUE(animator.get_bool("CameraShakeTrigger"));
    shake.CamerShakeAnimator = nullptr;
    shake.ShakeCamera();
    shake.ShakeCamera();
    EXPECT_EQ(engine.log().count("no CamerShakeAnimator"), 1);
}

}  // namespace
}  // namespace sp::test
