// Walking, sprinting, crouching, jumping, falling and ladders, through real frames.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "player/LadderVolume.h"
#include "player/player_fixture.h"

namespace sp::test {
namespace {

class MovementTest : public PlayerTest {
  protected:
    // A tap, then a frame with the button up, so the next tap is a fresh press.
    void press(const char* button) {
        script->tap(button);
        frames(2);
    }
};

TEST_F(MovementTest, FallDamageOnlyPastTheThreshold) {
    build({0.0f, 30.0f, 0.0f});
    player->falldamage = 10;
    // Far above any time this drop can take, so the first landing costs nothing and just measures
    // the time in the air.
    player->falltreshold = 100;
    ASSERT_TRUE(land());
    const float air = player->airTime;  // still the landing frame's count
    ASSERT_GT(air, 1.5f);
    EXPECT_FLOAT_EQ(player->hitpoints, 1000.0f);

    // The same drop again, so the time in the air is exactly the same.
    auto drop = [&](float threshold) {
        player->transform().set_position({0.0f, 30.0f, 0.0f});
        // Clears leftover speed, which would change the length of the fall.
        player->moveDirection = glm::vec3(0.0f);
        player->falltreshold = threshold;
        player->hitpoints = 1000;
        frames(1);
        // The player must have left the ground first, so that the landing awaited next is the new
        // one.
        EXPECT_FALSE(player->prevGrounded);
        EXPECT_TRUE(land());
        EXPECT_FLOAT_EQ(player->airTime, air);
    };
    // The threshold equals the measured time to the last bit, so this rests on every drop taking
    // identical steps.
    drop(air);
    EXPECT_FLOAT_EQ(player->hitpoints, 1000.0f);  // exactly the threshold: no damage
    drop(air - 0.01f);
    // Damage is time in the air * falldamage * 2, counted from the start of the fall and not from
    // the threshold. A fall of 2 s would cost 2 * 10 * 2 = 40 hit points.
    EXPECT_FLOAT_EQ(player->hitpoints, 1000.0f - air * 10.0f * 2.0f);
}

TEST_F(MovementTest, JumpWaitsTheIntervalAfterEveryLandingAndSoundsTwice) {
    build();
    ASSERT_TRUE(land());
    script->hold("Jump");
    float landed = now();
    int jumps = 0;
    bool was_grounded = true;
    // The frame limit ends the loop if no jump comes; the count after it then fails.
    for (int i = 0; i < 400 && jumps < 2; ++i) {
        frames(1);
        // Take-off is recognised by the vertical speed being exactly jumpHeight, which is true
        // before gravity has changed it.
        if (player->moveDirection.y == player->jumpHeight) {
            ++jumps;
            EXPECT_GT(now(), landed + 1.5f) << "jump " << jumps;
            // The jump comes on the first frame past the interval, so it may be late by one frame
            // at most, plus a little float slack.
            EXPECT_LE(now(), landed + 1.5f + kDt + 1e-4f) << "jump " << jumps;
        }
        // Moves on only when the ground is touched again, so standing still does not restart the
        // interval.
        if (player->prevGrounded && !was_grounded) landed = now();
        was_grounded = player->prevGrounded;
    }
    EXPECT_EQ(jumps, 2);
    // At the press on the movement source and at take-off on the voice source.
    EXPECT_EQ(count_played("jump"), 4);
}

TEST_F(MovementTest, SprintNeedsTheButtonAndForwardMotionAboveHalfAUnit) {
    // walk replaces normalspeed, so the last two rows lie just either side of the half-unit limit.
    // button is whether the sprint button shows: it depends on the forward motion alone, as the
    // second row has it without Fire2 being held.
    struct Case {
        const char* name;
        float h, v, walk;
        bool fire2, running, button;
    } cases[] = {
        {"forward", 0, 1, 4, true, true, true},
        {"forward without the button", 0, 1, 4, false, false, true},
        {"backward", 0, -1, 4, true, false, false},
        {"sideways", 1, 0, 4, true, false, false},
        {"diagonal forward", 1, 1, 4, true, true, true},
        {"forward at 0.45", 0, 1, 0.45f, true, false, false},
        {"forward at 0.55", 0, 1, 0.55f, true, true, true},
    };
    build();
    ASSERT_TRUE(land());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->normalspeed = c.walk;
        script->set_axis("Horizontal", c.h);
        script->set_axis("Vertical", c.v);
        if (c.fire2)
            script->hold("Fire2");
        else
            script->release("Fire2");
        // Gives the player time to get up to speed, since sprinting depends on the motion and not
        // just on the axis.
        frames(40);
        EXPECT_EQ(player->running, c.running);
        EXPECT_FLOAT_EQ(player->speed, c.running ? player->runspeed : c.walk);
        EXPECT_EQ(shown(player->sprintButton), c.button);
        // Aiming is switched off as long as the player sprints and must come back afterwards.
        EXPECT_EQ(engine.input().control_enabled("Aim"), !c.running);
        // Stand still between cases so the next one starts from rest.
        script->set_axis("Horizontal", 0);
        script->set_axis("Vertical", 0);
        frames(20);
    }
}

TEST_F(MovementTest, CrouchToggleAndTheFiveSecondRecrouch) {
    build();
    ASSERT_TRUE(land());
    // Read before the press, so the five seconds counted from here may end a frame or so early;
    // the 0.05 s margins below cover that.
    const float crouched_at = now();
    press("Crouch");
    EXPECT_TRUE(player->crouching);
    EXPECT_FLOAT_EQ(mover->height(), 1.0f);
    // Half the height, which keeps the bottom of the mover at the feet when it shrinks from 2 to
    // 1.
    EXPECT_FLOAT_EQ(mover->center().y, 0.5f);
    EXPECT_TRUE(shown(player->uncrouchbtn));
    EXPECT_EQ(player->crouchbtn->color, glm::vec4(0, 1, 0, 1));

    engine.run_for(1.0);
    press("Crouch");
    EXPECT_FALSE(player->crouching);
    EXPECT_FLOAT_EQ(mover->height(), 2.0f);
    EXPECT_FALSE(shown(player->uncrouchbtn));
    EXPECT_EQ(player->crouchbtn->color, glm::vec4(1, 1, 1, 1));

    // The timer set by the crouch is not cancelled by standing up: it crouches again.
    engine.run_for(crouched_at + 5.0f - now() - 0.05f);
    EXPECT_FALSE(player->crouching);
    engine.run_for(0.1);
    EXPECT_TRUE(player->crouching);
    EXPECT_FLOAT_EQ(mover->height(), 1.0f);
}

TEST_F(MovementTest, ACeilingBelowTwoPointTwoUnitsBlocksCrouchingAndStandingUp) {
    struct Case {
        float ceiling_bottom;
        bool blocks;
    } cases[] = {{2.1f, true}, {2.3f, false}};
    build();
    ASSERT_TRUE(land());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ceiling_bottom);
        GameObject& ceiling = scene().create("Ceiling");
        // The box is one unit thick, so its centre sits half a unit above the wanted underside:
        // 2.1 gives 2.6.
        ceiling.transform().set_position({0.0f, c.ceiling_bottom + 0.5f, 0.0f});
        ceiling.add_component<BoxCollider>().set_size({4.0f, 1.0f, 4.0f});
        press("Crouch");
        EXPECT_EQ(player->crouching, !c.blocks);
        // Stands up again where crouching worked, so that the next part starts from a standing
        // player.
        if (player->crouching) press("Crouch");
        scene().destroy(ceiling);
        frames(1);
    }
    // Crouched in the open, then a ceiling comes over: no standing up under it.
    press("Crouch");
    ASSERT_TRUE(player->crouching);
    GameObject& low = scene().create("LowCeiling");
    // A centre at 2.6 puts the underside at 2.1, the height that blocked above.
    low.transform().set_position({0.0f, 2.6f, 0.0f});
    low.add_component<BoxCollider>().set_size({4.0f, 1.0f, 4.0f});
    press("Crouch");
    EXPECT_TRUE(player->crouching);
}

