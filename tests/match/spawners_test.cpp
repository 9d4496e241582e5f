// The team deathmatch, zombie and menu spawners, and the bots' name tags.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/ui/text.h"
#include "frontend/MainMenuManager.h"
#include "match/MainMenuSpawner.h"
#include "match/PlayerName.h"
#include "match/SpawnManager.h"
#include "match/ZombieSpawner.h"

namespace sp::test {
namespace {

// A bot-like template: tagged, on a layer, with a small box collider.
Prefab tagged_template(std::string name, std::string tag, int layer) {
    // Tag and layer are captured by copy because the template keeps this lambda after the function
    // has returned.
    return Prefab(name, [tag, layer](GameObject& root) {
        root.set_tag(tag);
        root.set_layer(layer);
        root.add_component<BoxCollider>().set_size(glm::vec3(0.5f));
    });
}

class SpawnersTest : public EngineTest {
  protected:
    void SetUp() override {
        MainMenuManager::reset_statics();
        // A second SpawnManager does not take over an instance that is already set, so one left
        // from an earlier test would keep the place.
        SpawnManager::instance.reset();
        ZombieSpawner::instance.reset();
    }

    // The point has no collider, so it can never turn up in an overlap query around itself.
    GameObject& point(glm::vec3 at) {
        GameObject& p = scene().create("Point");
        p.transform().set_position(at);
        return p;
    }

    // A solid box of the given tag and layer at `at`.
    GameObject& obstacle(glm::vec3 at, std::string tag, int layer = kDefaultLayer) {
        // The name has to be built first, because the next line moves the tag's text away.
        GameObject& o = scene().create("Obstacle " + tag);
        o.set_tag(std::move(tag));
        o.set_layer(layer);
        o.transform().set_position(at);
        o.add_component<BoxCollider>();
        return o;
    }

    // Shown and not on the way out (a spawner keeps hidden copies for later lives).
    int alive(std::string_view name) {
        // Compares the whole name, so callers pass the name of a spawned copy, such as
        // "EnemyBot(Clone)", and not the template's.
        int n = 0;
        for (const auto& object : scene().objects())
            if (object->name() == name && object->active_self() && !object->destroying()) ++n;
        return n;
    }

    // Runs until just after `t` seconds of game time.
    void run_until(double t) { engine.run_for(t - engine.time().time() + 0.01); }

    // Enemy spawning only, with one free point far from the origin.
    SpawnManager& enemy_spawner(int present, int menu_bots) {
        // Set before the spawner's first frame, because its start copies the menu count into
        // totalUnitsEnemy.
        MainMenuManager::enemyBots = menu_bots;
        GameObject& host = scene().create("Spawner");
        auto& spawner = host.add_component<SpawnManager>();
        spawner.spawnFriend = false;
        // `present` only fills the counter and creates no bots. With 2 present and a menu count of
        // 3, there is room for one real spawn.
        spawner.numberOfUnitsEnemy = present;
        spawner.AIPrefabEnemy = {tagged_template("EnemyBot", "Enemy", kNpcsLayer)};
        spawner.spawnPositionsEnemy = {point({100.0f, 0.0f, 0.0f})};
        return spawner;
    }

