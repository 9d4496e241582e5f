// The weapon rig: start-up, slot buttons, counters, pick-ups, the pop-up and bad loadouts.
#include <climits>
#include <tuple>

#include "scenes/templates/weapon_templates.h"
#include "weapons/loadout.h"
#include "weapons/selectedguns.h"
#include "weapons_fixture.h"

namespace sp::test {

namespace {

using Weapons = std::vector<int>;

// Checks the weapon rig through a running scene: a test saves preferences, builds the scene,
// advances frames or calls the rig directly, then compares active weapons, HUD texts, played clips
// and log lines. Two numbers need to be kept apart: activegunindex follows the slot buttons, while
// current_weapon() names the entry whose reserve the counter shows. Preferences have to be written
// before build(), because the rig picks its weapons while the scene starts. Weapon numbers run
// through the categories in order, with bases 0, 5, 11 and 15, so the loadout 1, 2, 0, 1 gives
// weapons 1, 7, 11 and 16.
class RigTest : public WeaponsTest {
  protected:
    // A normal match with pistol 1, rifle 2 (weapon 7), sub-machine gun 0 (11), special 1 (16).
    void start_normal_match() {
        loadout(1, 2, 0, 1);
        build();
        // Passes the rig's 0.5 s retract wait; until_ready then sits out the rifle's 0.2 s ready
        // clip, so tests start with an idle gun.
        wait_for(0.6f);
        until_ready(7);
    }
};

TEST_F(RigTest, NormalMatchShowsTheFourLoadoutButtonsAndRaisesTheRifleAfterHalfASecond) {
    loadout(1, 2, 0, 1);
    build();
    EXPECT_EQ(shown_buttons(), (Weapons{1, 7, 11, 16}));
    EXPECT_EQ(rig().activegunindex, 7);
    EXPECT_EQ(rig().current_weapon(), 7);
    // 0.45 s is 27 frames, 28 with the one build() runs, or about 0.47 s: just short of the 0.5 s
    // switch. The next 6 frames reach about 0.57 s and cross it.
    wait_for(0.45f);
    EXPECT_TRUE(active_weapons().empty()) << "the retract wait is 0.5 s";
    wait_for(0.1f);
    EXPECT_EQ(active_weapons(), Weapons{7});
    EXPECT_GE(count_played("ready"), 1);
}

TEST_F(RigTest, TrialMatchShowsNoButtonAndHoldsTheTrialGunFromTheFirstFrame) {
    engine.prefs().set_int(keys::TryOnce, 1);
    engine.prefs().set_int(keys::TryGun, 12);
    build();
    EXPECT_TRUE(shown_buttons().empty());
    EXPECT_EQ(active_weapons(), Weapons{12});
    // Runs well past the 0.5 s at which a normal match raises its rifle, to show that no delayed
    // switch replaces the trial gun.
    wait_for(1.0f);
    EXPECT_EQ(active_weapons(), Weapons{12});
}

TEST_F(RigTest, RepressingTheHeldGunReReadiesItAndKeepsTheAimWhileAnotherGunClearsIt) {
    start_normal_match();
    body->aimingandcrouching = true;
    // Counted after start-up, which has already played the rifle's ready sound, so only the
    // re-press can add one.
    const int readies = count_played("ready");
    rig().assualt();
    frames(1);
    EXPECT_TRUE(body->aimingandcrouching);
    EXPECT_EQ(count_played("ready"), readies + 1);
    EXPECT_TRUE(gun(7).clip_playing()) << "the ready clip runs again";

    // No frame runs between this call and the checks: the slot operation clears the aim and swaps
    // the active weapon before it returns.
    rig().pistol();
    EXPECT_FALSE(body->aimingandcrouching);
    EXPECT_EQ(active_weapons(), Weapons{1});
    EXPECT_EQ(rig().activegunindex, 1);
    EXPECT_EQ(rig().current_weapon(), 7) << "slot buttons never move the reserve entry";
}

TEST_F(RigTest, CounterShowsClipAgainstTheSharedReserveAndNothingForMinusOne) {
    start_normal_match();
    frames(1);
    // A switch may reach the rifle before its start: the entry must still get the start's
    // reserve, not the scene's.
    EXPECT_EQ(rig().ammotext->text, "20 / 999");
    // A reserve of -1 blanks the whole text, clip count included.
    rig().WeaponsAmmo[7] = -1;
    frames(1);
    EXPECT_EQ(rig().ammotext->text, "");
    rig().WeaponsAmmo[7] = 180;
    gun(7).currentammo = 12;
    frames(2);  // the gun writes the rig's clip count after the rig's own step
    EXPECT_EQ(rig().ammotext->text, "12 / 180");
}

TEST_F(RigTest, GrenadeCounterFollowsTheCarriedCount) {
    engine.prefs().set_int(keys::GrenadeCount, 3);
    build();
    // The director adds its two grenades before the rig wakes.
    EXPECT_EQ(rig().grenade, 5);
    EXPECT_EQ(rig().grenadetext->text, "5");
    // Written straight to the field, so the text has to follow the count itself and not a pick-up
    // or throw event.
    rig().grenade = 1;
    frames(1);
    EXPECT_EQ(rig().grenadetext->text, "1");
}

TEST_F(RigTest, WeaponPickupSwitchesGunsWithoutTouchingTheSlots) {
    start_normal_match();
    // Spawned on the player so that the two overlap without any movement.
    GameObject& pickup = scene().instantiate(weapon_pickup_template(catalogue.guns[13]),
                                             player->transform().position());
    frames(2);
    EXPECT_EQ(active_weapons(), Weapons{13});
    EXPECT_FALSE(pickup.active_self());
    // The picked-up gun 13 is in hand, yet the slot index still says 7 and the buttons keep the
    // loadout, which is why a slot press can bring back weapon 16 afterwards.
    EXPECT_EQ(rig().activegunindex, 7);
    EXPECT_EQ(shown_buttons(), (Weapons{1, 7, 11, 16}));
    EXPECT_EQ(director->picked_ammo_text->text, "You Got Gun13");
    EXPECT_TRUE(director->picked_ammo_text->game_object().active_self());
    EXPECT_EQ(count_played("pickup"), 1);

    rig().specialgun();
    EXPECT_EQ(active_weapons(), Weapons{16});
}

TEST_F(RigTest, AmmoClipFillsTheReserveOfTheGunHeldWhenItAppeared) {
    start_normal_match();
    // Placed far from the player so it can start, and note the held weapon, before it is taken.
    Ref<GameObject> clip = scene().instantiate(ammo_clip_template(30), glm::vec3(20, 0, 20));
    frames(1);       // its start remembers the held weapon, 7
    rig().pistol();  // the held gun changes; the clip still serves weapon 7
    frames(1);       // the pistol's first ready sequence reports into the shared entry
    // Read only after the pistol's frame, since that frame may change the shared entry and an
    // earlier value would spoil the +30 comparison.
    const int before = rig().reserve_of(7);
    clip->transform().set_position(player->transform().position());
    frames(2);
    EXPECT_EQ(rig().reserve_of(7), before + 30);
    EXPECT_EQ(director->picked_ammo_text->text, "Picked Up Ammo For Gun");
    EXPECT_FALSE(clip) << "a taken clip is removed";
}

TEST_F(RigTest, PickAmmoTellsTheGunOnlyForTheSharedEntry) {
    start_normal_match();
    const int reserve = rig().reserve_of(7);
    rig().PickAmmo(7, 30);
    // The gun keeps its own copy of the reserve, so a pick-up for the shared entry, still 7 here,
    // has to reach both. The one for weapon 11 changes the rig's list alone.
    EXPECT_EQ(gun(7).ammo, reserve + 30);
    const int other = rig().reserve_of(11);
    rig().PickAmmo(11, 5);
    EXPECT_EQ(rig().reserve_of(11), other + 5);
    EXPECT_EQ(gun(7).ammo, reserve + 30);
    rig().PickAmmo(99, 5);
    EXPECT_TRUE(logged("PickAmmo for weapon 99"));
}

TEST_F(RigTest, NextgunWalksTheNumbersAndWrapsAfterThirteen) {
    build();
    auto& panel = scene().create("TestPanel").add_component<selectedguns>();
    frames(1);
    // From 13 the presses select 13, 0, 0 and 1. The number moves on after a selection, but the
    // press that finds 14 wraps to 0 and leaves it there, so weapon 0 comes up twice.
    panel.gunnumber = 13;
    panel.nextgun();
    EXPECT_EQ(active_weapons(), Weapons{13});
    EXPECT_EQ(panel.gunnumber, 14);
    panel.nextgun();
    EXPECT_EQ(active_weapons(), Weapons{0});
    EXPECT_EQ(panel.gunnumber, 0);
    panel.nextgun();
    EXPECT_EQ(active_weapons(), Weapons{0});
    EXPECT_EQ(panel.gunnumber, 1);
    panel.nextgun();
    EXPECT_EQ(active_weapons(), Weapons{1});
}

TEST_F(RigTest, OutOfRangeLoadoutValuesFallBackToTheCategoryBaseWithALogLine) {
    // key, saved value, the weapon the slot then uses
    const std::vector<std::tuple<std::string_view, int, int>> cases = {
        {keys::FirstItem, 5, 0},
        {keys::SecondItem, 9, 5},
        {keys::ThirdItem, -1, 11},
        {keys::FourthItem, 2, 15},
        {keys::SecondItem, 6, 5},
        // Values past the 32-bit sum with the base (once an overflow that left no gun).
        {keys::SecondItem, INT_MAX, 5},
        {keys::FourthItem, INT_MAX - 10, 15},
        {keys::ThirdItem, INT_MIN, 11},
    };
    // The saved value counts within its category. Second item 6 would give 5 + 6 = 11, a
    // sub-machine gun, and third item -1 would give 10, a rifle, so a check on the final weapon
    // number alone would let both through.
    for (const auto& [key, value, expected] : cases) {
        SCOPED_TRACE(std::string(key) + " = " + std::to_string(value));
        // Cleared for each case so that a line logged by an earlier one cannot satisfy the check.
        engine.log().clear();
        loadout(0, 0, 0, 0);
        engine.prefs().set_int(key, value);
        const int category = key == keys::FirstItem    ? 0
                             : key == keys::SecondItem ? 1
                             : key == keys::ThirdItem  ? 2
                                                       : 3;
        EXPECT_EQ(loadout::saved_slot_weapon(category, 17), expected);
        EXPECT_TRUE(logged(std::string(key) + " = " + std::to_string(value)));
    }
}

TEST_F(RigTest, BadSavedValuesNeverBreakTheMatch) {
    loadout(0, 40, -3, 0);
    // TryOnce is not set, so this bad trial number must have no effect: the match still shows four
    // buttons and raises the rifle.
    engine.prefs().set_int(keys::TryGun, 40);
    build();
    EXPECT_EQ(shown_buttons(), (Weapons{0, 5, 11, 15}));
    EXPECT_TRUE(logged("seconditem = 40"));
    wait_for(0.6f);
    EXPECT_EQ(active_weapons(), Weapons{5});
}

TEST_F(RigTest, BadTrialGunFallsBackToWeaponZero) {
    engine.prefs().set_int(keys::TryOnce, 1);
    engine.prefs().set_int(keys::TryGun, 18);  // the fifth category is not a rig weapon
    build();
    EXPECT_EQ(active_weapons(), Weapons{0});
    EXPECT_TRUE(logged("trygun = 18"));
}

TEST_F(RigTest, SelectingAWeaponOutsideTheListIsLoggedAndIgnored) {
    start_normal_match();
    rig().selecweapon(30);
    EXPECT_EQ(active_weapons(), Weapons{7});
    EXPECT_TRUE(logged("weapon 30 is not in the weapon list"));
}

// The slot operation of each category and the weapon it holds in the loadout 1, 2, 0, 1.
struct SlotCase {
    const char* name;
    void (weaponselector::*slot)();
    int weapon;
};

// Lets GoogleTest print the case by name in failure messages instead of dumping its bytes.
std::ostream& operator<<(std::ostream& os, const SlotCase& c) {
    return os << c.name;
}

// Takes the parameter through WithParamInterface because RigTest already brings the test base
// class; TestWithParam would add a second one.
class ClimbWithSlotTest : public RigTest, public testing::WithParamInterface<SlotCase> {};

TEST_P(ClimbWithSlotTest, TheGunInHandIsPutAwayOnTheLadderAndIsTheOnlyOneBackAfterIt) {
    const SlotCase& c = GetParam();
    start_normal_match();
    (rig().*c.slot)();
    until_ready(c.weapon);
    body->hideweapons = true;  // the controller's ladder step
    // 0.3 s leaves room for the 0.2 s hide clip to finish.
    wait_for(0.3f);
    EXPECT_TRUE(active_weapons().empty()) << c.name;
    body->hideweapons = false;
    wait_for(0.3f);
    EXPECT_EQ(active_weapons(), Weapons{c.weapon}) << c.name;
    // Only that gun answers the trigger.
    until_ready(c.weapon);
    // One tap must cost exactly one round, which shows that the returned gun really fires and is
    // not merely visible.
    const int before = gun(c.weapon).currentammo;
    script->tap("Fire1");
    frames(1);
    EXPECT_EQ(gun(c.weapon).currentammo, before - 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(EverySlot, ClimbWithSlotTest,
                         testing::Values(SlotCase{"pistol", &weaponselector::pistol, 1},
                                         SlotCase{"rifle", &weaponselector::assualt, 7},
                                         SlotCase{"smg", &weaponselector::smg, 11},
                                         SlotCase{"special", &weaponselector::specialgun, 16}),
                         [](const testing::TestParamInfo<SlotCase>& info) {
                             // The name becomes the last part of the test's name, so it may hold
                             // only letters, digits and underscores, and must be unique within the
                             // suite.
                             return std::string(info.param.name);
                         });

TEST_F(RigTest, InventoryPopupOpensClosesAndIsBlockedWhileReloadingOrClimbing) {
    start_normal_match();
    // Each block is set by hand and lifted before the next, so a refusal can have only one cause.
    rig().canswitch = false;
    script->tap("Inventory");
    frames(2);
    EXPECT_FALSE(rig().inventory_open());
    rig().canswitch = true;
    body->climbladder = true;
    script->tap("Inventory");
    frames(2);
    EXPECT_FALSE(rig().inventory_open());
    body->climbladder = false;

    script->tap("Inventory");
    frames(1);
    EXPECT_TRUE(rig().inventory_open());
    EXPECT_FALSE(body->respondstoInput);
    EXPECT_TRUE(rig().sUI->active_self());
    EXPECT_EQ(rig().inventory_rows().size(), 4u) << "one row per loadout slot";

    script->tap("Fire1");
    frames(1);
    EXPECT_FALSE(rig().inventory_open());
    // Closing takes two steps: the pop-up reports closed in the frame of the tap, while player
    // input and the panel are checked one frame later.
    frames(1);
    EXPECT_TRUE(body->respondstoInput);
    EXPECT_FALSE(rig().sUI->active_self());
}

TEST_F(RigTest, PopupRowsMoveOncePerIntervalAndWrapRound) {
    start_normal_match();
    wait_for(1.5f);  // moves are ignored before the first interval
    script->tap("Inventory");
    frames(1);
    // A negative axis moves to the next row, 0 to 1, and a positive one moves back.
    script->set_axis("Horizontal", -1.0f);
    frames(1);
    EXPECT_EQ(rig().inventory_row(), 1);
    frames(10);
    EXPECT_EQ(rig().inventory_row(), 1) << "one move per selectInterval";
    script->set_axis("Horizontal", 1.0f);
    // The axis stays held, so each two-second wait covers exactly one move: first 1 to 0, then 0
    // round to 3, the last of the four rows.
    wait_for(2.0f);
    EXPECT_EQ(rig().inventory_row(), 0);
    wait_for(2.0f);
    EXPECT_EQ(rig().inventory_row(), 3) << "before the first row comes the last";
    EXPECT_EQ(rig().current_weapon(), 0) << "a row move resets the cell";
}

}  // namespace

}  // namespace sp::test
