// Hit points, pain, healing, pick-ups, death and the team deathmatch respawn.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "player/player_fixture.h"

namespace sp::test {
namespace {

using HealthTest = PlayerTest;

// The hit points are written as given, and dies says whether the director's loosed flag should
// follow.
struct DeathCase {
    float hitpoints;
    bool dies;
};

// Every DeathCase runs as a separate test on a fresh fixture object, so the rows don't depend on
// each other's order.
class DeathTest : public PlayerTest, public testing::WithParamInterface<DeathCase> {};

TEST_P(DeathTest, DeathStartsAtExactlyZeroHitPoints) {
    build();
    // Written straight into the field, not through Damage, so the frames that follow must notice
    // the death without any hit.
    player->hitpoints = GetParam().hitpoints;
    frames(2);
    // Half a hit point is still alive, although the display would round 0.05 to "0".
    EXPECT_EQ(director->loosed, GetParam().dies);
    // Outside team deathmatch the player stays dead: no refill.
    EXPECT_FLOAT_EQ(player->hitpoints, GetParam().hitpoints);
}

INSTANTIATE_TEST_SUITE_P(HitPoints, DeathTest,
                         testing::Values(DeathCase{0.5f, false}, DeathCase{0.0f, true},
                                         DeathCase{-25.0f, true}));

TEST_F(HealthTest, PainSoundNeedsHitPointsAtOrAboveZeroButEveryHitFlashes) {
    // hitpoints is the value before the hit. The first row drops from 0 to -10 and still expects a
    // sound, so the check has to see the value from before the subtraction. The last row shows
    // that a hit of zero damage counts as a hit too.
    struct Case {
        float hitpoints;
        float damage;
        int sounds;
    } cases[] = {{0.0f, 10.0f, 1}, {-0.1f, 10.0f, 0}, {500.0f, 0.0f, 1}};
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitpoints);
        played.clear();
        player->hitpoints = c.hitpoints;
        player->Damage(c.damage);
        frames(1);
        int hurt = 0;
        // Searching from position 0 can match only at the start of the name, so this counts clips
        // whose names begin with "hurt" and skips anything else recorded in that frame.
        for (const std::string& clip : played)
            hurt += clip.rfind("hurt", 0) == 0 ? 1 : 0;
        EXPECT_EQ(hurt, c.sounds);
        EXPECT_TRUE(player->painflashtexture->game_object().active_self());
        // The first two rows end at -10 and -10.1, so the hit points are lifted before the flash
        // is waited out.
        player->hitpoints = 1000;
        frames(20);  // the flash ends after 0.2 s
        EXPECT_FALSE(player->painflashtexture->game_object().active_self());
        EXPECT_FALSE(player->paintrue);
    }
}

TEST_F(HealthTest, ThePainSoundNeverRepeatsTwiceRunning) {
    build();
    played.clear();
    // No frame runs between the hits, so Damage has to start each sound itself. Thirty hits of 1
    // take the player from 1000 to 970, far from death.
    for (int i = 0; i < 30; ++i)
        player->Damage(1.0f);
    ASSERT_EQ(played.size(), 30u);
    for (size_t i = 1; i < played.size(); ++i)
        EXPECT_NE(played[i], played[i - 1]) << "hit " << i;
    // The clip played last is expected in slot 0, so hurtsounds changes its order as hits land and
    // an index into it doesn't stay with one clip.
    EXPECT_EQ(player->hurtsounds[0].name(), played.back());
    const float pitch = player->myAudioSource2->pitch();
    EXPECT_GE(pitch, 0.9f);
    EXPECT_LE(pitch, 1.0f);
}

TEST_F(HealthTest, DamageMessageCarriesTheAmount) {
    build();
    player->game_object().send_message("Damage", 25.0f);
    EXPECT_FLOAT_EQ(player->hitpoints, 975.0f);
    // The same message with an int argument must still reach the float parameter: 975 - 5 = 970.
    player->game_object().send_message("Damage", 5);
    EXPECT_FLOAT_EQ(player->hitpoints, 970.0f);
}

TEST_F(HealthTest, MedkitButtonShowsBelowSixHundredWithAMedkitOwned) {
    // The limit is strict, so 600 itself hides the button. The first row shows it and the second
    // expects it gone, which means Damage must hide the button as well as show it.
    struct Case {
        float hitpoints_after;
        int medkits;
        bool shown;
    } cases[] = {{599.9f, 1, true}, {600.0f, 1, false}, {599.9f, 0, false}, {10.0f, 3, true}};
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hitpoints_after << " hp, " << c.medkits);
        // The count has to be saved before the hit, because no frame runs between Damage and the
        // check.
        engine.prefs().set_int(keys::MedKitCount, c.medkits);
        // The 50 added here is taken off again by the hit: 649.9 - 50 lands on 599.9.
        player->hitpoints = c.hitpoints_after + 50.0f;
        player->Damage(50.0f);
        EXPECT_EQ(shown(director->healthbtn), c.shown);
    }
}