    // The ally counterpart, with enemy spawning off. The template is untagged, so an ally already
    // standing at the point is not taken for a player or an enemy and the next one can still
    // appear.
    SpawnManager& friend_spawner(glm::vec3 at) {
        GameObject& host = scene().create("Spawner");
        auto& spawner = host.add_component<SpawnManager>();
        spawner.spawnEnemy = false;
        spawner.numberOfUnitsFriend = 0;
        spawner.AIPrefabFriend = tagged_template("Ally", "Untagged", kNpcsLayer);
        spawner.spawnPositionsFriend = {point(at)};
        return spawner;
    }
};

// The first tick comes at 2 seconds and the following ones 4 seconds apart. Each check just before
// a tick proves that the tick, and not something earlier, made the change.
TEST_F(SpawnersTest, EnemyTeamFillsUpToTheMenuCountOnTheTimerAndRefillsAfterADeath) {
    SpawnManager& spawner = enemy_spawner(2, 3);
    EXPECT_EQ(SpawnManager::instance.get(), &spawner);
    run_until(1.9);
    EXPECT_EQ(spawner.totalUnitsEnemy, 3);  // replaced by the menu's count at start
    EXPECT_EQ(alive("EnemyBot(Clone)"), 0);
    run_until(2.0);
    EXPECT_EQ(alive("EnemyBot(Clone)"), 1);
    EXPECT_EQ(spawner.numberOfUnitsEnemy, 3);
    run_until(14.0);  // ticks at 6, 10, 14: the cap holds
    EXPECT_EQ(alive("EnemyBot(Clone)"), 1);

    // Only the counter drops, from 3 to 2; the bot stays in the scene. That is why two are alive
    // after the refill while the counter says 3.
    spawner.RemoveUnitEnemy();  // a death at 14.5
    run_until(17.9);
    EXPECT_EQ(alive("EnemyBot(Clone)"), 1);
    run_until(18.0);  // the next tick refills the place
    EXPECT_EQ(alive("EnemyBot(Clone)"), 2);
    EXPECT_EQ(spawner.numberOfUnitsEnemy, 3);
}

TEST_F(SpawnersTest, EnemyPointIsBlockedOnlyByWhatTheMaskValue13Sees) {
    struct Case {
        const char* what;
        std::string tag;
        int layer;
        bool blocked;
    };
    // 13 is 8 + 4 + 1, which sets bits 3, 2 and 0. The rows vary tag and layer separately, since a
    // blocker needs both the Enemy tag and a layer in the mask.
    const Case cases[] = {
        {"enemy-tagged collider on layer 0", "Enemy", kDefaultLayer, true},
        {"enemy-tagged collider on layer 3", "Enemy", 3, true},
        {"untagged collider on layer 0", "Untagged", kDefaultLayer, false},
        // Mask value 13 means layers 0, 2 and 3: a bot on layer 13 is not collected.
        {"enemy-tagged bot on layer 13", "Enemy", kNpcsLayer, false},
        {"enemy-tagged collider on layer 1", "Enemy", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, or a message from an earlier blocked case would satisfy the check
        // below.
        engine.log().clear();
        GameObject& host = scene().create("Spawner");
        auto& spawner = host.add_component<SpawnManager>();
        spawner.AIPrefabEnemy = {tagged_template("EnemyBot", "Enemy", kNpcsLayer)};
        spawner.spawnPositionsEnemy = {point({0.0f, 0.0f, 0.0f})};
        GameObject& near = obstacle({30.0f, 0.0f, 0.0f}, c.tag, c.layer);
        frames(1);
        // This test does not set the counter itself, so the result is measured against its value
        // just before the call.
        const int before = spawner.numberOfUnitsEnemy;
        spawner.SpawnUnitEnemy();
        EXPECT_EQ(logged("Enemy Not Spawned"), c.blocked);
        EXPECT_EQ(spawner.numberOfUnitsEnemy, before + (c.blocked ? 0 : 1));
        frames(1);
        // Everything with a collider has to go, spawned bot included, and the extra frame lets the
        // removal take effect before the next case queries the same place. The points may stay, as
        // they have no collider.
        destroy(host);
        destroy(near);
        for (GameObject* bot : find_objects_with_tag("Enemy"))
            destroy(*bot);
        frames(1);
    }
}

TEST_F(SpawnersTest, BlockedEnemyTickCreatesNothingAndTheNextFreeTickSpawns) {
    SpawnManager& spawner = enemy_spawner(0, 1);
    // Stands 10 units from the spawn point, on layer 0, which the mask includes. A blocked tick
    // leaves the counter at 0 and the timer running, so the tick at 6 seconds can spawn.
    GameObject& blocker = obstacle({110.0f, 0.0f, 0.0f}, "Enemy");
    run_until(2.0);
    EXPECT_EQ(engine.log().count("Enemy Not Spawned"), 1);
    EXPECT_EQ(alive("EnemyBot(Clone)"), 0);
    destroy(blocker);
    run_until(6.0);
    EXPECT_EQ(alive("EnemyBot(Clone)"), 1);
    EXPECT_EQ(spawner.numberOfUnitsEnemy, 1);
}

// Allies differ from enemies here: an enemy point with nothing around it spawns, while an ally
// point needs at least one collider nearby. Other ally tests add a "Ground" box for this reason.
TEST_F(SpawnersTest, AllyPointWithNothingAroundItStaysSilent) {
    SpawnManager& spawner = friend_spawner({0.0f, 0.0f, 0.0f});
    frames(1);
    // Drops lines written while starting up, so the empty-log check covers only the direct call
    // below.
    engine.log().clear();
    spawner.SpawnFriendlyBots();
    EXPECT_EQ(alive("Ally(Clone)"), 0);
    EXPECT_EQ(spawner.numberOfUnitsFriend, 0);
    EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(SpawnersTest, AllyPointIsJudgedByItsFirstColliderOnAnyLayer) {
    struct Case {
        const char* what;
        std::string tag;
        int layer;
        bool blocked;
    };
    // No layer mask applies to allies: an enemy on the bots' layer blocks here, though the same
    // collider is ignored at an enemy point.
    const Case cases[] = {
        {"player", "Player", kPlayerLayer, true},
        {"enemy on the bots' layer", "Enemy", kNpcsLayer, true},
        {"ground", "Ground", kDefaultLayer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.log().clear();
        SpawnManager& spawner = friend_spawner({0.0f, 0.0f, 0.0f});
        GameObject& near = obstacle({40.0f, 0.0f, 0.0f}, c.tag, c.layer);
        frames(1);
        spawner.SpawnFriendlyBots();
        EXPECT_EQ(logged("Friend Not Spawned"), c.blocked);
        // Absolute counts work here because each case builds a new spawner whose friend counter
        // starts at 0.
        EXPECT_EQ(spawner.numberOfUnitsFriend, c.blocked ? 0 : 1);
        destroy(spawner.game_object());
        destroy(near);
        // Allies carry no tag of their own, so they are looked up by name.
        for (const auto& object : scene().objects())
            if (object->name() == "Ally(Clone)") destroy(*object);
        frames(1);
    }
}

TEST_F(SpawnersTest, AllyPointLooksPastAPlayerThatIsNotTheFirstCollider) {
    SpawnManager& spawner = friend_spawner({0.0f, 0.0f, 0.0f});
    obstacle({10.0f, 0.0f, 0.0f}, "Ground");
    obstacle({-10.0f, 0.0f, 0.0f}, "Player", kPlayerLayer);
    frames(1);
    const std::vector<Collider*> found = Physics::overlap_sphere(glm::vec3(0.0f), 50.0f);
    // Has to stop the test on failure: front() on an empty vector is undefined, and with a single
    // collider the order would prove nothing.
    ASSERT_EQ(found.size(), 2u);
    // The test does not assume a query order. It reads which collider comes first and derives the
    // expected outcome from that, so it holds either way.
    const bool player_first = found.front()->game_object().compare_tag("Player");
    spawner.SpawnFriendlyBots();
    // Whatever the query's order, only its first entry decides.
    EXPECT_EQ(logged("Friend Not Spawned"), player_first);
    EXPECT_EQ(spawner.numberOfUnitsFriend, player_first ? 0 : 1);
}

TEST_F(SpawnersTest, AlliesStopAtTheMenuCountAndCancelStopsBothTimers) {
    MainMenuManager::friendlyBots = 2;
    SpawnManager& spawner = friend_spawner({0.0f, 0.0f, 0.0f});
    // Gives the ally point the collider it needs; without it no ally would ever appear.
    obstacle({0.0f, -1.0f, 0.0f}, "Ground");
    run_until(6.0);
    EXPECT_EQ(alive("Ally(Clone)"), 2);
    run_until(14.0);
    EXPECT_EQ(alive("Ally(Clone)"), 2);
    // Lowers the count from 2 to 1 and so makes room again. A timer still running would add a
    // third ally before 30 seconds, so the unchanged count shows that CancelInvokeEnemies() stops
    // the ally timer as well.
    spawner.RemoveUnitFriend();
    spawner.CancelInvokeEnemies();
    run_until(30.0);
    EXPECT_EQ(alive("Ally(Clone)"), 2);
    EXPECT_FALSE(spawner.is_invoking());
}

TEST_F(SpawnersTest, EmptyTemplateOrPointListsLogOnceAndSpawnNothing) {
    GameObject& host = scene().create("Spawner");
    auto& spawner = host.add_component<SpawnManager>();
    spawner.numberOfUnitsEnemy = 0;
    spawner.numberOfUnitsFriend = 0;
    // The ally side has a point and ground near it but no template, so the missing template is
    // what stops it. The enemy side has neither templates nor points.
    spawner.spawnPositionsFriend = {point({0.0f, 0.0f, 0.0f})};
    obstacle({0.0f, -1.0f, 0.0f}, "Ground");
    // Long enough for several ticks, which is what makes a count of exactly one message
    // meaningful.
    run_until(20.0);
    EXPECT_EQ(engine.log().count("no enemies spawned"), 1);
    EXPECT_EQ(engine.log().count("no allies spawned"), 1);
    EXPECT_EQ(spawner.numberOfUnitsEnemy, 0);
    EXPECT_EQ(spawner.numberOfUnitsFriend, 0);
}

// The first spawner stays the shared one, so code that goes through the instance keeps talking to
// the same counters.
TEST_F(SpawnersTest, SecondSpawnManagerDoesNotReplaceTheInstance) {
    auto& first = scene().create("A").add_component<SpawnManager>();
    scene().create("B").add_component<SpawnManager>();
    EXPECT_EQ(SpawnManager::instance.get(), &first);
}

class ZombieSpawnerTest : public SpawnersTest {
  protected:
    // Zombies and dogs share the "Flesh" tag, which also blocks a spawn point. Their points lie
    // 200 units apart so that one kind does not hold up the other. The caps keep their default
    // values.
    ZombieSpawner& zombies() {
        GameObject& host = scene().create("Zombies");
        auto& z = host.add_component<ZombieSpawner>();
        z.zombiePrefab = {tagged_template("Zombie", "Flesh", kNpcsLayer)};
        z.zombieDog = tagged_template("Dog", "Flesh", kNpcsLayer);
        z.spawnPositionsZombie = {point({0.0f, 0.0f, 0.0f})};
        z.spawnPositionsDog = {point({200.0f, 0.0f, 0.0f})};
        return z;
    }

    // Kills every zombie and dog there is.
    void kill_all() {
        // Destroys the objects without telling the spawner, so its counters are not touched from
        // here.
        for (GameObject* f : find_objects_with_tag("Flesh"))
            destroy(*f);
    }
};

TEST_F(ZombieSpawnerTest, KillsNeverLowerTheCountsSoTheCapsHoldForTheWholeScene) {
    ZombieSpawner& z = zombies();
    EXPECT_EQ(ZombieSpawner::instance.get(), &z);
    int zombies_seen = 0, dogs_seen = 0;
    // Samples at 2, 6 and so on up to 42, eleven times. Everything alive is destroyed after each
    // sample, so a copy is counted once and the sums equal the number of spawns. Clearing the
    // flesh also keeps the points free, leaving the caps as the only limit.
    for (double t = 2.0; t <= 42.0; t += 4.0) {
        run_until(t);
        zombies_seen += alive("Zombie(Clone)");
        dogs_seen += alive("Dog(Clone)");
        kill_all();
    }
    EXPECT_EQ(zombies_seen, 2);
    EXPECT_EQ(dogs_seen, 3);
    EXPECT_EQ(z.activeZombies, 2);
    EXPECT_EQ(z.activeDogs, 3);
}

TEST_F(ZombieSpawnerTest, FleshNearAPointBlocksTheTickWithTheZombieMessage) {
    ZombieSpawner& z = zombies();
    // With dogs off, the three messages can come only from zombie ticks.
    z.spawnDog = false;
    obstacle({20.0f, 0.0f, 0.0f}, "Flesh");
    run_until(10.0);
    EXPECT_EQ(engine.log().count("Zombie Not Spawned"), 3);  // ticks at 2, 6 and 10
    EXPECT_EQ(alive("Zombie(Clone)"), 0);
    EXPECT_EQ(z.activeZombies, 0);
}

TEST_F(ZombieSpawnerTest, PickupsAppearEvery15SecondsAndVanish15SecondsLater) {
    ZombieSpawner& z = zombies();
    z.spawnZombie = false;
    z.spawnDog = false;
    z.spawnPickup = true;
    z.pickups = {tagged_template("Medkit", "health", kDefaultLayer)};
    z.pickupPoints = {point({5.0f, 0.0f, 5.0f})};
    run_until(2.0);
    // Stops the test if no pickup exists, because the next line dereferences the one it finds.
    ASSERT_EQ(alive("Medkit(Clone)"), 1);
    EXPECT_EQ(find_with_tag("health")->transform().position(), glm::vec3(5.0f, 0.0f, 5.0f));
    run_until(16.9);
    EXPECT_EQ(alive("Medkit(Clone)"), 1);
    run_until(17.0);  // the second appears as the first goes
    EXPECT_EQ(alive("Medkit(Clone)"), 1);
    // The second pickup lasted from 17 to 32 seconds, and the one seen here is the third, made at
    // 32.
    run_until(33.0);
    EXPECT_EQ(alive("Medkit(Clone)"), 1);
}

TEST_F(ZombieSpawnerTest, MissingTemplatesAndPointsLogOnceEach) {
    GameObject& host = scene().create("Zombies");
    // Zombies and dogs are on by default, so only pickups need switching on for all three messages
    // to appear.
    host.add_component<ZombieSpawner>().spawnPickup = true;
    run_until(40.0);
    EXPECT_EQ(engine.log().count("no zombies spawned"), 1);
    EXPECT_EQ(engine.log().count("no dogs spawned"), 1);
    EXPECT_EQ(engine.log().count("no pick-ups spawned"), 1);
}

TEST_F(SpawnersTest, MenuSpawnerDropsAFigureEveryIntervalThatLivesFiveSeconds) {
    GameObject& host = scene().create("MenuSpawner");
    host.transform().set_position({1.0f, 20.0f, 3.0f});
    auto& spawner = host.add_component<MainMenuSpawner>();
    spawner.parachutePrefab = Prefab("Figure", [](GameObject&) {});
    // The interval is chosen at start, so it can be read only after a first frame.
    frames(1);
    const int interval = spawner.interval();
    EXPECT_GE(interval, 5);
    EXPECT_LE(interval, 9);
    run_until(2.0);
    ASSERT_EQ(alive("Figure(Clone)"), 1);
    EXPECT_EQ(find("Figure(Clone)")->transform().position(), glm::vec3(1.0f, 20.0f, 3.0f));
    run_until(6.9);
    EXPECT_EQ(alive("Figure(Clone)"), 1);
    run_until(7.1);
    // The first figure lives from 2 to 7 seconds. With an interval of 5 the second one appears at
    // 7 and is counted here; with 6 to 9 the scene is empty until the next drop.
    EXPECT_EQ(alive("Figure(Clone)"), interval == 5 ? 1 : 0);
    // The second drop: with an interval of 9 it comes at 11 seconds, long after the first figure
    // has gone.
    run_until(2.0 + interval);
    EXPECT_EQ(alive("Figure(Clone)"), 1);
}

TEST_F(SpawnersTest, MenuSpawnerIntervalsCoverFiveToNine) {
    std::set<int> seen;
    // If the five values are equally likely, the chance that 60 draws miss one of them is below 1
    // in 100,000. Comparing whole sets also fails on a value outside 5 to 9.
    for (int i = 0; i < 60; ++i) {
        auto& spawner = scene().create("MenuSpawner").add_component<MainMenuSpawner>();
        frames(1);
        seen.insert(spawner.interval());
        destroy(spawner.game_object());
    }
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9}));
}

TEST_F(SpawnersTest, NameTagPicksFromItsListShowsItAndReportsItOnDeath) {
    GameObject& bot = scene().create("Bot");
    auto& label = scene().create("Label", &bot).add_component<Text>();
    auto& tag = bot.add_component<PlayerName>();
    // Assigned before the first frame, since that is when the name is picked and written to the
    // label.
    tag.textName = label;
    frames(1);
    const std::vector<std::string> defaults{"Ben",       "John",      "Deadshot",
                                            "Silvester", "DarkLord!", "Blaze"};
    EXPECT_EQ(tag.names, defaults);
    EXPECT_NE(std::find(defaults.begin(), defaults.end(), tag.characterName), defaults.end());
    EXPECT_EQ(label.text, tag.characterName);
    tag.SendNotification();  // no director in this scene: only the log line
    EXPECT_TRUE(logged(tag.characterName));
}

TEST_F(SpawnersTest, NameTagWithAnEmptyListLogsAndKeepsNoName) {
    auto& tag = scene().create("Bot").add_component<PlayerName>();
    // Cleared before the first frame for the same reason: afterwards a name would already have
    // been picked from the default list.
    tag.names.clear();
    frames(1);
    EXPECT_TRUE(logged("names list"));
    EXPECT_EQ(tag.characterName, "");
}

}  // namespace
}  // namespace sp::test
