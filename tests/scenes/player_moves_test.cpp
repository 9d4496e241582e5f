// Jumping and ladders in a real level: a jump clears a knee-high step, and a ladder takes the
// player from the ground up onto the roof it leans on, with one gun back in hand afterwards.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "match/CoinPickup.h"
#include "player/playercontroller.h"
#include "player/playerrotate.h"
#include "scenes/player_view_fixture.h"

namespace sp::test {
namespace {

constexpr int kRifle = 5;

class PlayerMoves : public PlayerViewTest {
  protected:
    GameObject& player() { return *director()._activePlayer; }
    playercontroller& body() { return *player().get_component<playercontroller>(); }
    // Puts the player's feet at `feet`, body and view facing +Z.
    void place(glm::vec3 feet) {
        auto& rotate = *player().get_component<playerrotate>();
        rotate.originalRotation = glm::quat(1, 0, 0, 0);
        rotate.rotationX = 0.0f;
        player().transform().set_position_and_rotation(feet, glm::quat(1, 0, 0, 0));
        look().set_angles(0.0f, 0.0f);
    }
    bool grounded() { return body().controller->is_grounded(); }
};

TEST_F(PlayerMoves, AJumpClearsAHalfMetreStepThatWalkingCannot) {
    start_level();
    engine.run_for(1.0);  // past the first jump interval
    const glm::vec3 feet = player().transform().position();
    place(feet);
    GameObject& step = scene().create("Step");
    step.transform().set_position(feet + glm::vec3(0.0f, 0.25f, 6.0f));
    step.add_component<BoxCollider>().set_size({3.0f, 0.5f, 10.0f});
    frames(2);
    ASSERT_TRUE(grounded());

    script->set_axis("Vertical", 1.0f);
    engine.run_for(1.0);
    EXPECT_NEAR(player().transform().position().y, feet.y, 0.05f) << "walking stops at the step";

    script->hold("Jump");
    engine.run_for(1.0);
    script->release("Jump");
    script->set_axis("Vertical", 0.0f);
    engine.run_for(0.5);
    EXPECT_TRUE(grounded());
    EXPECT_NEAR(player().transform().position().y, feet.y + 0.5f, 0.05f) << "on top of the step";
}

TEST_F(PlayerMoves, WalkingAtALadderClimbsItFromTheGroundAndStepsOntoTheRoof) {
    start_level();
    // The first map's ladder: rungs at z 7.7 on the garage's wall, roof 5 m up at z 8..16.
    place({25.0f, 0.0f, 5.5f});  // a step short of the ladder
    engine.run_for(0.5);
    ASSERT_TRUE(grounded());
    ASSERT_FALSE(body().climbladder);

    script->set_axis("Vertical", 1.0f);
    engine.run_for(1.0);
    EXPECT_TRUE(body().climbladder);
    EXPECT_GT(player().transform().position().y, 0.5f) << "taken off the ground without a jump";
    EXPECT_TRUE(active_guns().empty()) << "the gun is put away on the ladder";
    // Let go as soon as the feet reach the top of the rungs: the step onto the roof follows.
    for (int i = 0; i < 300 && player().transform().position().y < 5.0f; ++i)
        frames(1);
    script->set_axis("Vertical", 0.0f);
    engine.run_for(1.5);

    const glm::vec3 feet = player().transform().position();
    EXPECT_NEAR(feet.y, 5.0f, 0.05f) << "standing on the roof";
    EXPECT_GT(feet.z, 8.0f) << "over the roof, past its edge";
    EXPECT_TRUE(grounded());
    EXPECT_FALSE(body().climbladder);
    EXPECT_EQ(active_guns(), std::vector<int>{kRifle});
}

TEST_F(PlayerMoves, TheMapsCoinsPayAHundredToThePlayerWhoWalksIntoOne) {
    start_level();
    const std::vector<CoinPickup*> coins = find_objects_of_type<CoinPickup>();
    ASSERT_EQ(coins.size(), 2u) << "the map's two coin points";
    const glm::vec3 at = coins.front()->transform().position();
    const int before = engine.prefs().get_int("Coins");
    place(at - glm::vec3(0.0f, 0.0f, 2.0f));
    engine.run_for(0.3);
    EXPECT_EQ(engine.prefs().get_int("Coins"), before) << "not reached yet";
    script->set_axis("Vertical", 1.0f);
    engine.run_for(1.0);
    script->set_axis("Vertical", 0.0f);
    frames(1);
    EXPECT_EQ(engine.prefs().get_int("Coins"), before + 100);
    EXPECT_EQ(find_objects_of_type<CoinPickup>().size(), 1u);
    EXPECT_TRUE(director().coinPickupPanel->active_self());
}

}  // namespace
}  // namespace sp::test
