// A bot's death reported to the match: objective, spawning, drops, team points, streaks,
// headshots, the aim assist and the name tag.
#include "bots/bot_death.h"
#include "engine/physics/box_collider.h"
#include "kit/botlayer/bot_brain.h"
#include "kit/botlayer/character_damage.h"
#include "kit/botlayer/hit_zone.h"
#include "match/PlayerName.h"
#include "match/SpawnManager.h"
#include "match/match_fixture.h"

namespace sp::test {
namespace {

using botlayer::CharacterDamage;

// Builds a match with one-shot victims: start() loads it in a mode, bot() adds a victim and kill()
// ends it, after which the tests read the director's counters and count the clones in the scene.
class BotDeathTest : public MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        // The instance is static and would otherwise carry over from an earlier test. Tests that
        // need a spawn manager add one through spawner().
        SpawnManager::instance.reset();
        // Level index 1 with a target far away: no auto-fire suggestion (it freezes time on
        // level 0) and kills never end the match here.
        level_points = {3000, 3000};
        LevelSelection::currentLevel = 1;
    }
    GameManager& start(GameMode mode) {
        // The mode and the team flag are statics and must be set before load(), so that the match
        // starts up in the mode under test.
        LevelSelection::currentMode = mode;
        MainMenuManager::isTdm = mode == GameMode::TDM;
        return load([](GameManager& g) {
            // The templates build empty objects. Only their names matter, because the tests count
            // drops and effects as "Ammo(Clone)", "MinigunPickup(Clone)" and "Vfx(Clone)".
            g.ammos_pack = {Prefab("Ammo", [](GameObject&) {})};
            g.pickupsPrefabs = {Prefab("MinigunPickup", [](GameObject&) {})};
            g.vfxScreen = Prefab("Vfx", [](GameObject&) {});
        });
    }
    SpawnManager& spawner() {
        auto& s = scene().create("Spawner").add_component<SpawnManager>();
        // Both kinds of spawning are off, so the unit counts in these tests change through deaths
        // alone.
        s.spawnEnemy = s.spawnFriend = false;
        return s;
    }
    // A bot of `team` (-1: no brain at all) wired as `kind`.
    CharacterDamage& bot(BotKind kind, int team = 1, bool tagged = true) {
        // The brain, name tag and health are added before wire_bot, which gets the finished
        // object. In the tests here team 1 is the enemy and team 0 the player's side. The list of
        // names has a single entry, so the tag's pick is certain and the kill text can be compared
        // exactly.
        GameObject& go = scene().create("Victim");
        go.set_layer(kNpcsLayer);
        go.transform().set_position({1, 0, 2});
        if (team >= 0) go.add_component<botlayer::BotBrain>().team = team;
        if (tagged) go.add_component<PlayerName>().names = {"Blaze"};
        auto& health = go.add_component<CharacterDamage>();
        wire_bot(go, kind);
        frames(1);  // the name tag picks its name at start
        return health;
    }
    static void kill(CharacterDamage& h, bool from_player = true) {
        h.apply_damage(botlayer::Hit{.amount = 1000, .from_player = from_player});
    }
};

TEST_F(BotDeathTest, CampaignKillCountsTheObjectiveAndRequestsABot) {
    GameManager& g = start(GameMode::Campaign);
    run_seconds(5);  // the level's starting bots are out
    // Taken after the starting bots have appeared, so that any later increase comes from the kill.
    int spawned = g.spawnedEnemies;
    kill(bot(BotKind::Gunner, 1, false));
    EXPECT_EQ(g.levelBasedKills, 1);
    EXPECT_EQ(g.objectiveCount, 100);
    // The two waits sit on either side of the 7 s delay: at 6.8 s nothing may have appeared, and
    // at 7.2 s exactly one more bot must have.
    run_seconds(6.8);
    EXPECT_EQ(g.spawnedEnemies, spawned) << "not before 7 s";
    run_seconds(0.4);
    EXPECT_EQ(g.spawnedEnemies, spawned + 1);
    EXPECT_EQ(count_named("Vfx(Clone)"), 0) << "a gunner leaves no effect";
}

TEST_F(BotDeathTest, NameTaggedKillsDropOnEveryThirdAndShowTheKillShotOnTheSixth) {
    GameManager& g = start(GameMode::Campaign);
    for (int k = 1; k <= 6; ++k) {
        kill(bot(BotKind::NameTagged));
        frames(1);
        EXPECT_EQ(count_named("Vfx(Clone)"), k) << "effect per kill";
        // Integer division gives 0, 0, 1, 1, 1, 2 for kills 1 to 6. Only a few frames pass between
        // kills, so the first drop is still there when the second one falls.
        EXPECT_EQ(count_named("Ammo(Clone)"), k / 3) << "kill " << k;
        EXPECT_EQ(g.KillShotImage->active_self(), k == 6) << "kill " << k;
    }
    EXPECT_EQ(count_named("MinigunPickup(Clone)"), 0);
    EXPECT_NE(std::find(played.begin(), played.end(), "death"), played.end());
    run_seconds(8.1);
    EXPECT_EQ(count_named("Ammo(Clone)"), 0) << "drops vanish after 8 s";
}

