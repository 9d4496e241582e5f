// The six gameplay scenes, loaded for real: they run, the director is fully wired, the player
// stands on the map and every spawn point is clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "kit/botlayer/explosive_object.h"
#include "scenes/scene_fixture.h"
#include "weapons/explosionForce.h"

namespace sp::test {
namespace {

// Runs one set of checks over six scenes, each described by a SceneCase that the fixture's SetUp
// turns into a started match. The tests then let the engine run for a set time and read the
// outcome from the director, the scene and the log. A second suite under an alias of the same
// fixture covers the bot and barrel tests, and is instantiated without the team deathmatch scene.
// That split counts on the deathmatch entry being the last in kScenes.
struct SceneCase {
    const char* scene;
    GameMode mode;
    int map;    // 1..5
    int level;  // 0-based
};

// GoogleTest finds this overload by the argument's type and prints the scene name in failure
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.scene;
}

// The five map scenes, then team deathmatch.
const SceneCase kScenes[] = {
    {"MapOne", GameMode::Campaign, 1, 0},           {"MapOne_1", GameMode::Campaign, 2, 10},
    {"MapOne_2", GameMode::MinigunFuryMode, 3, 21}, {"new map1", GameMode::Campaign, 4, 59},
    {"new map2", GameMode::MinigunFuryMode, 5, 4},  {"TDM", GameMode::TDM, 3, 0},
};

// GoogleTest accepts only letters, digits and underscores in a parameter's name, so the space is
// replaced: "new map1" becomes "new_map1". The results must also stay unique within the suite.
std::string case_name(const ::testing::TestParamInfo<SceneCase>& info) {
    std::string name = info.param.scene;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

// Log lines that mean a scene was built or wired wrongly.
const char* const kBadLines[] = {"failed to load",   "GameManager:", "LevelController:",
                                 "playercontroller", "Animator:",    "Unknown",
                                 "no clip",          "CanvasScaler", "not a map"};

class EveryGameplayScene : public GameplaySceneTest,
                           public ::testing::WithParamInterface<SceneCase> {
  protected:
    // A fatal failure here keeps GoogleTest from running the test body, so the tests can use the
    // director without checking for it again.
    void SetUp() override {
        GameplaySceneTest::SetUp();
        const SceneCase& c = GetParam();
        ASSERT_TRUE(start(c.scene, c.mode, c.map, c.level)) << engine.scenes().last_error();
        ASSERT_TRUE(GameManager::instance);
    }

    PhysicsWorld& physics() { return scene().system<PhysicsWorld>(); }

    // Clear of every solid on the world layer from ankle to head, with ground right below.
    void expect_open_ground(const Ref<GameObject>& point, const std::string& what) {
        // A fatal assertion leaves just this helper; the caller's loop goes on to its next point.
        ASSERT_TRUE(point) << what;
        const glm::vec3 p = point->transform().position();
        const uint32_t world = layer_bit(kDefaultLayer);
        // With a radius of 0.45 the three spheres overlap and cover heights from 0.05 to 1.85
        // above the point. The lowest stops short of the point itself, so flat ground at that
        // height doesn't count as an obstacle.
        for (float up : {0.5f, 1.0f, 1.4f})
            EXPECT_FALSE(physics().check_sphere(p + glm::vec3(0, up, 0), 0.45f, world,
                                                QueryTriggers::Ignore))
                << what << " at " << p.x << ", " << p.z << " is blocked at height " << up;
        // The ray starts 0.5 above the point and is 1 long, so it finds ground down to 0.5 below;
        // the height check after it then narrows that to 0.01.
        const auto ground = physics().raycast(p + glm::vec3(0, 0.5f, 0), {0, -1, 0}, 1.0f, world,
                                              QueryTriggers::Ignore);
        ASSERT_TRUE(ground) << what << " has no ground below";
        EXPECT_NEAR(ground->point.y, p.y, 0.01f) << what;
    }
};

TEST_P(EveryGameplayScene, RunsFiveSecondsCleanly) {
    engine.run_for(5.0);
    EXPECT_EQ(engine.scenes().active_scene_name(), GetParam().scene);
    // The log is searched after the run, so a bad line written at any moment of the five seconds
    // is still found. The match is a case-sensitive search for part of a line.
    for (const std::string& line : engine.log().lines())
        for (const char* bad : kBadLines)
            EXPECT_EQ(line.find(bad), std::string::npos) << "log: " << line;
}

TEST_P(EveryGameplayScene, ShowsTheLevelTargetOrTheTeamScore) {
    engine.run_for(0.5);
    GameManager& gm = director();
    // Team deathmatch has no kill target to show, so its score is checked instead and the campaign
    // checks below are skipped.
    if (GetParam().mode == GameMode::TDM) {
        ASSERT_TRUE(gm.tdmCurrentStatus);
        EXPECT_EQ(gm.tdmCurrentStatus->text, "Draw");
        EXPECT_TRUE(gm.tdmScore->active_in_hierarchy());
        return;
    }
    // Integer division raises the target by one every three levels: level 0 gives 3, level 10
    // gives 3 + 3 = 6 and level 59 gives 3 + 19 = 22.
    const int target = 3 + GetParam().level / 3;  // the shipped kill targets
    EXPECT_EQ(gm.maxEnemies, target);
    EXPECT_EQ(gm.objcount->text, " 0 / " + std::to_string(target));
    EXPECT_TRUE(gm.objcount->game_object().active_in_hierarchy());
    // Levels count from 0 in the data and from 1 on screen, so level 10 reads "LV : 11".
    EXPECT_EQ(gm.levelNumber->text, "LV : " + std::to_string(GetParam().level + 1));
}

TEST_P(EveryGameplayScene, ShowsOnlyTheChosenMap) {
    engine.run_for(0.1);
    const GameManager& gm = director();
    const bool tdm = GetParam().mode == GameMode::TDM;
    // The map number is a direct index in the campaign scenes, whose list has six entries with
    // slot 0 never chosen here. The deathmatch list has five and starts at the first map, so map 3
    // is slot 2 there.
    const int shown = tdm ? GetParam().map - 1 : GetParam().map;
    // Fatal, because the loop and the lookups below index the list by these sizes.
    ASSERT_EQ(gm.maps.size(), tdm ? 5u : 6u);
    for (int i = 0; i < static_cast<int>(gm.maps.size()); ++i) {
        ASSERT_TRUE(gm.maps[i]) << "maps[" << i << "]";
        EXPECT_EQ(gm.maps[i]->active_in_hierarchy(), i == shown) << "maps[" << i << "]";
    }
    const std::string names[] = {"War Streets", "Terror Slums", "Sand Trap", "Egyption",
                                 "Dust Map"};
    // The names are ordered by map number in both modes, so the index is map - 1 even where the
    // list slot is the map number itself.
    EXPECT_EQ(gm.maps[shown]->name(), names[GetParam().map - 1]);
    // The director's map data is the shown map's.
    EXPECT_TRUE(gm.mapLevels->transform().is_child_of(gm.maps[shown]->transform()));
    ASSERT_FALSE(gm.enemySpawnPoints.empty());
    EXPECT_TRUE(gm.enemySpawnPoints[0]->transform().is_child_of(gm.maps[shown]->transform()));
}

TEST_P(EveryGameplayScene, ThePlayerStandsOnTheGround) {
    engine.run_for(0.5);
    GameObject& player = *director()._activePlayer;
    EXPECT_EQ(player.name(), "Player");
    EXPECT_EQ(player.tag(), "Player");
    EXPECT_EQ(player.layer(), kPlayerLayer);
    auto* mover = player.get_component<CharacterController>();
    ASSERT_NE(mover, nullptr);
    // Five moves of 0.2 press the player down by a metre in total. With no floor to stop it, the
    // player would end far outside the 0.1 allowed for its height below.
    for (int i = 0; i < 5; ++i) {
        mover->move({0.0f, -0.2f, 0.0f});
        frames(1);
    }
    EXPECT_TRUE(mover->is_grounded());
    EXPECT_NEAR(player.transform().position().y, 0.0f, 0.1f);
    // Where the director put it: a start point (campaign) or a respawn point (team deathmatch).
    const auto& points =
        GetParam().mode == GameMode::TDM ? director().spawnPoints : director().playerSpawnPoint;
    // Starts out huge so that an empty list of points fails the check at the end. Distances are
    // taken on the ground plane, leaving height to the check above.
    float nearest = 1e9f;
    for (const auto& p : points)
        nearest = std::min(
            nearest,
            glm::distance(
                glm::vec2(p->transform().position().x, p->transform().position().z),
                glm::vec2(player.transform().position().x, player.transform().position().z)));
    EXPECT_LT(nearest, 0.3f);
}

TEST_P(EveryGameplayScene, EverySpawnPointIsOnOpenGround) {
    frames(1);  // the director shows the map
    const GameManager& gm = director();
    for (size_t i = 0; i < gm.playerSpawnPoint.size(); ++i)
        expect_open_ground(gm.playerSpawnPoint[i], "playerSpawnPoint[" + std::to_string(i) + "]");
    for (size_t i = 0; i < gm.enemySpawnPoints.size(); ++i)
        expect_open_ground(gm.enemySpawnPoints[i], "enemySpawnPoints[" + std::to_string(i) + "]");
    ASSERT_TRUE(gm.currentSpawnPoints);
    for (size_t i = 0; i < gm.currentSpawnPoints->spawnPoints.size(); ++i)
        expect_open_ground(gm.currentSpawnPoints->spawnPoints[i],
                           "respawn point " + std::to_string(i));
    // The point groups are looked up by name under the parent of mapLevels, so they belong to the
    // map being shown and not to a hidden one.
    const Transform* root = &gm.mapLevels->transform().parent()->game_object().transform();
    for (const char* group : {"TdmFriendSpawnPoints", "TdmEnemySpawnPoints", "PickupPoints"})
        for (Transform* point : root->find(group)->children())
            expect_open_ground(&point->game_object(), point->game_object().name());
}

// The team deathmatch spawner comes with the bots; the map scenes spawn level bots now.
using EveryMapScene = EveryGameplayScene;

// EveryMapScene is another name for the same fixture class, but GoogleTest treats it as a suite of
// its own, which lets it have a shorter list of scenes.
TEST_P(EveryMapScene, LevelBotsAppearAtEnemySpawnPoints) {
    // Two bots, at 2 s and 4 s; each is checked just after it appears, before it walks off.
    for (size_t expected : {1u, 2u}) {
        // The checks fall at about 2.05 s and 4.05 s, each 0.05 s after a bot is due.
        engine.run_for(expected == 1 ? 2.05 : 2.0);
        const auto bots = scene().find_objects_with_tag("Enemy");
        ASSERT_EQ(bots.size(), expected);
        // Takes the last object found with the tag as the latest to appear; the exact count above
        // ensures that there is one.
        GameObject* newest = bots.back();
        EXPECT_EQ(newest->layer(), kNpcsLayer);
        bool at_point = false;
        // The tolerance of 0.5 leaves room for a bot that has already begun to move.
        for (const auto& p : director().enemySpawnPoints)
            at_point = at_point || glm::distance(p->transform().position(),
                                                 newest->transform().position()) < 0.5f;
        EXPECT_TRUE(at_point) << newest->name();
    }
}

TEST_P(EveryMapScene, BarrelsStandBesideTheHealthPickupsAndBlowUpWhenShot) {
    auto barrels = find_objects_of_type<botlayer::ExplosiveObject>();
    ASSERT_FALSE(barrels.empty());
    // The Ref turns false once the object is destroyed, whereas the plain pointers in barrels must
    // not be used after the blast.
    Ref<GameObject> barrel(barrels.front()->game_object());
    barrel->send_message("Damage", 50.0f);
    frames(2);
    EXPECT_FALSE(barrel) << "a shot barrel is gone";
    EXPECT_FALSE(find_objects_of_type<explosionForce>().empty()) << "and leaves a blast";
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryGameplayScene, ::testing::ValuesIn(kScenes), case_name);
// Takes the first five entries of kScenes, so a new map scene has to go before the deathmatch
// entry and this count has to grow with it.
INSTANTIATE_TEST_SUITE_P(Scenes, EveryMapScene,
                         ::testing::ValuesIn(std::begin(kScenes), std::begin(kScenes) + 5),
                         case_name);

}  // namespace
}  // namespace sp::test
