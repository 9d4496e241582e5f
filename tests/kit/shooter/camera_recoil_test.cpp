// Camera recoil: kick(r) raises the view by r x frame time x 20 degrees.
#include "kit/shooter/camera_recoil.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/util/mathf.h"

namespace sp::test {
namespace {

using shooter::CameraRecoil;

// A kick adds to both pending() and total(). take_pending() hands over the waiting part and
// empties it, while the total keeps growing. A kick depends on the frame time, so tests run a
// frame before the first one.
class CameraRecoilTest : public EngineTest {
  protected:
    CameraRecoil& recoil() { return scene().create("Camera").add_component<CameraRecoil>(); }
};

TEST_F(CameraRecoilTest, AKickRaisesByRTimesFrameTimeTimesTwenty) {
    struct Case {
        float time_scale;
        float r;
    } cases[] = {{1.0f, 5.0f}, {0.5f, 5.0f}, {1.0f, 0.0f}, {1.0f, -2.0f}, {0.0f, 3.0f}};
    // For example, r = 5 at full speed gives 5 / 60 x 20 = 1.67 degrees and half that at half
    // speed. A negative r lowers the view, and a time scale of 0 gives nothing.
    CameraRecoil& c = recoil();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.time_scale);
        engine.time().set_time_scale(k.time_scale);
        // The frame time takes up the new scale only when a frame runs.
        frames(1);
        float expected = k.r * (1.0f / 60.0f) * k.time_scale * 20.0f;
        // Pending is emptied so that it shows this kick alone. The total cannot be emptied, so its
        // growth is measured instead.
        c.take_pending();
        float before = c.total();
        c.kick(k.r);
        EXPECT_NEAR(c.pending(), expected, 1e-5f);
        EXPECT_NEAR(c.total() - before, expected, 1e-5f);
    }
}

TEST_F(CameraRecoilTest, KicksAddUpUntilTheLookTakesThem) {
    CameraRecoil& c = recoil();
    frames(1);
    c.kick(3.0f);
    c.kick(3.0f);
    EXPECT_NEAR(c.take_pending(), 2.0f, 1e-5f);  // 2 x 3 x (1/60) x 20
    EXPECT_FLOAT_EQ(c.pending(), 0.0f);
    EXPECT_NEAR(c.total(), 2.0f, 1e-5f);
    EXPECT_EQ(c.transform().local_rotation(), glm::quat(1, 0, 0, 0));  // pending only
}

TEST_F(CameraRecoilTest, AppliedToTheLocalPitchItTiltsTheViewUp) {
    CameraRecoil& c = recoil();
    c.apply_to_local_pitch = true;
    c.transform().set_local_euler_angles({10.0f, 30.0f, 0.0f});  // looking 10 degrees down
    frames(1);
    c.kick(6.0f);  // 2 degrees up
    // The kick went straight into the transform, so nothing may be left for the look to apply a
    // second time.
    EXPECT_FLOAT_EQ(c.pending(), 0.0f);
    glm::vec3 euler = c.transform().local_euler_angles();
    // A positive pitch looks down, so 2 degrees up turns 10 into 8.
    EXPECT_NEAR(euler.x, 8.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 30.0f, 1e-3f);
}

TEST_F(CameraRecoilTest, NonFiniteKicksAreIgnored) {
    CameraRecoil& c = recoil();
    frames(1);
    c.kick(std::numeric_limits<float>::quiet_NaN());
    c.kick(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(c.total(), 0.0f);
    EXPECT_TRUE(logged("non-finite kick"));
}

}  // namespace
}  // namespace sp::test
