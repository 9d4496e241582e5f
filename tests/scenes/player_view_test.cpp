// The player's view in a real level: vertical look, camera kicks and the shots that follow
// the view.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/util/mathf.h"
#include "player/playercontroller.h"
#include "scenes/player_view_fixture.h"
#include "weapons/RPG.h"
#include "weapons/explosionForce.h"

namespace sp::test {
namespace {

// Drives the player's view with scripted input in a loaded campaign level and checks that shots,
// camera kicks and crouching agree with it. PlayerView compares each ray with the view recorded
// just before the frame that fired it; CrouchView adds a wall and a soldier so that the first
// thing struck tells what the eye can see. The constants index the weapon rig. Saved keys must be
// set before start_level(), and a gun must be idle before its trigger is pulled.
constexpr int kRifle = 5;        // the loadout's first rifle
constexpr int kMachineGun = 10;  // the belt-fed gun of the catalogue
constexpr int kLauncher = 17;    // the third special gun

class PlayerView : public PlayerViewTest {
  protected:
    // One trigger frame; each ray must leave along the view as it stood when the frame began.
    void expect_shots_along_view(genericShooter& g, int trigger_frames) {
        int shots = 0;
        script->hold("Fire1");
        for (int f = 0; f < trigger_frames; ++f) {
            // Copied before the frame runs, since a kick during that frame may already have moved
            // the view by the time the rays are read.
            const glm::vec3 eye = view().transform().position();
            const glm::vec3 forward = view().transform().forward();
            const int before = g.firer->shots_fired();
            frames(1);
            // On a frame without a shot, last_shot() would still describe an earlier one, fired
            // along a different view.
            if (g.firer->shots_fired() == before) continue;
            ++shots;
            for (const shooter::ShotRay& ray : g.firer->last_shot()) {
                EXPECT_LT(glm::distance(ray.origin, eye), 1e-3f);
                // Both vectors have unit length, so this bounds the spread: an inaccuracy of 0.02
                // allows a difference of 0.0301, and 0 leaves only rounding.
                EXPECT_LE(glm::length(ray.direction - forward), g.inaccuracy * 1.5f + 1e-4f);
            }
        }
        script->release("Fire1");
        // Without this, a gun that never fired would pass, because the loop would have compared
        // nothing.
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
    // A pitch of 10 degrees lifts the forward vector to sin 10° ≈ 0.174, which also proves that
    // positive mouse movement looks up.
    EXPECT_NEAR(view().transform().forward().y, std::sin(10.0f * kDeg2Rad), 1e-3f);
    // Gives up quietly after 240 frames; a gun still busy then is caught by the shot count in the
    // next call.
    until_idle(rifle);
    expect_shots_along_view(rifle, 1);

    // At a degree per unit this asks for far more than the view allows, so the pitch must stop
    // exactly at its limit.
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
    // Only the difference matters, so kicks from before the burst do not count.
    const float kicks_before = recoil().total();
    expect_shots_along_view(mg, 20);
    // One more frame lets a kick from the last trigger frame reach the view before the totals are
    // compared.
    frames(1);
    const float kicked = recoil().total() - kicks_before;
    // Keeps the next comparison from passing with no kick at all.
    EXPECT_GT(kicked, 1.0f);
    EXPECT_NEAR(look().pitch() - pitch_before, kicked, 1e-3f);
    EXPECT_FLOAT_EQ(recoil().pending(), 0.0f) << "nothing is left waiting";
}

// Counts the blast damage a hit volume takes.
class DamageTaken : public Component {
  public:
    // Summed over every Damage message, so a blast may deliver its damage in several parts.
    float total = 0.0f;