TEST_F(HealthTest, HealthupRefillsOnlyBelowThreeHundred) {
    // 300 itself is refused. The -40 row is filled like any other low value, so healthup does not
    // turn away a player below zero.
    struct Case {
        float hitpoints, expected;
        bool message;
    } cases[] = {{299.9f, 1000.0f, true}, {300.0f, 300.0f, false}, {-40.0f, 1000.0f, true}};
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitpoints);
        // A message left showing by the first row would make the 300 row fail, so it is hidden by
        // hand each time.
        director->picked_ammo_text->game_object().set_active(false);
        player->hitpoints = c.hitpoints;
        player->healthup();
        EXPECT_FLOAT_EQ(player->hitpoints, c.expected);
        EXPECT_EQ(director->picked_ammo_text->game_object().active_self(), c.message);
        if (c.message) {
            // No frame has run since healthup, so it must write the text itself: 1000 / 10 gives
            // "100".
            EXPECT_EQ(player->healthtext->text, "100");
            EXPECT_EQ(director->picked_ammo_text->text, "Health Filled");
        }
    }
}

TEST_F(HealthTest, DisplayShowsATenthRoundedHalfToEven) {
    // Ties go to the even number: 995 is 99.5 and becomes 100, while 985 is 98.5 and becomes 98.
    // The bar follows the rounded figure, so 985 fills 0.98 and not 0.985, and 4 leaves it empty.
    // 1005 gives 100.5, which rounds down to 100 and a full bar.
    struct Case {
        float hitpoints;
        const char* text;
        float fill;
    } cases[] = {{994, "99", 0.99f}, {995, "100", 1.0f}, {1005, "100", 1.0f},
                 {985, "98", 0.98f}, {750, "75", 0.75f}, {4, "0", 0.0f}};
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitpoints);
        player->hitpoints = c.hitpoints;
        frames(1);
        EXPECT_EQ(player->healthtext->text, c.text);
        EXPECT_FLOAT_EQ(director->healthSlider->fill_amount(), c.fill);
    }
}

// Tests call land() before dropping anything, since the pick-up is placed from the player's
// position at that moment.
class PickupTest : public PlayerTest {
  protected:
    // A trigger pick-up dropped onto the standing player; the next fixed steps collect it.
    GameObject& drop_pickup(const char* tag) {
        GameObject& pickup = scene().create("Pickup");
        pickup.set_tag(tag);
        // One unit up is the middle of the standing player's two units of height.
        pickup.transform().set_position(player->transform().position() + glm::vec3(0, 1, 0));
        auto& box = pickup.add_component<BoxCollider>();
        box.set_trigger(true);
        frames(3);
        // The reference is still good after collection, because a used pick-up is switched off and
        // callers read its active flag.
        return pickup;
    }
};

TEST_F(PickupTest, HealthPickupHealsBelowFiveHundredAndOneAndIsAlwaysUsedUp) {
    // Healing sets 750 and does not add to what is there, so 20 and 500.9 end alike. At 501 the
    // pick-up is still used up with its sound, but hit points stay and no message shows.
    struct Case {
        float hitpoints, expected;
        bool message;
    } cases[] = {{500.9f, 750.0f, true}, {501.0f, 501.0f, false}, {20.0f, 750.0f, true}};
    build();
    ASSERT_TRUE(land());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitpoints);
        director->picked_ammo_text->game_object().set_active(false);
        played.clear();
        player->hitpoints = c.hitpoints;
        GameObject& pickup = drop_pickup("health");
        EXPECT_FLOAT_EQ(player->hitpoints, c.expected);
        EXPECT_FALSE(pickup.active_self());
        EXPECT_EQ(count_played("pickup"), 1);
        EXPECT_EQ(director->picked_ammo_text->game_object().active_self(), c.message);
    }
}

TEST_F(PickupTest, GrenadeAndAmmoPickupsAddAGrenade) {
    build();
    ASSERT_TRUE(land());
    const int start = engine.prefs().get_int(keys::GrenadeCount);  // the director's two
    GameObject& grenade = drop_pickup("grenade");
    EXPECT_FALSE(grenade.active_self());
    EXPECT_EQ(engine.prefs().get_int(keys::GrenadeCount), start + 1);
    EXPECT_EQ(director->grenadeTextCount->text, std::to_string(start));  // read before the add
    EXPECT_EQ(director->picked_ammo_text->text, "You Got Grenade");
    EXPECT_TRUE(shown(director->grnadebutton));

    GameObject& ammo = drop_pickup("ammo");
    EXPECT_FALSE(ammo.active_self());
    EXPECT_EQ(engine.prefs().get_int(keys::GrenadeCount), start + 2);
    EXPECT_EQ(director->picked_ammo_text->text, "You Got Ammo");
    EXPECT_EQ(count_played("pickup"), 2);

    director->pickupsound = nullptr;  // optional: no sound, the rest as before
    // This one stays active on the player while the next ammo arrives, so the final start + 3 also
    // shows that it adds nothing.
    GameObject& untagged = drop_pickup("Untagged");
    EXPECT_TRUE(untagged.active_self());
    drop_pickup("ammo");
    EXPECT_EQ(engine.prefs().get_int(keys::GrenadeCount), start + 3);
}