TEST_F(BotDeathTest, MinigunDropsComeFromThePickupTemplates) {
    start(GameMode::MinigunFuryMode);
    // Three kills, because in this mode too the drop is expected on the third. It must be a
    // minigun pickup, with no ammo beside it.
    for (int k = 0; k < 3; ++k)
        kill(bot(BotKind::NameTagged));
    frames(1);
    EXPECT_EQ(count_named("MinigunPickup(Clone)"), 1);
    EXPECT_EQ(count_named("Ammo(Clone)"), 0);
}

TEST_F(BotDeathTest, NameTaggedDeathReleasesTheAimAssistFor1_5s) {
    start(GameMode::Campaign);
    AutoAiming& aim = *AutoAiming::ins;
    // The lock is set by hand, so the checks after the kill prove that the death cleared the flag
    // and the target.
    aim.locked = true;
    aim.target = Ref<GameObject>(scene().create("Locked"));
    kill(bot(BotKind::NameTagged));
    EXPECT_FALSE(aim.locked);
    EXPECT_FALSE(aim.isworking);
    EXPECT_FALSE(aim.target);
    // After 1.4 s the assist must still be off, and at 1.6 s on again, which brackets the 1.5 s
    // pause.
    run_seconds(1.4);
    EXPECT_FALSE(aim.isworking);
    run_seconds(0.2);
    EXPECT_TRUE(aim.isworking);
}

TEST_F(BotDeathTest, TdmEnemyKillScoresStreaksDropsAndNamesTheBot) {
    GameManager& g = start(GameMode::TDM);
    SpawnManager& s = spawner();
    // Read before the kill, so the check needs only the difference and not the starting size of
    // the team.
    int units = s.numberOfUnitsEnemy;
    kill(bot(BotKind::NameTagged, 1));
    frames(1);
    EXPECT_EQ(g.playerScore, 10);
    EXPECT_EQ(g.userPoints, 1);
    EXPECT_EQ(g.killStreak, 1);
    EXPECT_EQ(s.numberOfUnitsEnemy, units - 1);
    // Here the first kill already drops ammo, unlike the campaign, where it takes three.
    EXPECT_EQ(count_named("Ammo(Clone)"), 1);
    EXPECT_EQ(count_named("Vfx(Clone)"), 1);
    EXPECT_EQ(g.levelBasedKills, 0) << "no objective in team deathmatch";
    EXPECT_TRUE(g.killNameText->active_self());
    EXPECT_EQ(g.killTextName->text, "Your Team Killed : Blaze");
}

TEST_F(BotDeathTest, TdmGunnerKillStreaksOnlyWhenThePlayerFired) {
    GameManager& g = start(GameMode::TDM);
    // The returned reference is not needed: the component stays in the scene, where the match can
    // find it.
    spawner();
    // Team points and streaks are separate: this kill gives the team its 10 points though the
    // player did not fire, and the streak stays at 0. The next one, fired by the player, raises
    // both.
    kill(bot(BotKind::Gunner, 1, false), false);
    EXPECT_EQ(g.playerScore, 10);
    EXPECT_EQ(g.killStreak, 0) << "an ally's kill";
    kill(bot(BotKind::Gunner, 1, false), true);
    EXPECT_EQ(g.playerScore, 20);
    EXPECT_EQ(g.killStreak, 1);
}

TEST_F(BotDeathTest, TdmAllyKillScoresForTheEnemyTeam) {
    GameManager& g = start(GameMode::TDM);
    SpawnManager& s = spawner();
    int friends = s.numberOfUnitsFriend;
    int k = 0;
    for (BotKind kind : {BotKind::NameTagged, BotKind::Gunner}) {
        ++k;
        // Only the name-tagged bot gets a tag. The gunner dies second and has no name to show, so
        // the text checked at the end must still hold the first bot's name.
        kill(bot(kind, 0, kind == BotKind::NameTagged));
        frames(1);
        EXPECT_EQ(g.enemyScore, 10 * k);
        EXPECT_EQ(g.enemyPoints, k);
        EXPECT_EQ(s.numberOfUnitsFriend, friends - k);
    }
    EXPECT_EQ(g.playerScore, 0);
    EXPECT_EQ(g.killStreak, 0);
    EXPECT_EQ(count_named("Ammo(Clone)"), 0) << "allies drop nothing";
    EXPECT_EQ(g.killTextName->text, "Your Team Killed : Blaze");
}

TEST_F(BotDeathTest, HeadshotKillsReachTheDirectorUnlessAGrenadeIsActive) {
    GameManager& g = start(GameMode::Campaign);
    // Two head kills that differ only in the grenade flag. Both count towards the objective,
    // giving 2 kills, but only the one without a grenade counts as a headshot, giving 1.
    for (bool grenade : {false, true}) {
        g.grenadechal_gya = grenade;
        CharacterDamage& h = bot(BotKind::Gunner, 1, false);
        // The head is a child of the victim and has no health of its own. The damage message is
        // sent upwards from it to reach the CharacterDamage on the parent.
        GameObject& head = scene().create("Head", &h.game_object());
        head.set_tag("HitBox");
        head.set_layer(kNpcsLayer);
        head.add_component<BoxCollider>();
        head.add_component<botlayer::HitZone>().head = true;
        head.send_message_upwards("Damage", 500.0f);
    }
    EXPECT_EQ(GameManager::headshotLvlScore, 1);
    EXPECT_TRUE(g.headShotImage->active_self());
    EXPECT_EQ(g.levelBasedKills, 2);
}

}  // namespace
}  // namespace sp::test