  protected:
    bool on_message(const Message& message) override {
        // Other messages are reported as unhandled and leave the total alone.
        if (!message.is("Damage")) return false;
        total += message.as_float();
        return true;
    }
};

TEST_F(PlayerView, TheShopsLauncherFiresARocketThatBlowsUpASoldierInTheMatch) {
    // The saved choice counts from zero, so 2 means the third special gun; it is set before the
    // level loads.
    engine.prefs().set_int("fourthitem", 2);  // the launcher in the special slot
    start_level();
    rig().specialgun();
    // The cast gives null if the slot holds another kind of gun, which the assertion reports
    // before anything uses it.
    auto* launcher = dynamic_cast<RPG*>(&gun(kLauncher));
    ASSERT_NE(launcher, nullptr) << "the special slot's third gun is the launcher";
    until_idle(*launcher);
    ASSERT_EQ(active_guns(), std::vector<int>{kLauncher});

    const Transform& eye = view().transform();
    GameObject& soldier = scene().create("Soldier");
    soldier.set_layer(kNpcsLayer);
    soldier.set_tag("HitBox");
    // Straight along the view, so an unturned rocket meets the box's near face after 7.5 m.
    soldier.transform().set_position(eye.position() + eye.forward() * 8.0f);
    soldier.add_component<BoxCollider>().set_size(glm::vec3(1.0f));
    auto& taken = soldier.add_component<DamageTaken>();

    script->tap("Fire1");
    frames(1);
    // A single shot empties the launcher.
    EXPECT_EQ(launcher->currentammo, 0);
    ASSERT_TRUE(launcher->last_projectile()) << "a rocket left the tube";
    engine.run_for(1.0);
    EXPECT_FALSE(find_objects_of_type<explosionForce>().empty()) << "it blew up";
    EXPECT_GE(taken.total, 150.0f) << "the blast's damage reached the soldier";
}

// ---- Crouching behind cover ----

class CrouchView : public PlayerView {
  protected:
    // A 1 m wall 2 m ahead of the player and a standing soldier's bulk 8 m ahead behind it.
    GameObject& cover_and_soldier() {
        const Transform& body = director()._activePlayer->transform();
        glm::vec3 ahead = body.forward();
        // Flattened and normalised again, so the distances below are true metres along the ground.
        ahead.y = 0.0f;
        ahead = glm::normalize(ahead);
        const glm::vec3 feet = body.position();
        GameObject& wall = scene().create("Cover");
        // Centred at 0.5 m and 1 m high, the wall spans 0 to 1 m and the soldier 0 to 2 m. A level
        // view from 1.6 m passes over the wall; from 0.6 m it hits it.
        wall.transform().set_position(feet + ahead * 2.0f + glm::vec3(0, 0.5f, 0));
        wall.transform().set_rotation(body.rotation());
        wall.add_component<BoxCollider>().set_size({3.0f, 1.0f, 0.3f});
        GameObject& soldier = scene().create("Soldier");
        soldier.set_layer(kNpcsLayer);
        soldier.transform().set_position(feet + ahead * 8.0f + glm::vec3(0, 1.0f, 0));
        soldier.transform().set_rotation(body.rotation());
        soldier.add_component<BoxCollider>().set_size({0.7f, 2.0f, 0.5f});
        return soldier;
    }
    // Returns what the first ray of one shot hit, or null if there was no ray or it hit nothing.
    const GameObject* struck_by_shot(genericShooter& g) {
        until_idle(g);
        script->tap("Fire1");
        frames(1);
        const auto& shot = g.firer->last_shot();
        if (shot.empty() || !shot.front().hit) return nullptr;
        return shot.front().hit->object.get();
    }
    // Measured from the body's own position, so the height of the ground cancels out.
    float eye_height() {
        return view().transform().position().y - director()._activePlayer->transform().position().y;
    }
};

TEST_F(CrouchView, ACrouchLowersTheViewSmoothlyBehindCoverAndStandingRaisesItAgain) {
    start_level();
    genericShooter& rifle = gun(kRifle);
    auto& body = *director()._activePlayer->get_component<playercontroller>();
    GameObject& soldier = cover_and_soldier();
    ASSERT_NEAR(eye_height(), 1.6f, 1e-3f);
    EXPECT_EQ(struck_by_shot(rifle), &soldier) << "standing, the view clears the cover";

    script->tap("Crouch");
    // Two frames are enough to start sinking but not to finish; a view that snapped down would
    // already read 0.6.
    frames(2);
    ASSERT_TRUE(body.crouching);
    EXPECT_GT(eye_height(), 0.7f) << "the view sinks over a few frames, not at once";
    EXPECT_LT(eye_height(), 1.6f);
    engine.run_for(0.5);
    EXPECT_NEAR(eye_height(), 0.6f, 1e-3f) << "the body's drop of 1 m";
    const GameObject* struck = struck_by_shot(rifle);
    ASSERT_TRUE(struck);
    EXPECT_EQ(struck->name(), "Cover") << "crouched, the cover hides the player both ways";

    // The crouch is a toggle: the same tap that lowered the body raises it.
    script->tap("Crouch");
    engine.run_for(0.5);
    EXPECT_FALSE(body.crouching);
    EXPECT_NEAR(eye_height(), 1.6f, 1e-3f);
}

}  // namespace
}  // namespace sp::test
