// The first-person kit pieces feeding SmoothMouseLook: look deltas, the dead-zone flag, the
// forced-move snap and the recoil offsets.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/engine_fixture.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene3d/camera.h"
#include "engine/util/mathf.h"
#include "kit/fpkit/kit_camera.h"
#include "kit/fpkit/kit_player.h"
#include "kit/fpkit/look_input.h"
#include "match/GameManager.h"
#include "player/SmoothMouseLook.h"
#include "store/keys.h"

namespace sp::test {
namespace {

// The scripted axes reach the look through LookInput on the player, while KitCamera on the view
// supplies the recoil and the link to the player. The raw pointers only borrow objects that the
// engine and its scene own. Tests run one frame first, so that the look has started and found the
// kit before they change anything.
class KitLookTest : public EngineTest {
  protected:
    ScriptedInput* script = nullptr;
    fpkit::LookInput* look_input = nullptr;
    fpkit::KitPlayer* kit_player = nullptr;
    fpkit::KitCamera* kit_camera = nullptr;
    SmoothMouseLook* look = nullptr;
    Rigidbody* body = nullptr;

    void SetUp() override {
        // The instance is static and outlives a test, so one left behind by another test is
        // cleared first.
        GameManager::instance.reset();
        auto backend = std::make_unique<ScriptedInput>();
        // The pointer is taken before the move, because the engine owns the backend afterwards.
        script = backend.get();
        engine.input().set_backend(std::move(backend));
        engine.prefs().set_float(keys::Sensitivity, 0.1f);  // 1 degree per unit

        Scene::BuildScope scope(scene());
        GameObject& player = scene().create("KitPlayer");
        look_input = &player.add_component<fpkit::LookInput>();
        kit_player = &player.add_component<fpkit::KitPlayer>();
        body = &player.add_component<Rigidbody>();
        body->set_use_gravity(false);
        GameObject& view = scene().create("View");
        // The look finds the kit through the main camera, and this tag is what marks the view as
        // that camera.
        view.set_tag(Camera::kMainCameraTag);
        view.add_component<Camera>();
        kit_camera = &view.add_component<fpkit::KitCamera>();
        kit_camera->player = player;
        look = &view.add_component<SmoothMouseLook>();
    }

    // This is where the look is heading: yaw, then pitch, on top of the original rotation. The
    // angle between it and the transform shows how far smoothing lags behind.
    glm::quat target() const {
        return look->originalRotation * look->xQuaternion * look->yQuaternion;
    }
};

TEST_F(KitLookTest, StartFindsTheKitThroughTheMainCameraAndFreezesTheBodyRotation) {
    frames(1);
    EXPECT_FLOAT_EQ(look->sensitivityAmt, 1.0f);
    EXPECT_TRUE(body->freeze_rotation());
    look_input->scale = 3.0f;
    script->set_axis("Mouse X", 2.0f);
    frames(1);
    EXPECT_FLOAT_EQ(look->rotationX, 6.0f);  // the kit's scaled delta
}

TEST_F(KitLookTest, DeadZoneAimingHoldsTheLook) {
    frames(1);
    kit_player->dz_aiming = true;
    script->set_axis("Mouse X", 2.0f);
    script->set_axis("Mouse Y", 2.0f);
    // Both axes stay at 2, so without the flag five frames would turn the look by 10 degrees.
    frames(5);
    EXPECT_FLOAT_EQ(look->rotationX, 0.0f);
    EXPECT_FLOAT_EQ(look->rotationY, 0.0f);
    kit_player->dz_aiming = false;
    // Exactly one frame's 2 degrees: input from the held frames was dropped, not saved up.
    frames(1);
    EXPECT_FLOAT_EQ(look->rotationX, 2.0f);
}

TEST_F(KitLookTest, AForcedMoveSnapsTheViewForATenthOfASecond) {
    frames(1);
    // The axis keeps this value to the end of the test, so the target moves 30 degrees each frame
    // and a smoothed view trails it.
    script->set_axis("Mouse X", 30.0f);
    frames(1);
    EXPECT_GT(angle(look->transform().rotation(), target()), 1.0f);  // smoothing
    kit_player->moved_by_force();
    frames(1);
    EXPECT_LT(angle(look->transform().rotation(), target()), 0.05f);  // snapped
    // 0.2 s outlasts the 0.1 s snap, and the target is still moving, so the lag shows again.
    engine.run_for(0.2);
    EXPECT_GT(angle(look->transform().rotation(), target()), 1.0f);  // smoothing again
}

TEST_F(KitLookTest, RecoilOffsetsTheViewAndFoldsInAtThePitchLimit) {
    frames(1);
    kit_camera->recoil = {0.0f, 5.0f};
    frames(1);
    EXPECT_FLOAT_EQ(look->recoilY, 5.0f);
    // The recoil is added on top of rotationY, which itself stays free of it.
    EXPECT_FLOAT_EQ(look->inputY, look->rotationY + 5.0f);
    EXPECT_FLOAT_EQ(kit_camera->recoil.y, 5.0f);  // no limit reached: the kit keeps it

    // Folded in only when the limit less this frame's step is below the recoil: 85 - 81 < 5.
    script->set_axis("Mouse Y", 81.0f);
    // The step and the recoil make 81 + 5 = 86, which is held at 85. Both copies of the recoil go
    // to zero, or it would be added again on the next frame.
    frames(1);
    EXPECT_FLOAT_EQ(look->recoilY, 0.0f);
    EXPECT_FLOAT_EQ(kit_camera->recoil.y, 0.0f);
    EXPECT_FLOAT_EQ(look->rotationY, 85.0f);
}

TEST_F(KitLookTest, PlayerRotationFacesAwayFromTheGivenYaw) {
    frames(1);
    GameObject& pos = scene().create("Pos");
    pos.transform().set_rotation(euler_to_quat({30.0f, 45.0f, 10.0f}));
    look->playerRotation(pos.transform());
    // Only the yaw is used: 45 + 180 = 225. The pitch of 30 and the roll of 10 are dropped.
    const glm::vec3 euler = quat_to_euler(look->originalRotation);
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 225.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
}

TEST(KitCamera, NonFiniteKicksAreIgnored) {
    Engine engine(EngineConfig{.echo_log = false});
    GameObject& view = engine.scene().create("View");
    auto& camera = view.add_component<fpkit::KitCamera>();
    camera.kick({1.0f, 2.0f});
    camera.kick({std::nanf(""), 1.0f});
    // The second kick is refused whole, so its finite y of 1 is not added either.
    EXPECT_EQ(camera.recoil, glm::vec2(1.0f, 2.0f));
    EXPECT_TRUE(engine.log().contains("non-finite recoil"));
}

}  // namespace
}  // namespace sp::test
