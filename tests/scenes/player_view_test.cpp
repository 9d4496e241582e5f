// The player's view in a real level: vertical look, camera kicks and the shots that follow
// the view.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/util/mathf.h"
#include "scenes/player_view_fixture.h"

namespace sp::test {
namespace {

constexpr int kRifle = 5;        // the loadout's first rifle
constexpr int kMachineGun = 10;  // the belt-fed gun of the catalogue

class PlayerView : public PlayerViewTest {
  protected:
    // One trigger frame; each ray must leave along the view as it stood when the frame began.
    void expect_shots_along_view(genericShooter& g, int trigger_frames) {
        int shots = 0;
        script->hold("Fire1");
        for (int f = 0; f < trigger_frames; ++f) {
            const glm::vec3 eye = view().transform().position();
            const glm::vec3 forward = view().transform().forward();
            const int before = g.firer->shots_fired();
            frames(1);
            if (g.firer->shots_fired() == before) continue;
            ++shots;
            for (const shooter::ShotRay& ray : g.firer->last_shot()) {
                EXPECT_LT(glm::distance(ray.origin, eye), 1e-3f);
                EXPECT_LE(glm::length(ray.direction - forward), g.inaccuracy * 1.5f + 1e-4f);
            }
        }
        script->release("Fire1");
        EXPECT_GT(shots, 0);
    }
};

TEST_F(PlayerView, MouseYTurnsTheViewUpAndDownWithinItsLimitsAndTheShotsFollow) {
    start_level();
    genericShooter& rifle = gun(kRifle);
    ASSERT_EQ(active_guns(), std::vector<int>{kRifle});
    script->drag({0.0f, 10.0f});
    frames(1);
    EXPECT_NEAR(look().pitch(), 10.0f, 1e-3f) << "saved sensitivity 0.1: a degree per unit";
    EXPECT_NEAR(view().transform().forward().y, std::sin(10.0f * kDeg2Rad), 1e-3f);
    until_idle(rifle);
    expect_shots_along_view(rifle, 1);

    script->drag({0.0f, -1000.0f});
    frames(1);
    EXPECT_FLOAT_EQ(look().pitch(), look().minimum_pitch);
    script->drag({0.0f, 1000.0f});
    frames(1);
    EXPECT_FLOAT_EQ(look().pitch(), look().maximum_pitch);
}

TEST_F(PlayerView, AMachineGunBurstRaisesTheViewByItsKicksAndEachShotLeavesAlongTheRaisedView) {
    start_level();
    rig().selecweapon(kMachineGun);
    genericShooter& mg = gun(kMachineGun);
    until_idle(mg);
    const float pitch_before = look().pitch();
    const float kicks_before = recoil().total();
    expect_shots_along_view(mg, 20);
    frames(1);
    const float kicked = recoil().total() - kicks_before;
    EXPECT_GT(kicked, 1.0f);
    EXPECT_NEAR(look().pitch() - pitch_before, kicked, 1e-3f);
    EXPECT_FLOAT_EQ(recoil().pending(), 0.0f) << "nothing is left waiting";
}

}  // namespace
}  // namespace sp::test
