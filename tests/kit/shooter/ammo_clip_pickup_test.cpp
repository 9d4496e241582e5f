// The ammo-clip pick-up: the gun held when it appeared gets the rounds when the player walks in.
#include "kit/shooter/ammo_clip_pickup.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/shooter/shooter_fixture.h"

namespace sp::test {
namespace {

using shooter::AmmoClipPickup;
using shooter::AmmoClipReceiver;

// Stands in for the weapon rig: records every call in order.
class FakeRig : public Component, public AmmoClipReceiver {
  public:
    // Tests change this between the clip's first frame and the pick-up, to tell the remembered
    // weapon from the current one.
    int held = 7;
    std::vector<std::string> calls;

    int held_weapon() const override { return held; }
    void pick_ammo(int weapon, int ammo) override {
        calls.push_back("pick " + std::to_string(weapon) + " " + std::to_string(ammo));
    }
    void announce_pickup(std::string_view text) override {
        calls.push_back("say " + std::string(text));
    }
    void play_switch_sound() override { calls.push_back("sound"); }
};

// The clip sits at the origin with a trigger two units wide, and the player starts ten units away.
// walk_in() moves an object onto the clip and runs frames until the overlap is noticed. player()
// adds no rig, so each test decides whether there is a receiver.
class AmmoClipPickupTest : public ShooterTest {
  protected:
    GameObject& player() {
        // The name and the tag do different jobs: the clip looks up its default player by name,
        // but accepts a touching collider by its tag.
        GameObject& go = box("playerController", {0, 0, -10}, glm::vec3(1.0f), "Player");
        auto& body = go.add_component<Rigidbody>();
        // A kinematic body goes only where the test puts it, unmoved by gravity or contacts.
        body.set_kinematic(true);
        return go;
    }

    AmmoClipPickup& clip(int ammo = 25) {
        GameObject& go = scene().create("AmmoClip");
        auto& trigger = go.add_component<BoxCollider>();
        trigger.set_size(glm::vec3(2.0f));
        trigger.set_trigger(true);
        auto& pickup = go.add_component<AmmoClipPickup>();
        pickup.ammo = ammo;
        return pickup;
    }

    void walk_in(GameObject& who) {
        who.transform().set_position({0, 0, 0});
        // The overlap is reported by the physics step, not by the position change, so a few frames
        // must pass.
        frames(4);
    }
};

TEST_F(AmmoClipPickupTest, ThePlayerPicksUpAmmoForTheGunHeldWhenTheClipAppeared) {
    GameObject& p = player();
    auto& rig = p.add_component<FakeRig>();
    rig.held = 12;
    AmmoClipPickup& c = clip(25);
    // The Ref turns false when the object is destroyed, so it can still be asked after the
    // pick-up, when c may refer to a dead component.
    Ref<GameObject> clip_object = c.game_object();
    frames(1);  // start: the clip remembers weapon 12
    // The gun is switched before the touch, yet the rounds must still go to weapon 12.
    rig.held = 3;
    walk_in(p);
    EXPECT_EQ(rig.calls,
              (std::vector<std::string>{"say Picked Up Ammo For Gun", "pick 12 25", "sound"}));
    EXPECT_FALSE(clip_object);
}

TEST_F(AmmoClipPickupTest, OnlyAColliderTaggedPlayerTakesIt) {
    GameObject& p = player();
    auto& rig = p.add_component<FakeRig>();
    GameObject& crate = box("Crate", {0, 0, -10}, glm::vec3(1.0f), "Untagged");
    crate.add_component<Rigidbody>().set_kinematic(true);
    AmmoClipPickup& c = clip();
    Ref<GameObject> clip_object = c.game_object();
    frames(1);
    walk_in(crate);
    EXPECT_TRUE(rig.calls.empty());
    EXPECT_TRUE(clip_object);
    // The crate leaves the trigger first, so that only the player touches the clip in the second
    // half.
    crate.transform().set_position({0, 0, 10});
    walk_in(p);
    EXPECT_EQ(rig.calls.size(), 3u);
    EXPECT_FALSE(clip_object);
}

TEST_F(AmmoClipPickupTest, AConfiguredPlayerWinsOverTheNamedOne) {
    GameObject& named = player();
    auto& named_rig = named.add_component<FakeRig>();
    named_rig.held = 1;
    // This object has no collider and cannot touch the clip itself. It only receives the ammo.
    GameObject& other = scene().create("OtherPlayer");
    auto& other_rig = other.add_component<FakeRig>();
    other_rig.held = 9;
    AmmoClipPickup& c = clip(5);
    c.player = other;
    frames(1);
    EXPECT_EQ(c.weapon_number, 9);
    walk_in(named);  // the named player's collider touches it; the ammo goes to the configured rig
    EXPECT_EQ(other_rig.calls.size(), 3u);
    EXPECT_EQ(other_rig.calls[1], "pick 9 5");
    EXPECT_TRUE(named_rig.calls.empty());
}

TEST_F(AmmoClipPickupTest, WithoutAReceiverItLogsAndStaysPut) {
    GameObject& p = player();
    AmmoClipPickup& c = clip();
    Ref<GameObject> clip_object = c.game_object();
    frames(1);
    // The missing receiver is reported on the first frame, before anything touches the clip.
    EXPECT_TRUE(logged("no ammo receiver"));
    walk_in(p);
    EXPECT_TRUE(clip_object);
    EXPECT_FALSE(c.taken());
}

}  // namespace
}  // namespace sp::test
