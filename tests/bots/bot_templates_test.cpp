// The bot templates in a small arena: soldiers find and shoot the player through their gun,
// melee bots bite, paratroopers land and come alive.
#include <gtest/gtest.h>

#include "bots/NPCAttack.h"
#include "engine/engine_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "kit/botlayer/bot_brain.h"
#include "kit/botlayer/damage_receivers.h"
#include "match/PlayerName.h"
#include "player/Parachute.h"
#include "scenes/templates/bot_templates.h"

namespace sp::test {
namespace {

// Keeps a running count but only the kind of the latest hit. `melee` starts out false, so a check
// for a gun hit proves something only together with a check that `hits` is above zero.
class PlayerHits : public botlayer::PlayerDamageReceiver {
  public:
    int hits = 0;
    bool melee = false;
    void receive_damage(float, GameObject*, bool is_melee) override {
        ++hits;
        melee = is_melee;
    }
};

class BotTemplatesTest : public EngineTest {
  protected:
    PlayerHits* player_hits = nullptr;

    void SetUp() override {
        GameObject& floor = scene().create("Floor");
        floor.set_tag("Ground");
        // The floor box is 1 high, so a centre at y = -0.5 puts its top face at y = 0, the height
        // where the player and the walking bots are placed.
        floor.transform().set_position({0.0f, -0.5f, 0.0f});
        floor.add_component<BoxCollider>().set_size({40.0f, 1.0f, 40.0f});
        GameObject& player = scene().create("Player");
        player.set_tag("Player");
        player.set_layer(kPlayerLayer);
        auto& body = player.add_component<BoxCollider>();
        body.set_size({0.8f, 1.8f, 0.8f});
        body.set_center({0.0f, 0.9f, 0.0f});
        player_hits = &player.add_component<PlayerHits>();
    }
};

TEST_F(BotTemplatesTest, EnemySoldierFindsAndShootsThePlayer) {
    GameObject& bot = scene().instantiate(enemy_soldier_templates().front(), {0.0f, 0.0f, 8.0f});
    EXPECT_EQ(bot.tag(), "Enemy");
    EXPECT_EQ(bot.layer(), kNpcsLayer);
    ASSERT_NE(bot.get_component<PlayerName>(), nullptr);
    auto* gun = bot.get_component<NPCAttack>();
    ASSERT_NE(gun, nullptr);
    engine.run_for(4.0);
    // A reload only moves cartridges from `ammo` to `bulletsLeft` and leaves their sum unchanged,
    // so a smaller sum can come only from shots, whether or not a reload fell within the four
    // seconds.
    EXPECT_LT(gun->ammo + gun->bulletsLeft, 10000 + gun->bulletsPerClip);  // it fired
    EXPECT_GT(player_hits->hits, 0);
    EXPECT_FALSE(player_hits->melee);
}

TEST_F(BotTemplatesTest, EveryTemplateBuildsAndRunsWithoutComplaint) {
    std::vector<Prefab> all = enemy_soldier_templates();
    for (const Prefab& p : ally_soldier_templates())
        all.push_back(p);
    for (const Prefab& p : zombie_templates())
        all.push_back(p);
    all.push_back(zombie_dog_template());
    all.push_back(menu_parachute_figure_template());
    float x = -15.0f;
    for (const Prefab& p : all) {
        scene().instantiate(p, {x, 0.0f, 15.0f});
        x += 3.0f;
    }
    // Drops what was logged while the bots were created, so the loop below reports only lines
    // written during the two seconds of running.
    engine.log().clear();
    engine.run_for(2.0);
    for (const std::string& line : engine.log().lines())
        ADD_FAILURE() << line;
}

TEST_F(BotTemplatesTest, ZombieDogBitesAtCloseRange) {
    GameObject& dog = scene().instantiate(zombie_dog_template(), {0.0f, 0.0f, 6.0f});
    EXPECT_EQ(dog.tag(), "Flesh");
    engine.run_for(6.0);
    EXPECT_GT(player_hits->hits, 0);
    EXPECT_TRUE(player_hits->melee);
}

TEST_F(BotTemplatesTest, ParatrooperLandsAndComesAlive) {
    const BotLook look{"Trooper", {0.4f, 0.4f, 0.3f, 1}, {0.8f, 0.7f, 0.6f, 1}};
    GameObject& rig = scene().instantiate(paratrooper_template(look, 1), {5.0f, 3.0f, 5.0f});
    ASSERT_GT(rig.transform().child_count(), 0);
    GameObject& soldier = rig.transform().child(0)->game_object();
    auto* brain = soldier.get_component<botlayer::BotBrain>();
    ASSERT_NE(brain, nullptr);
    // These handles can still be tested after their object is gone, which a plain reference
    // cannot. They have to be taken now, while both objects exist.
    Ref<GameObject> rig_ref(rig), soldier_ref(soldier);
    frames(1);
    EXPECT_FALSE(brain->enabled());
    // By now the soldier must have left the rig, with brain and gun switched on. The rig goes away
    // within the next half second, and the soldier has to outlive it.
    engine.run_for(2.6);
    EXPECT_TRUE(brain->enabled());
    EXPECT_TRUE(soldier.get_component<NPCAttack>()->enabled());
    EXPECT_EQ(soldier.transform().parent(), nullptr);
    engine.run_for(0.5);
    EXPECT_FALSE(rig_ref);
    EXPECT_TRUE(soldier_ref);
}

}  // namespace
}  // namespace sp::test
