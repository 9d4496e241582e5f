// The bot brain: target choice, line of sight, facing, the fire hook, patrol and squads.
#include <algorithm>
#include <string>
#include <vector>

#include "kit/botlayer/botlayer_fixture.h"
#include "kit/botlayer/squad_captain.h"

namespace sp::test {
namespace {

using botlayer::BotBrain;
using botlayer::BotState;

// `shots` is shared by every brain passed to `count_shots`, so a test that hooks several bots gets
// their total. Tests place the objects, set brain fields, step frames and then read the brain's
// public state.
class BotBrainTest : public BotLayerTest {
  protected:
    int shots = 0;
    void count_shots(BotBrain& b) {
        // The hook captures the fixture and only counts calls, so shots leave the scene as it was:
        // nobody loses health and the target stays alive for the whole test.
        b.fire = [this] { ++shots; };
    }
    static float facing_error(const BotBrain& b, glm::vec3 at) {
        glm::vec3 to = at - b.transform().position();
        glm::vec3 f = b.transform().forward();
        // Height is dropped from both vectors, so only the turn about the vertical axis counts.
        // The point must not lie straight above or below the bot, since a zero vector cannot be
        // normalised.
        to.y = f.y = 0;
        // Rounding can push the dot product of two unit vectors slightly past 1, where `acos`
        // returns NaN; the clamp keeps it in range.
        return glm::degrees(
            std::acos(glm::clamp(glm::dot(glm::normalize(to), glm::normalize(f)), -1.0f, 1.0f)));
    }
};

TEST_F(BotBrainTest, EnemyFacesAVisiblePlayerAndFires) {
    floor();
    GameObject& p = player({0, 0, 8});
    BotBrain& b = bot({0, 0.05f, 0}, 1);
    b.transform().set_euler_angles({0, 180, 0});  // back to the player at first
    count_shots(b);
    seconds(2);
    EXPECT_EQ(b.target.get(), &p) << "with no position object the player itself is the target";
    EXPECT_TRUE(b.target_visible());
    EXPECT_EQ(b.targeted_bot(), nullptr);
    EXPECT_LT(facing_error(b, p.transform().position()), 10.0f);
    // The remembered position is the player's own origin to within 1 cm, not a point raised to
    // chest height.
    EXPECT_NEAR(glm::distance(b.last_seen_position, p.transform().position()), 0.0f, 0.01f);
    EXPECT_EQ(b.state(), BotState::Engage);
    // About one call per fire_interval once facing (2 s minus the turn).
    EXPECT_GE(shots, 4);
    EXPECT_LE(shots, 8);
}

TEST_F(BotBrainTest, PlayerPositionObjectIsTheTargetWhenSet) {
    floor();
    GameObject& p = player({0, 0, 8});
    GameObject& aim = scene().create("PlayerPos", &p);
    BotBrain& b = bot({0, 0.05f, 0}, 1);
    // Set before the first frame, so the first choice of target already sees it.
    b.player_position = Ref<GameObject>(aim);
    seconds(0.5f);
    EXPECT_EQ(b.target.get(), &aim);
    EXPECT_EQ(b.player.get(), &p) << "found by the tag";
}

TEST_F(BotBrainTest, NoTargetOrShotThroughAWallAndPatrolInstead) {
    floor();
    // The wall covers x -4 to 4, y 0 to 3 and z 3.75 to 4.25, across the straight line from the
    // bot at z 0 to the player at z 8.
    box({0, 1.5f, 4}, {8, 3, 0.5f});
    player({0, 0, 8});
    BotBrain& b = bot({0, 0.05f, 0}, 1);
    count_shots(b);
    glm::vec3 start = b.transform().position();
    seconds(3);
    EXPECT_FALSE(b.target);
    EXPECT_FALSE(b.target_visible());
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(b.state(), BotState::Patrol);
    EXPECT_FALSE(b.path().empty());
    EXPECT_GT(glm::distance(start, b.transform().position()), 1.0f) << "patrols the mesh";
}

TEST_F(BotBrainTest, AlliesIgnoreThePlayerAndTargetEnemyBots) {
    floor();
    player({2, 0, 8});
    BotBrain& ally = bot({0, 0.05f, 0}, 0, "Ally");
    // The enemy stands about 2.8 m from the player (2 across, 2 along) and 10 m from the ally, so
    // distance alone decides for the player. The ally has the player nearer than the enemy too,
    // and must still pass it over.
    BotBrain& enemy = bot({0, 0.05f, 10}, 1, "Enemy");
    seconds(1);
    EXPECT_EQ(ally.targeted_bot(), &enemy);
    EXPECT_EQ(ally.target.get(), &enemy.game_object());
    // Against a bot the remembered point is at chest height, unlike the player's origin in the
    // first test. The slack of 0.2 allows for movement between the sighting and the check.
    EXPECT_NEAR(ally.last_seen_position.y, enemy.chest_point().y, 0.2f);
    EXPECT_EQ(enemy.target.get()->name(), "Player") << "the nearer of the player and the ally";
}

TEST_F(BotBrainTest, InACrowdAFarVisibleEnemyBehindHiddenNearerOnesIsFoundAndKept) {
    floor(30);
    box({0, 1.5f, 3}, {24, 3, 0.5f});  // hides the near group
    BotBrain& ally = bot({0, 0.05f, 0}, 0, "Ally");
    // Without strafing the ally cannot sidestep until it sees round the wall, which would change
    // which enemies are hidden.
    ally.strafe_speed = 0;
    std::vector<BotBrain*> enemies;
    // These five stand 5 to 7.8 m from the ally, while the visible one is 12 m away. Sorted by
    // distance it comes sixth, so a search that gave up after the nearest few would miss it.
    for (float x : {-6.0f, -3.0f, 0.0f, 3.0f, 6.0f})
        enemies.push_back(&bot({x, 0.05f, 5}, 1, "Hidden"));
    BotBrain& far = bot({0, 0.05f, -12}, 1, "Far");
    enemies.push_back(&far);
    // Enemies that walked or strafed would come out from behind the wall and make a nearer target
    // a correct answer.
    for (BotBrain* e : enemies)
        e->move_speed = e->strafe_speed = 0;
    seconds(1);
    ASSERT_EQ(ally.targeted_bot(), &far) << "the nearer bots behind the wall hid it";
    // Counted on each of 180 frames, three seconds, because a target dropped for one frame and
    // taken again would pass a single check at the end.
    int lost = 0;
    for (int i = 0; i < 180; ++i) {
        frames(1);
        lost += ally.targeted_bot() != &far || !ally.target_visible();
    }
    EXPECT_EQ(lost, 0) << "frames on which the held target dropped out of view";
}

TEST_F(BotBrainTest, ClosesInWhenTheTargetIsBeyondFiringRange) {
    floor(25);
    // Bot and player start 27 m apart, both within the 25 m half size of the floor, so the mesh
    // reaches all the way.
    GameObject& p = player({0, 0, 22});
    BotBrain& b = bot({0, 0.05f, -5}, 1);
    count_shots(b);
    seconds(1);
    EXPECT_EQ(b.state(), BotState::Chase);
    EXPECT_EQ(shots, 0) << "out of range";
    seconds(5);
    float d = glm::distance(b.transform().position(), p.transform().position());
    EXPECT_LT(d, b.fire_range);
    EXPECT_GT(shots, 0);
}

TEST_F(BotBrainTest, ChasesATargetHighInTheAirAlongTheGroundBelowIt) {
    floor(25);
    // The fixture's player is a collider without a body, so it stays at y 10 for the whole test.
    GameObject& p = player({0, 10, 22});  // coming down by parachute, far above the mesh
    BotBrain& b = bot({0, 0.05f, -5}, 1);
    seconds(1);
    ASSERT_EQ(b.state(), BotState::Chase);
    const glm::vec3 from = b.transform().position();
    seconds(3);
    // More than 5 m in three seconds needs steady walking towards the target; turning or strafing
    // on the spot would not reach it.
    EXPECT_GT(b.transform().position().z - from.z, 5.0f) << "the bot stood still";
    EXPECT_FALSE(b.path().empty());
    EXPECT_LT(b.path().back().y, 1.0f) << "the plan ends on the ground below the target";
    EXPECT_NEAR(b.path().back().z, p.transform().position().z, 2.5f);
}

TEST_F(BotBrainTest, StandsWithoutNavigationGeometry) {
    player({0, 0, 100});  // out of sight range: nobody to shoot
    BotBrain& b = bot({0, 0, 0}, 1);
    // With no floor the bot would fall, and the last check compares its position with the origin.
    b.gravity = 0;
    seconds(2);
    EXPECT_EQ(b.state(), BotState::Patrol);
    EXPECT_TRUE(b.path().empty());
    EXPECT_NEAR(glm::length(b.transform().position()), 0.0f, 0.05f);
}

TEST_F(BotBrainTest, FollowersKeepFormationNearTheCaptain) {
    floor(20);
    BotBrain& lead = bot({0, 0.05f, 0}, 1, "Captain");
    auto& squad = lead.game_object().add_component<botlayer::SquadCaptain>();
    BotBrain& f1 = bot({10, 0.05f, 10}, 1, "F1");
    BotBrain& f2 = bot({-10, 0.05f, 10}, 1, "F2");
    squad.add_member(f1);
    squad.add_member(f2);
    lead.move_speed = 1.0f;  // slow enough for the followers to keep up
    seconds(8);
    EXPECT_LT(glm::distance(f1.transform().position(), squad.slot_for(f1)), 2.5f);
    EXPECT_LT(glm::distance(f2.transform().position(), squad.slot_for(f2)), 2.5f);
    // Two slots in the same place would satisfy both distance checks above, so the formation
    // itself is checked as well.
    EXPECT_GT(glm::distance(squad.slot_for(f1), squad.slot_for(f2)), 1.0f);
}

// Two bots nearly touching: teammates with nothing else to do (no floor, so no patrol: only the
// spacing moves them), or engaging, strafing while they fire (at the player, or at each other).
struct CloseCase {
    // Used as the suffix of the test's name, so it may hold only letters and digits and must
    // differ between cases.
    const char* name;
    // Bot A is always on team 1: a 1 here makes the pair teammates and a 0 makes them enemies.
    int other_team;
    bool engaged;
};

class BotsTooClose : public BotBrainTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(BotsTooClose, MoveApart) {
    const CloseCase& c = GetParam();
    if (c.engaged) floor();
    // Only engaged teammates need the player as a target, at 8 m. Otherwise it stands 100 m off,
    // out of sight, so enemies have just each other and idle teammates have nobody.
    player(c.engaged && c.other_team == 1 ? glm::vec3(0, 0, 8) : glm::vec3(0, 0, 100));
    // The pair starts 0.8 m apart, exactly twice the 0.4 m radius of the fixture's movers, so the
    // capsules just touch.
    BotBrain& a = bot({-0.3f, 0.05f, 0}, 1, "A");
    BotBrain& b = bot({0.5f, 0.05f, 0}, c.other_team, "B");
    // With a floor both use A's own gravity. The idle case has no floor, so zero keeps them from
    // falling.
    a.gravity = b.gravity = c.engaged ? a.gravity : 0.0f;
    seconds(3);
    const glm::vec3 d = a.transform().position() - b.transform().position();
    EXPECT_GT(glm::length(glm::vec2(d.x, d.z)), a.personal_space - 0.2f);
    if (c.engaged) {
        EXPECT_EQ(a.state(), BotState::Engage);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BotsTooClose,
                         ::testing::Values(CloseCase{"IdleTeammates", 1, false},
                                           CloseCase{"EngagedEnemies", 0, true},
                                           CloseCase{"EngagedTeammates", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A rank of soldiers shoulder to shoulder, all firing at the player: strafing, none presses
// into its neighbour.
TEST_F(BotBrainTest, EngagedBotsNeverStrafeTowardsANeighbour) {
    floor();
    player({0, 0, 10});
    std::vector<BotBrain*> rank;
    // Six bots at x -2.5 to 2.5, 1 m between centres; with a radius of 0.4 each gap is 0.2 m.
    for (int i = 0; i < 6; ++i)
        rank.push_back(&bot({-2.5f + 1.0f * static_cast<float>(i), 0.05f, 0}, 1, "Rank"));
    // Starts above any real gap and keeps the smallest distance over all neighbours and all 300
    // frames, so a short squeeze counts even if the bots part again.
    float nearest = 10.0f;
    for (int f = 0; f < 300; ++f) {
        frames(1);
        for (std::size_t i = 0; i + 1 < rank.size(); ++i) {
            const glm::vec3 d =
                rank[i]->transform().position() - rank[i + 1]->transform().position();
            nearest = std::min(nearest, glm::length(glm::vec2(d.x, d.z)));
        }
    }
    // A rank that never engaged would not strafe and would keep its distance for the wrong reason.
    EXPECT_EQ(rank.front()->state(), BotState::Engage);
    EXPECT_GT(nearest, 0.95f) << "neighbours pressed together while strafing";
}

}  // namespace
}  // namespace sp::test
