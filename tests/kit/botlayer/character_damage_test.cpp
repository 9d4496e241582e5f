// Health, hit zones, headshots and the death sequence.
#include "engine/physics/box_collider.h"
#include "kit/botlayer/botlayer_fixture.h"
#include "kit/botlayer/hit_zone.h"

namespace sp::test {
namespace {

using botlayer::BotBrain;
using botlayer::CharacterDamage;
using botlayer::DeathInfo;
using botlayer::Hit;
using botlayer::HitZone;

// The hooks write their results into these fields, which add up over all bots a test creates. A
// test that loops over cases has to reset the ones it compares.
class CharacterDamageTest : public BotLayerTest {
  protected:
    int deaths = 0;
    int headshots = 0;
    bool blast = false;
    DeathInfo last;

    // Call this once per bot: each call adds another death hook, and a second one would count the
    // same death twice.
    CharacterDamage& health_of(BotBrain& b) {
        auto& h = *b.get_component<CharacterDamage>();
        h.add_death_hook([this](CharacterDamage&, const DeathInfo& info) {
            ++deaths;
            last = info;
        });
        h.on_headshot_kill = [this] { ++headshots; };
        // Reads the flag at the moment the health code asks, so a test can change `blast` after
        // the bot is wired.
        h.blast_active = [this] { return blast; };
        return h;
    }
    HitZone& zone(BotBrain& b, const char* name, float multiplier, bool head) {
        // The zone is a child of the bot, which is how a message sent upwards from it reaches the
        // bot's health.
        GameObject& go = scene().create(name, &b.game_object());
        go.set_tag("HitBox");
        go.set_layer(kNpcsLayer);
        go.transform().set_local_position({0, head ? 1.7f : 1.0f, 0});
        go.add_component<BoxCollider>().set_size(glm::vec3(0.3f));
        auto& z = go.add_component<HitZone>();
        z.multiplier = multiplier;
        z.head = head;
        return z;
    }
};

TEST_F(CharacterDamageTest, DamageMessageLowersHealthAsThePlayersHit) {
    BotBrain& b = bot({0, 0, 0}, 1);
    CharacterDamage& h = health_of(b);
    // The message marks the hit as the player's, while a direct `Hit` that does not say so is not.
    // Health starts at 100, so 30 leaves 70 and the next 5 leave 65.
    b.game_object().send_message("Damage", 30.0f);
    EXPECT_FLOAT_EQ(h.hit_points, 70.0f);
    EXPECT_TRUE(h.last_hit_from_player());
    h.apply_damage(Hit{.amount = 5});
    EXPECT_FLOAT_EQ(h.hit_points, 65.0f);
    EXPECT_FALSE(h.last_hit_from_player());
    // Subtracting NaN would make the health NaN, after which no comparison with zero is true and
    // the bot could not die. The hit is dropped and logged instead.
    h.apply_damage(Hit{.amount = NAN});
    EXPECT_FLOAT_EQ(h.hit_points, 65.0f);
    EXPECT_TRUE(logged("non-finite"));
}

TEST_F(CharacterDamageTest, HitZonesForwardWithTheirMultiplierOnce) {
    struct Case {
        float multiplier;
        bool upwards_message;  // the player's guns send "Damage" upwards from the hit volume
        float expected;
    };
    // Each expected value is 100 less 10 times the multiplier. If the bot's health also took the
    // upward message itself, the third case would lose 20 and then 10 more and end at 70, not 80.
    for (Case c :
         {Case{1, false, 90}, Case{2, false, 80}, Case{2, true, 80}, Case{0.5f, true, 95}}) {
        BotBrain& b = bot({0, 0, 0}, 1);
        CharacterDamage& h = health_of(b);
        HitZone& z = zone(b, "Zone", c.multiplier, false);
        if (c.upwards_message)
            z.game_object().send_message_upwards("Damage", 10.0f);
        else
            z.apply_damage(Hit{.amount = 10});
        EXPECT_FLOAT_EQ(h.hit_points, c.expected) << "multiplier " << c.multiplier;
        scene().destroy_immediate(b.game_object());
    }
}

TEST_F(CharacterDamageTest, HeadZoneKillIsAHeadshotUnlessABlastIsActive) {
    // The same three hits run without and with a blast, so the flag is the only difference between
    // the rounds.
    for (bool blast_up : {false, true}) {
        blast = blast_up;
        headshots = 0;
        BotBrain& b = bot({0, 0, 0}, 1);
        health_of(b);
        HitZone& head = zone(b, "Head", 3, true);
        HitZone& body = zone(b, "Body", 1, false);
        head.apply_damage(Hit{.amount = 10});  // not a kill
        EXPECT_EQ(headshots, 0);
        // The first head hit took 10 times 3 and left 70; this one leaves 10. An earlier head hit
        // followed by a body hit shows that the zone of the killing hit decides, not any hit
        // before it.
        body.apply_damage(Hit{.amount = 60});
        head.game_object().send_message_upwards("Damage", 5.0f);  // 15: the killing hit
        EXPECT_EQ(headshots, blast_up ? 0 : 1) << "blast " << blast_up;
        EXPECT_EQ(last.headshot, !blast_up);
        EXPECT_TRUE(last.from_player);
        scene().destroy_immediate(b.game_object());
    }
}

TEST_F(CharacterDamageTest, BodyZoneKillIsNoHeadshot) {
    BotBrain& b = bot({0, 0, 0}, 1);
    health_of(b);
    zone(b, "Head", 3, true);
    zone(b, "Body", 1, false).apply_damage(Hit{.amount = 200});
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(headshots, 0);
    EXPECT_FALSE(last.headshot);
}

TEST_F(CharacterDamageTest, DeathRunsHooksOnceThenTheBodyFallsAndIsRemoved) {
    floor();
    BotBrain& b = bot({0, 0.05f, 0}, 1);
    CharacterDamage& h = health_of(b);
    frames(2);
    // The reference turns empty when the object is destroyed, so it can be tested after `b` and
    // `h` are no longer valid.
    Ref<GameObject> body(b.game_object());
    h.apply_damage(Hit{.amount = 60, .point = {0, 0, -5}, .direction = {0, 0, 1}});
    EXPECT_EQ(deaths, 0);
    h.apply_damage(Hit{.amount = 60, .point = {0, 0, -5}, .direction = {0, 0, 1}});
    // The two hits before make 120 against 100 health, so the bot is already dead. Neither this
    // hit nor the message may run the hooks again; the message would also turn `last.from_player`
    // true.
    h.apply_damage(Hit{.amount = 60});
    b.game_object().send_message("Damage", 10.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(h.dead());
    EXPECT_FALSE(last.from_player);
    EXPECT_FALSE(b.enabled()) << "the brain stops";
    EXPECT_FALSE(b.get_component<CharacterController>()->enabled());
    seconds(1.2f);
    // The up vector has y 1 when standing and near 0 when lying. Its z near 1 means the head
    // points along +z, the direction of the shot.
    EXPECT_LT(std::abs(body->transform().up().y), 0.2f) << "lying down after about 1 s";
    EXPECT_GT(body->transform().up().z, 0.9f) << "falls away from the shot";
    // This reaches 3.7 s after death, with the body still present; one more second reaches 4.7 s,
    // by when it must be gone.
    seconds(2.5f);
    EXPECT_TRUE(body) << "still there before the removal delay";
    seconds(1.0f);
    EXPECT_FALSE(body);
}

}  // namespace
}  // namespace sp::test
