// Team deathmatch bots are lent out again after their body is removed: a bot in its second life
// must start exactly like a new one, and nothing of its first life may reach it.
#include <gtest/gtest.h>

#include "bots/NPCAttack.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "kit/botlayer/bot_brain.h"
#include "kit/botlayer/character_damage.h"
#include "match/PlayerName.h"
#include "match/SpawnManager.h"
#include "player/Parachute.h"
#include "scenes/scene_fixture.h"
#include "store/keys.h"

namespace sp::test {
namespace {

using botlayer::BotBrain;
using botlayer::CharacterDamage;

// Searches the object and its whole subtree without asking whether anything is active, so a timed
// call left on a hidden body is found too. It stops at the first one.
bool anything_pending(GameObject& object) {
    for (const auto& c : object.components())
        if (c->is_invoking()) return true;
    for (Transform* child : object.transform().children())
        if (anything_pending(child->game_object())) return true;
    return false;
}

// Sets up a match in which the pool's next copy is predictable, so a test can follow one body
// through two lives and compare the second with a fresh start.
class BotReuse : public GameplaySceneTest {
  protected:
    // One bot of one team and one look, so that the copy given back is the one taken next.
    SpawnManager& start_one_bot(bool enemy) {
        MainMenuManager::enemyBots = 1;
        MainMenuManager::friendlyBots = 1;
        // ASSERT cannot be used in a function that returns a value, so a failed start is recorded
        // with EXPECT.
        EXPECT_TRUE(start("TDM", GameMode::TDM, 1, 0)) << engine.scenes().last_error();
        SpawnManager& spawner = *SpawnManager::instance;
        // With several enemy looks the next bot could come from another look's pool. The list is
        // cut here, before the first frame builds the pools.
        spawner.AIPrefabEnemy.resize(1);
        spawner.spawnEnemy = enemy;
        spawner.spawnFriend = !enemy;
        return spawner;
    }
    // Usable only once the spawner has run its first frame, because the pools do not exist before
    // that.
    const PrefabPool& pool(bool enemy) {
        SpawnManager& s = *SpawnManager::instance;
        const PrefabPool* p = s.PoolOf(enemy ? s.AIPrefabEnemy.front() : s.AIPrefabFriend);
        EXPECT_NE(p, nullptr) << "the pools are built at start";
        return *p;
    }
    // Runs until the team's pool has a copy out; returns the copy shown.
    GameObject* run_until_lent(bool enemy, double seconds) {
        frames(1);  // the spawner's start builds the pools
        // The wait is counted in frames, 60 to a second, so 3.0 seconds allows up to 180. It ends
        // on the frame of the lending, before the bot has had time to move on.
        for (int i = 0; i < static_cast<int>(seconds * 60) && pool(enemy).lent() == 0; ++i)
            frames(1);
        // The pool owns its idle copies as well, so the active flag tells the one that is out. If
        // the time runs out with nothing lent, the result is null.
        for (const auto& object : scene().objects())
            if (pool(enemy).owns(*object) && object->active_self()) return object.get();
        return nullptr;
    }
    // A fresh bot has 100 hit points, so a single hit of 1000 kills whatever damage came before.
    static void kill(CharacterDamage& health) {
        health.apply_damage(botlayer::Hit{.amount = 1000.0f, .from_player = true});
    }
};

TEST_F(BotReuse, AParatrooperInItsSecondLifeStartsLikeANewOne) {
    start_one_bot(true);
    GameObject* rig = run_until_lent(true, 3.0);
    ASSERT_NE(rig, nullptr);
    auto* chute = rig->get_component<Parachute>();
    ASSERT_NE(chute, nullptr);
    // During the drop the soldier hangs under the rig as its first child. The references taken
    // here stay good through both lives because the copy is hidden and reused, not destroyed.
    GameObject& soldier = rig->transform().children().front()->game_object();
    auto& health = *soldier.get_component<CharacterDamage>();
    auto& brain = *soldier.get_component<BotBrain>();
    auto& gun = *soldier.get_component<NPCAttack>();
    auto& voice = *soldier.get_component<AudioSource>();
    auto& animator = *soldier.get_component<Animator>();
    const int start_ammo = gun.ammo;

    engine.run_for(3.5);  // released, the rig hidden
    ASSERT_EQ(soldier.transform().parent(), nullptr);
    EXPECT_TRUE(brain.enabled());
    // A life leaves its marks: hurt, reloading, a trigger set, the voice turned down.
    health.apply_damage(botlayer::Hit{.amount = 30.0f});
    gun.bulletsLeft = 1;
    gun.ammo = 7;
    animator.set_trigger("Reload");
    voice.set_volume(0.2f);
    // Any live object will do as a leftover target, so the bot's own body is used.
    brain.target = Ref<GameObject>(soldier);
    // The saved count is compared by its growth, so its value at the start does not matter.
    const int kills = engine.prefs().get_int(keys::EnemyBotsKilled);
    kill(health);
    EXPECT_EQ(engine.prefs().get_int(keys::EnemyBotsKilled), kills + 1);

    // No new bot while the body lies, so the next one is this copy again.
    SpawnManager::instance->spawnEnemy = false;
    engine.run_for(health.remove_delay + 0.1);
    EXPECT_FALSE(soldier.active_in_hierarchy()) << "the body is hidden, not left lying";
    EXPECT_EQ(soldier.transform().parent(), &rig->transform()) << "back under its rig";
    EXPECT_EQ(pool(true).lent(), 0);
    // The soldier is back under its rig by now, so one search from the rig covers both.
    EXPECT_FALSE(anything_pending(*rig)) << "no timed call of the first life is left";

    SpawnManager::instance->spawnEnemy = true;
    GameObject* again = run_until_lent(true, 5.0);
    ASSERT_EQ(again, rig) << "the copy given back is lent out again";
    // The second lending must not have added a copy: the pool still holds one bot plus the
    // allowance for bodies lying about.
    EXPECT_EQ(pool(true).size(), 1 + kBodiesLying);
    EXPECT_EQ(soldier.transform().sibling_index(), 0);
    EXPECT_EQ(soldier.transform().local_position(), glm::vec3(0.0f));
    EXPECT_EQ(soldier.transform().rotation(), rig->transform().rotation()) << "upright again";
    EXPECT_FALSE(health.dead());
    EXPECT_EQ(health.hit_points, 100.0f);
    EXPECT_FALSE(health.is_invoking());
    // The first life ended with the brain switched on, so the new drop has to switch it off again.
    EXPECT_FALSE(brain.enabled()) << "nothing moves until the release";
    EXPECT_FALSE(soldier.get_component<CharacterController>()->enabled());
    EXPECT_FALSE(gun.enabled());
    EXPECT_FALSE(brain.target);
    EXPECT_EQ(brain.state(), botlayer::BotState::Patrol);
    EXPECT_TRUE(brain.path().empty());
    EXPECT_EQ(brain.last_seen_position, rig->transform().position());
    // The first life left one bullet in the clip and 7 in reserve; both must be back at their
    // starting values.
    EXPECT_EQ(gun.bulletsLeft, gun.bulletsPerClip);
    EXPECT_EQ(gun.ammo, start_ammo);
    EXPECT_FALSE(gun.reloading);
    // The trigger set in the first life was never used up by the test, and would start a reload in
    // the new one if it stayed set.
    EXPECT_FALSE(animator.get_bool("Reload"));
    EXPECT_EQ(voice.volume(), 1.0f);
    EXPECT_FALSE(voice.is_playing());
    EXPECT_FALSE(soldier.transform().find("Pelvis")->game_object().active_self());
    EXPECT_TRUE(chute->parachute->active_self());
    EXPECT_FALSE(chute->isDisabled);
    EXPECT_TRUE(chute->collider->enabled());
    EXPECT_TRUE(rig->get_component<Rigidbody>()->enabled());
    // Unlike the leftovers checked above, these two calls must be pending: none survived the first
    // life, so each drop has to arm its own.
    EXPECT_TRUE(chute->is_invoking("DisableParachute"));
    EXPECT_TRUE(chute->is_invoking("DestroyParent"));
    const std::string name = soldier.get_component<PlayerName>()->characterName;
    EXPECT_FALSE(name.empty());

    engine.run_for(3.5);  // the second drop ends like the first
    EXPECT_EQ(soldier.transform().parent(), nullptr);
    EXPECT_TRUE(soldier.active_in_hierarchy());
    EXPECT_FALSE(rig->active_self());
    EXPECT_TRUE(brain.enabled());
    // A dot product above 0.99 allows a tilt of about 8 degrees.
    EXPECT_GT(glm::dot(soldier.transform().up(), glm::vec3(0, 1, 0)), 0.99f) << "standing";
    EXPECT_FALSE(gun.reloading) << "the first life's reload does not end in this one";
    kill(health);
    // A death report hooked up again with each life would count this death twice and give kills +
    // 3.
    EXPECT_EQ(engine.prefs().get_int(keys::EnemyBotsKilled), kills + 2) << "one report a death";
}

TEST_F(BotReuse, AnAllyInItsSecondLifeStandsAtItsNewPointReadyToFight) {
    start_one_bot(false);
    // An ally comes without a parachute rig: the pooled copy is the soldier itself, so its
    // components are read straight from it.
    GameObject* ally = run_until_lent(false, 3.0);
    ASSERT_NE(ally, nullptr);
    auto& health = *ally->get_component<CharacterDamage>();
    auto& brain = *ally->get_component<BotBrain>();
    engine.run_for(1.0);
    kill(health);
    SpawnManager::instance->spawnFriend = false;
    engine.run_for(health.fall_time + 0.1);
    // Below 0.1 the body has tipped more than 84 degrees from upright.
    EXPECT_LT(glm::dot(ally->transform().up(), glm::vec3(0, 1, 0)), 0.1f) << "lying";
    // Together with the wait above this comes to remove_delay + 0.1. With a fall of 1 second and a
    // delay of 5, that is 1.1 + 4 = 5.1.
    engine.run_for(health.remove_delay - health.fall_time);
    EXPECT_FALSE(ally->active_self());
    EXPECT_EQ(pool(false).lent(), 0);

    SpawnManager::instance->spawnFriend = true;
    GameObject* again = run_until_lent(false, 5.0);
    ASSERT_EQ(again, ally);
    bool on_a_point = false;
    // Exact equality is fair here because the bot was found on the frame it was lent. Empty
    // entries in the list are passed over.
    for (const auto& p : SpawnManager::instance->spawnPositionsFriend)
        on_a_point |= p && p->transform().position() == ally->transform().position();
    EXPECT_TRUE(on_a_point);
    EXPECT_EQ(ally->transform().rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(health.dead());
    EXPECT_TRUE(brain.enabled());
    auto& mover = *ally->get_component<CharacterController>();
    EXPECT_TRUE(mover.enabled());
    EXPECT_FALSE(mover.is_grounded()) << "the first life's ground is not this life's";
    EXPECT_EQ(mover.velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(brain.target);
    // The wait outlasts a full removal delay, so a timer carried over from the first life would
    // have run out within it.
    engine.run_for(health.remove_delay + 1.0);
    EXPECT_TRUE(ally->active_self()) << "the first life's removal does not hide the second";
}

}  // namespace
}  // namespace sp::test