// The respawn runs in two stages of about one second: play goes on during the first, then time
// stands still during the second. The second wait has to count real time, as scaled time does not
// advance at scale 0.
TEST_F(HealthTest, TeamDeathmatchDeathRefillsAndRespawnsInRealTime) {
    build();
    ASSERT_TRUE(land());
    director->isTdm = true;
    GameObject& point = scene().create("SpawnPoint");
    point.transform().set_position_and_rotation({30.0f, 0.0f, 40.0f},
                                                euler_to_quat({0.0f, 90.0f, 0.0f}));
    // With a single point, index 0 is the only one that can be chosen.
    director->spawnPoints = {point};
    director->killStreak = 3;
    player->hitpoints = 0;
    frames(1);
    // The refill comes in the same frame as the death, so the next frame finds a living player and
    // the score is not added again.
    EXPECT_FLOAT_EQ(player->hitpoints, 1000.0f);
    EXPECT_EQ(director->killStreak, 0);
    EXPECT_EQ(director->enemyScore, 10);
    EXPECT_FALSE(shown(director->playercamera));
    EXPECT_TRUE(shown(director->respawnImage));
    EXPECT_TRUE(shown(director->playerbody));
    EXPECT_FLOAT_EQ(director->playerHealth, 100.0f);

    engine.run_for(0.5);
    player->Damage(300.0f);  // hits in the first second still count
    EXPECT_FLOAT_EQ(player->hitpoints, 700.0f);
    EXPECT_FLOAT_EQ(engine.time().time_scale(), 1.0f);

    // Now about 1.25 s after the death, inside the frozen stage; the next wait ends near 2.25 s,
    // past it.
    engine.run_for(0.75);
    EXPECT_FLOAT_EQ(engine.time().time_scale(), 0.0f);  // frozen for the second second
    EXPECT_FALSE(shown(director->playercamera));

    engine.run_for(1.0);
    EXPECT_FLOAT_EQ(engine.time().time_scale(), 1.0f);
    EXPECT_TRUE(shown(director->playercamera));
    EXPECT_FALSE(shown(director->respawnImage));
    EXPECT_FALSE(shown(director->playerbody));
    EXPECT_EQ(player->spawnpoint, 0);
    const glm::vec3 at = player->transform().position();
    EXPECT_NEAR(at.x, 30.0f, 0.01f);
    EXPECT_NEAR(at.z, 40.0f, 0.01f);
    // Still 1000 - 300, so moving to the spawn point must not refill a second time.
    EXPECT_FLOAT_EQ(player->hitpoints, 700.0f);
    EXPECT_EQ(director->enemyScore, 10);  // died once
}

TEST_F(HealthTest, HitArrowTurnsByTheWayTheAttackerFacesUnderTheCanvas) {
    build();
    GameObject& canvas = scene().create("MainCanvas");
    canvas.transform().set_position({640.0f, 360.0f, 0.0f});
    player->MainCanvas = canvas;
    player->DamageIndicator = Prefab("DamageIndicator", [](GameObject&) {});
    GameObject& attacker = scene().create("Bot");
    attacker.transform().set_position({0.0f, 0.0f, -20.0f});       // behind the player...
    // Position and facing disagree on purpose here: the arrow is expected to follow the facing,
    // not the place the attacker stands.
    attacker.transform().set_rotation(euler_to_quat({0, 90, 0}));  // ...facing +X
    player->AttackerDirection(&attacker);
    ASSERT_EQ(canvas.transform().child_count(), 1);
    const Transform& arrow = *canvas.transform().child(0);
    EXPECT_EQ(arrow.game_object().name(), "DamageIndicator(Clone)");
    const glm::vec3 euler = quat_to_euler(arrow.local_rotation());
    // Euler angles are read back from 0 to 360, so -90 appears as 270.
    EXPECT_NEAR(euler.z, 270.0f, 1e-3f);  // -90: a quarter turn right of the player's forward
    EXPECT_NEAR(glm::length(arrow.local_position()), 0.0f, 1e-4f);
    player->AttackerDirection(nullptr);  // a gone attacker shows nothing
    EXPECT_EQ(canvas.transform().child_count(), 1);
}

TEST_F(HealthTest, MissingMoverIsLoggedOnceAndTheRestStillRuns) {
    // The component is added bare, without build(), so it has neither mover nor camera.
    GameObject& body = scene().create("Bodyless");
    auto& lone = body.add_component<playercontroller>();
    lone.healthtext = scene().create("Text").add_component<Text>();
    lone.hitpoints = 420;
    frames(5);
    // Five frames with a count of 1 show that the message is not repeated every frame.
    EXPECT_EQ(engine.log().count("no CharacterController"), 1);
    EXPECT_EQ(engine.log().count("no mycamera"), 1);
    EXPECT_EQ(lone.healthtext->text, "42");
}

}  // namespace
}  // namespace sp::test