TEST_F(MovementTest, CrouchAimWalksAtCrouchSpeedWithTheStandingHeight) {
    build();
    ASSERT_TRUE(land());
    press("CrouchAim");
    ASSERT_TRUE(player->aimingandcrouching);
    script->set_axis("Vertical", 1.0f);
    // Sprint stays held to the end of the test, so crouch-aim has to win over it here, and running
    // must come back later without a new press.
    script->hold("Fire2");
    frames(30);
    EXPECT_FLOAT_EQ(player->speed, player->crouchspeed);
    EXPECT_FALSE(player->running);
    // Crouch-aim lowers the speed but not the mover, unlike the crouch toggle.
    EXPECT_FLOAT_EQ(mover->height(), 2.0f);
    EXPECT_NEAR(player->localvelocity.z, 1.0f, 0.01f);
    press("Crouch");  // crouch-aim blocks the crouch toggle
    EXPECT_FALSE(player->crouching);
    script->tap("CrouchAim");
    // Leaves time to speed up from 1 to 8 units a second before the velocity is checked.
    frames(30);
    EXPECT_FALSE(player->aimingandcrouching);
    EXPECT_TRUE(player->running);
    EXPECT_NEAR(player->localvelocity.z, 8.0f, 0.01f);
}

TEST_F(MovementTest, WalkingFollowsTheCameraYaw) {
    build();
    ASSERT_TRUE(land());
    // Yaw 90 turns forward into +X. If the pitch of 20 degrees leaked in, the second's walk would
    // shrink from 4 to about 3.76 and miss the tolerance.
    camera->transform().set_rotation(euler_to_quat({20.0f, 90.0f, 0.0f}));  // pitch ignored
    script->set_axis("Vertical", 1.0f);
    const glm::vec3 from = player->transform().position();
    engine.run_for(1.0);
    const glm::vec3 moved = player->transform().position() - from;
    EXPECT_NEAR(moved.x, 4.0f, 0.1f);
    EXPECT_NEAR(moved.z, 0.0f, 0.01f);
    EXPECT_NEAR(moved.y, 0.0f, 0.01f);
}

