// Medkits, the health bar, the pick-up notices, coins and the ammunition marker.
#include <climits>

#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "match/CoinPickup.h"
#include "match/SpawnCoinsPickup.h"
#include "match/match_fixture.h"
#include "match/pickupammo.h"
#include "store/saved_store.h"

namespace sp::test {
namespace {

// The first-person kit's side of the medkit animation, recording what it is asked.
class FakeKitRig : public Component, public KitMedkitRig {
  public:
    float hp = 0;
    // The gun in hand before healing, which the medkit has to bring back afterwards.
    int weapon = 3;
    bool medkit_allowed = false;
    bool invulnerable = false;

    float hit_points() const override { return hp; }
    void add_hit_points(float amount) override { hp += amount; }
    int current_weapon() const override { return weapon; }
    void set_weapon_allowed(int entry, bool allowed) override {
        // Entry 11 is the medkit's weapon slot. Changes to other entries are ignored.
        if (entry == 11) medkit_allowed = allowed;
    }
    void select_weapon(int entry) override { weapon = entry; }
    void set_invulnerable(bool on) override { invulnerable = on; }
};

class Consumables : public MatchTest {
  protected:
    // Points at the rig of the latest load, since load_with_kit() builds a new one each time.
    Ref<FakeKitRig> rig;

