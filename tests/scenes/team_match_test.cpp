// A minute of team deathmatch with nobody at the controls: the bots must find, chase and kill
// each other and the player, and every kill must reach the director's score.
#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "kit/botlayer/bot_brain.h"
#include "kit/botlayer/character_damage.h"
#include "match/SpawnManager.h"
#include "match/ZombieSpawner.h"
#include "player/Parachute.h"
#include "player/playercontroller.h"
#include "scenes/scene_fixture.h"
#include "scenes/templates/templates.h"
#include "weapons/weaponselector.h"

namespace sp::test {
namespace {

class TeamMatch : public GameplaySceneTest {};

TEST_F(TeamMatch, BotsFightAndEveryKillIsScored) {
    ASSERT_TRUE(start("TDM", GameMode::TDM, 1, 0)) << engine.scenes().last_error();
    ASSERT_TRUE(SpawnManager::instance);
    EXPECT_EQ(director().currentSpawn.get(), SpawnManager::instance.get());

    int most_bots = 0;
    bool saw_parachute = false;
    for (int second = 0; second < 60; ++second) {
        engine.run_for(1.0);
        saw_parachute = saw_parachute || !find_objects_of_type<Parachute>().empty();
        int living = 0;
        for (auto* health : find_objects_of_type<botlayer::CharacterDamage>())
            if (!health->dead()) ++living;
        most_bots = std::max(most_bots, living);
        if (director().gamestopped) break;
    }
    // The menu's line-up: 2 allies and 3 enemies at most, refilled as they fall.
    EXPECT_TRUE(saw_parachute) << "the enemy team comes down by parachute";
    EXPECT_GE(most_bots, 4);
    EXPECT_LE(most_bots, MainMenuManager::friendlyBots + MainMenuManager::enemyBots);
    const GameManager& gm = director();
    EXPECT_GT(gm.userPoints + gm.enemyPoints, 0) << "nobody was killed in a minute";
    EXPECT_EQ(gm.playerScore, 10 * gm.userPoints);
    EXPECT_EQ(gm.enemyScore, 10 * gm.enemyPoints);
    EXPECT_EQ(engine.prefs().get_int("EnemyBotsKilled"), gm.userPoints);
}

// The grenade button's count, the text under the ammo counter, the grenades the rig can throw
// and the saved count agree through throws and a pick-up.
TEST_F(TeamMatch, EveryGrenadeCountAgreesThroughThrowsAndAPickUp) {
    auto backend = std::make_unique<ScriptedInput>();
    ScriptedInput* script = backend.get();
    engine.input().set_backend(std::move(backend));
    ASSERT_TRUE(start("TDM", GameMode::TDM, 1, 0)) << engine.scenes().last_error();
    auto* rig = scene().find_object_of_type<weaponselector>();
    auto* player = scene().find_object_of_type<playercontroller>();
    ASSERT_TRUE(rig && player);
    const GameManager& gm = director();
    ASSERT_TRUE(gm.granedcount && gm.grenadeTextCount && gm.grnadebutton);
    auto expect_count = [&](int n, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(engine.prefs().get_int("GrenadeCount"), n);
        EXPECT_EQ(rig->grenade, n);
        EXPECT_EQ(gm.granedcount->text, std::to_string(n));
        EXPECT_EQ(gm.grenadeTextCount->text, "Grenades : " + std::to_string(n));
        EXPECT_EQ(gm.grnadebutton->active_self(), n > 0);
    };
    auto throw_one = [&] {
        script->hold("ThrowGrenade");
        engine.run_for(0.3);
        script->release("ThrowGrenade");
        engine.run_for(2.0);
    };
    engine.run_for(1.0);
    expect_count(2, "the match's two");
    throw_one();
    expect_count(1, "one thrown");

    scene().instantiate(pickup_template("grenade"), player->transform().position(),
                        glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine.run_for(0.2);
    EXPECT_EQ(gm.picked_ammo_text->text, "You Got Grenade");
    expect_count(2, "one picked up");
    throw_one();
    throw_one();
    expect_count(0, "all thrown, the picked one too");
    throw_one();
    expect_count(0, "none left to throw");
}

TEST_F(TeamMatch, ZombiesHauntTheLaterLevelsOfTheDustMapOnly) {
    ASSERT_TRUE(start("new map2", GameMode::Campaign, 5, 0));
    EXPECT_EQ(find_object_of_type<ZombieSpawner>(), nullptr);
    ASSERT_TRUE(start("new map2", GameMode::Campaign, 5, 5));
    ASSERT_NE(find_object_of_type<ZombieSpawner>(), nullptr);
    engine.run_for(3.0);  // the zombie timers start after 2 s
    EXPECT_FALSE(find_objects_with_tag("Flesh").empty());
}

}  // namespace
}  // namespace sp::test