class LadderTest : public MovementTest {
  protected:
    void SetUp() override {
        // The tests read climbing from the playerrotate on the player, so the fixture has to be
        // told to add one before anything is built.
        with_rotate = true;
        MovementTest::SetUp();
    }
    // A ladder 6 units tall whose rungs face -Z: climbers face +Z.
    LadderVolume& make_ladder() {
        GameObject& ladder = scene().create("Ladder");
        // Six units tall around y = 3, the box reaches from the ground to 6, and in depth from z =
        // 4.5 to 5.5.
        ladder.transform().set_position({0.0f, 3.0f, 5.0f});
        auto& box = ladder.add_component<BoxCollider>();
        box.set_size({2.0f, 6.0f, 1.0f});
        box.set_trigger(true);
        return ladder.add_component<LadderVolume>();
    }
};

TEST_F(LadderTest, EnteringPutsThePlayerOnTheLadderAndLeavingTakesItOff) {
    build();
    ASSERT_TRUE(land());
    LadderVolume& ladder = make_ladder();
    // Just inside the near face at 4.5, so the trigger is touched at once.
    player->transform().set_position({0.0f, 1.0f, 4.7f});
    player->moveDirection = glm::vec3(0.0f);
    frames(1);
    ASSERT_TRUE(player->climbladder);
    EXPECT_TRUE(ladder.occupied());
    EXPECT_EQ(player->ladderforward, glm::vec3(0, 0, 1));
    EXPECT_EQ(player->climbdirection, glm::vec3(0, 1, 0));

    script->set_axis("Vertical", 1.0f);
    // Lets the climb get going before the starting height is read.
    frames(2);
    const float y0 = player->transform().position().y;
    engine.run_for(1.0);
    // Two units in a second, which from a start near 1 ends well below the top at 6, so the player
    // is still on the ladder for the checks that follow.
    EXPECT_NEAR(player->transform().position().y - y0, 2.0f, 0.1f);  // climbspeed
    EXPECT_NEAR(player->transform().position().z, 4.6f, 0.05f);      // held at the rungs
    EXPECT_NEAR(player->ladderposition.y, player->transform().position().y, 0.1f);
    EXPECT_TRUE(player->get_component<playerrotate>()->climbing);
    EXPECT_TRUE(player->hideweapons);

    script->set_axis("Vertical", 0.0f);
    // Far outside the box, which reaches one unit to each side, so this counts as leaving the
    // ladder without climbing off it.
    player->transform().set_position({10.0f, 1.0f, 0.0f});
    frames(2);
    EXPECT_FALSE(player->climbladder);
    EXPECT_FALSE(ladder.occupied());
    EXPECT_FALSE(player->get_component<playerrotate>()->climbing);
    EXPECT_FALSE(player->hideweapons);
    EXPECT_TRUE(land());  // falls back to the ground
}

}  // namespace
}  // namespace sp::test