    GameManager& load_with_kit(int saved_medkits) {
        // Saved before the load, because the manager works out medKitsLeft from this count.
        engine.prefs().set_int("MedKitCount", saved_medkits);
        return load([this](GameManager& g) {
            Scene& s = g.scene();
            rig = s.create("KitRig").add_component<FakeKitRig>();
            g.kitRig = rig;
            g.healthSlider = s.create("healthSlider").add_component<Image>();
            // The notices start hidden, so a later shown() proves that the manager opened them.
            for (auto* object :
                 {&g.medKitPanel, &g.healtFullPopup, &g.healthPickedPopUp, &g.medKitPickupPopUp,
                  &g.coinPickupPanel, &g.healParticles, &g.controlsUI}) {
                *object = s.create("notice");
                (*object)->set_active(false);
            }
        });
    }
    // The saved count, which is separate from medKitsLeft, the number left in this match.
    int medkits() { return engine.prefs().get_int("MedKitCount"); }
};

TEST_F(Consumables, HugeSavedCountsHoldAtTheLimitInsteadOfOverflowing) {
    // The level adds two medkits to the saved count, which would overflow here.
    GameManager& g = load_with_kit(INT_MAX);
    EXPECT_EQ(g.medKitsLeft, INT_MAX);
    g.MedkitRewardComplete();
    EXPECT_EQ(g.medKitsLeft, INT_MAX);
    store::add_int("MedKitCount", 1);
    EXPECT_EQ(medkits(), INT_MAX);
}

TEST_F(Consumables, MedkitBelowThreeHundredHealsAndReturnsToTheGun) {
    GameManager& g = load_with_kit(1);
    ASSERT_EQ(g.medKitsLeft, 3) << "the saved count plus two";
    rig->hp = 250;
    // Differs from the rig's 250 on purpose: the manager keeps its own health figure, and the
    // medkit must raise both by 100.
    g.playerHealth = 150;
    g.useMedKit();
    EXPECT_EQ(rig->hp, 350);
    EXPECT_EQ(g.medKitsLeft, 2);
    // The saved medkit is spent too, so the count goes from 1 to 0.
    EXPECT_EQ(medkits(), 0);
    EXPECT_EQ(g.playerHealth, 250);
    // The bar is full at 400, so 250 fills 0.625 of it.
    EXPECT_FLOAT_EQ(g.healthSlider->fill_amount(), 250.0f / 400.0f);
    EXPECT_TRUE(shown(g.healthPickedPopUp));
    EXPECT_TRUE(shown(g.controlsUI));
    EXPECT_TRUE(rig->invulnerable);
    EXPECT_TRUE(rig->medkit_allowed);
    EXPECT_EQ(rig->weapon, 11) << "the healing animation weapon";
    EXPECT_EQ(g.currentWeapon, 3);
    // Healing lasts about a second. Its end gives back the gun and the controls and starts the
    // particles.
    run_seconds(1.05);
    EXPECT_FALSE(rig->invulnerable);
    EXPECT_FALSE(rig->medkit_allowed);
    EXPECT_EQ(rig->weapon, 3) << "back on the previous gun";
    EXPECT_FALSE(shown(g.controlsUI));
    EXPECT_TRUE(shown(g.healParticles));
    run_seconds(1.5);
    EXPECT_FALSE(shown(g.healParticles));
    EXPECT_FALSE(shown(g.healthPickedPopUp));
}

TEST_F(Consumables, MedkitButtonByHealthAndMedkitsLeft) {
    // Healing needs less than 300 health, and the full notice more than 350. Between them, with
    // 350 itself included, the panel opens even though medkits are left. The last row has low
    // health but no medkit, and opens it too.
    const struct {
        const char* name;
        float hp;
        int saved;
        bool panel, full_notice;
        float hp_after;
    } cases[] = {
        {"320: between the bands", 320, 3, true, false, 320},
        {"360: health full", 360, 3, false, true, 360},
        {"350: between the bands", 350, 3, true, false, 350},
        {"a negative saved count leaves no medkit", 100, -5, true, false, 100},
    };
    for (const auto& c : cases) {
        GameManager& g = load_with_kit(c.saved);
        rig->hp = c.hp;
        g.useMedKit();
        EXPECT_EQ(shown(g.medKitPanel), c.panel) << c.name;
        // The open panel pauses the game, while the full-health notice lets it run on.
        EXPECT_EQ(engine.time().time_scale(), c.panel ? 0.0f : 1.0f) << c.name;
        EXPECT_EQ(shown(g.healtFullPopup), c.full_notice) << c.name;
        EXPECT_EQ(rig->hp, c.hp_after) << c.name;
        // None of these cases heals, so no saved medkit may be spent.
        EXPECT_EQ(medkits(), c.saved) << c.name;
        if (c.panel) {
            g.CloseMedKitPopup();
            EXPECT_FALSE(shown(g.medKitPanel));
            EXPECT_EQ(engine.time().time_scale(), 1.0f);
        }
        if (c.full_notice) {
            // The notice stands for about 1.5 s: still there at 1.4 s and gone at 1.6 s.
            run_seconds(1.4);
            EXPECT_TRUE(shown(g.healtFullPopup));
            run_seconds(0.2);
            EXPECT_FALSE(shown(g.healtFullPopup));
        }
    }
}

TEST_F(Consumables, WithNoSavedMedkitsTheLevelStillHasTwo) {
    GameManager& g = load_with_kit(0);
    for (int i = 0; i < 2; ++i) {
        // Set back below 300 each time, so that the medkit heals instead of opening the panel.
        rig->hp = 100;
        g.useMedKit();
        EXPECT_EQ(rig->hp, 200) << i;
        // Lets the healing finish before the next medkit is used.
        run_seconds(1.1);
    }
    EXPECT_EQ(g.medKitsLeft, 0);
    EXPECT_EQ(medkits(), 0) << "never below zero";
    rig->hp = 100;
    g.useMedKit();
    EXPECT_TRUE(shown(g.medKitPanel)) << "none left in this match";
    g.CloseMedKitPopup();
    // The reward adds one medkit to the match even after all of them are spent.
    g.MedkitRewardComplete();
    EXPECT_EQ(g.medKitsLeft, 1);
}

TEST_F(Consumables, NoticesStayForTheirFullTimeAfterTheLastTrigger) {
    GameManager& g = load_with_kit(0);
    g.CoinPicked();
    run_seconds(1.0);
    g.CoinPicked();
    // 2.4 s after the first coin but only 1.4 s after the second. A hide left over from the first
    // would have closed the panel by now.
    run_seconds(1.4);
    EXPECT_TRUE(shown(g.coinPickupPanel)) << "the first hide was cancelled";
    run_seconds(0.2);
    EXPECT_FALSE(shown(g.coinPickupPanel));

    g.MedkitPicked();
    // The medkit notice stays longer than the coin's, about 2 s.
    run_seconds(1.9);
    EXPECT_TRUE(shown(g.medKitPickupPopUp));
    run_seconds(0.2);
    EXPECT_FALSE(shown(g.medKitPickupPopUp));

    // Opened by hand, so that there is another notice for the health pick-up to close.
    g.coinPickupPanel->set_active(true);
    g.healthPickedUp();
    EXPECT_FALSE(shown(g.coinPickupPanel)) << "the health notice replaces the others";
    EXPECT_TRUE(shown(g.healthPickedPopUp));
}

// Adds bodies that can walk into trigger colliders, so a pick-up is tested through the physics
// contact and not by calling the manager.
class Coins : public Consumables {
  protected:
    GameObject& body(const char* tag, glm::vec3 at) {
        GameObject& b = scene().create(tag);
        b.set_tag(tag);
        b.transform().set_position(at);
        b.add_component<SphereCollider>();
        // Kinematic, so the body stays where the test puts it and is moved by its transform alone.
        b.add_component<Rigidbody>().set_kinematic(true);
        return b;
    }
    GameObject& coin(glm::vec3 at) {
        GameObject& c = scene().create("Coin");
        c.transform().set_position(at);
        c.add_component<SphereCollider>().set_trigger(true);
        c.add_component<CoinPickup>();
        return c;
    }
};

TEST_F(Coins, OnlyThePlayerTakesACoinAndItPaysOnce) {
    GameManager& g = load_with_kit(0);
    // A Ref becomes empty when its object is destroyed, which is how the test sees that a coin is
    // gone.
    Ref<GameObject> taken = coin({0, 0, 0});
    Ref<GameObject> left = coin({50, 0, 0});
    // Both bodies start 5 units away from their coins, so that the later move makes them enter the
    // trigger.
    GameObject& bot = body("Enemy", {50, 0, -5});
    GameObject& player = body("Player", {0, 0, -5});
    frames(3);
    bot.transform().set_position({50, 0, 0});
    player.transform().set_position({0, 0, 0});
    frames(5);
    // The player stands on the coin for 5 frames. Paying again in a later frame would bring more
    // than 100.
    EXPECT_EQ(engine.prefs().get_int("Coins"), 100);
    EXPECT_FALSE(taken);
    EXPECT_TRUE(left) << "a bot does not take coins";
    EXPECT_TRUE(shown(g.coinPickupPanel));
}

TEST_F(Coins, SpawnerPlacesOneCoinAtItsPosition) {
    load_with_kit(0);
    GameObject& spot = scene().create("CoinSpot");
    spot.transform().set_position({3, 1, 2});
    spot.add_component<SpawnCoinsPickup>().coinPrefab =
        Prefab("Coin", [](GameObject& c) { c.add_component<CoinPickup>(); });
    // A spawner without a prefab logs the fact and places nothing, so the count below stays at 1.
    scene().create("EmptySpot").add_component<SpawnCoinsPickup>();
    frames(2);
    ASSERT_EQ(count_named("Coin(Clone)"), 1);
    EXPECT_TRUE(logged("no coinPrefab"));
}

TEST_F(Coins, AmmoMarkerComputesTheWeaponOfItsAmmunition) {
    // The saved items are set before any marker exists, because the markers work out their weapon
    // from the state they find.
    engine.prefs().set_int("firstitem", 2);
    engine.prefs().set_int("seconditem", 1);
    engine.prefs().set_int("thirditem", 3);
    engine.prefs().set_int("fourthitem", 1);
    const struct {
        // Kinds 0 to 4 each have a weapon. Kinds outside that range, on either side, give 0.
        int ammo, weapon;
    } cases[] = {{0, 14}, {1, 6}, {2, 2}, {3, 16}, {4, 21}, {7, 0}, {-1, 0}};
    std::vector<Ref<pickupammo>> markers;
    for (const auto& c : cases) {
        auto& marker = scene().create("Ammo").add_component<pickupammo>();
        marker.ammo = c.ammo;
        markers.emplace_back(marker);
    }
    // The weapon is read after a frame has run, since ammo is set only once the component has been
    // added.
    frames(1);
    for (size_t i = 0; i < markers.size(); ++i)
        EXPECT_EQ(markers[i]->weaponNumber, cases[i].weapon) << cases[i].ammo;
    EXPECT_TRUE(logged("ammo kind 7 is not 0..4"));
}

}  // namespace
}  // namespace sp::test
