// Trigger enters and exits through real frames: who gets them, how often, and what happens
// when a side goes away or a handler changes the scene.
#include "engine/physics/physics_fixture.h"

namespace sp::test {
namespace {

class Triggers : public PhysicsTest {
  protected:
    // A kinematic body driven through the scene by its transform.
    GameObject& probe(glm::vec3 at) {
        GameObject& go = scene().create("Probe");
        go.transform().set_position(at);
        go.add_component<SphereCollider>().set_radius(0.25f);
        go.add_component<Rigidbody>().set_kinematic(true);
        return go;
    }
};

TEST_F(Triggers, EnterOncePerEntryAndExitOnLeaving) {
    GameObject& zone = trigger_box("Zone", {0, 0, 0}, {2, 2, 2});
    auto& zone_log = zone.add_component<EventRecorder>();
    GameObject& body = probe({0, 0, -5});
    auto& body_log = body.add_component<EventRecorder>();
    frames(3);
    EXPECT_TRUE(zone_log.enters.empty());

    body.transform().set_position({0, 0, 0});
    frames(10);  // staying inside raises nothing more
    EXPECT_EQ(zone_log.enters, std::vector<std::string>{"Probe"});
    EXPECT_EQ(body_log.enters, std::vector<std::string>{"Zone"});
    EXPECT_TRUE(zone_log.exits.empty());

    body.transform().set_position({0, 0, 5});
    frames(3);
    EXPECT_EQ(zone_log.exits, std::vector<std::string>{"Probe"});
    EXPECT_EQ(body_log.exits, std::vector<std::string>{"Zone"});

    body.transform().set_position({0.9f, 0, 0});  // touching the inside of one face
    frames(3);
    EXPECT_EQ(zone_log.enters.size(), 2u);
    EXPECT_EQ(body_log.enters.size(), 2u);
    EXPECT_EQ(zone_log.exits.size(), 1u);
}

TEST_F(Triggers, MoverWalkingIntoAPickupRaisesOnBothSides) {
    ground();
    GameObject& pickup = trigger_box("Pickup", {0, 0.5f, 3}, {1, 1, 1});
    pickup.set_tag("health");
    auto& pickup_log = pickup.add_component<EventRecorder>();
    CharacterController& player = mover("Player", {0, 0, 0});
    auto& player_log = player.game_object().add_component<EventRecorder>();

    walk(player, {0, -0.1f, 0.1f}, 40);
    EXPECT_EQ(pickup_log.enters, std::vector<std::string>{"Player"});
    EXPECT_EQ(player_log.enters, std::vector<std::string>{"Pickup"});
    EXPECT_GT(player.transform().position().z, 3.0f);  // a trigger does not block
}

TEST_F(Triggers, StaticPairsAndOwnCollidersRaiseNothing) {
    GameObject& zone = trigger_box("Zone", {0, 0, 0}, {4, 4, 4});
    auto& zone_log = zone.add_component<EventRecorder>();
    box("Crate", {0, 0, 0}, {1, 1, 1});  // static, inside the static trigger
    trigger_box("OtherZone", {1, 0, 0}, {2, 2, 2});

    // A mover carrying its own trigger: the two never report each other.
    CharacterController& player = mover("Player", {20, 0, 0});
    auto& player_log = player.game_object().add_component<EventRecorder>();
    GameObject& sensor = scene().create("Sensor", &player.game_object());
    sensor.add_component<SphereCollider>().set_trigger(true);
    frames(5);
    EXPECT_TRUE(zone_log.enters.empty());
    EXPECT_TRUE(player_log.enters.empty());
}

TEST_F(Triggers, MoversOwnTriggerDetectsSolidPickups) {
    ground();
    CharacterController& player = mover("Player", {0, 0, 0});
    auto& player_log = player.game_object().add_component<EventRecorder>();
    auto& sensor = player.game_object().add_component<SphereCollider>();
    sensor.set_radius(1.5f);
    sensor.set_center({0, 0.8f, 0});  // clear of the ground
    sensor.set_trigger(true);
    box("AmmoCrate", {0, 0.5f, 4}, {1, 1, 1});  // solid: the capsule stops at it
    walk(player, {0, -0.1f, 0.1f}, 40);
    // Only the sensor reaches the crate; the capsule stops against it and raises nothing.
    EXPECT_EQ(player_log.enters, std::vector<std::string>{"AmmoCrate"});
    EXPECT_LT(player.transform().position().z, 3.0f);
}

TEST_F(Triggers, ChildColliderOfABodyReportsToTheBodysObjectToo) {
    trigger_box("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject& root = scene().create("Bot");
    root.transform().set_position({0, 0, -5});
    root.add_component<Rigidbody>().set_kinematic(true);
    auto& root_log = root.add_component<EventRecorder>();
    GameObject& limb = scene().create("Arm", &root);
    limb.add_component<BoxCollider>().set_size({0.3f, 0.3f, 0.3f});
    auto& limb_log = limb.add_component<EventRecorder>();
    frames(2);
    root.transform().set_position({0, 0, 0});
    frames(2);
    EXPECT_EQ(root_log.enters, std::vector<std::string>{"Zone"});
    EXPECT_EQ(limb_log.enters, std::vector<std::string>{"Zone"});
}

TEST_F(Triggers, DisabledSideLeavesSilentlyAndReentersOnEnable) {
    GameObject& zone = trigger_box("Zone", {0, 0, 0}, {2, 2, 2});
    auto& zone_log = zone.add_component<EventRecorder>();
    GameObject& body = probe({0, 0, 0});
    frames(2);
    ASSERT_EQ(zone_log.enters.size(), 1u);

    body.get_component<SphereCollider>()->set_enabled(false);
    frames(3);
    EXPECT_TRUE(zone_log.exits.empty());
    body.get_component<SphereCollider>()->set_enabled(true);
    frames(2);
    EXPECT_EQ(zone_log.enters.size(), 2u);

    body.set_active(false);
    frames(2);
    body.set_active(true);
    frames(2);
    EXPECT_EQ(zone_log.enters.size(), 3u);
    EXPECT_TRUE(zone_log.exits.empty());

    destroy(body);
    frames(3);
    EXPECT_TRUE(zone_log.exits.empty());
}

// Picks up what touches it: deactivates the other object, then destroys itself.
class Pickup : public Component {
  public:
    explicit Pickup(int* picked) : picked_(picked) {}

  protected:
    void on_trigger_enter(Collider& other) override {
        ++*picked_;
        other.game_object().set_active(false);
        destroy(game_object());
    }

  private:
    int* picked_;  // outlives the pickup, which is gone by the frame's end
};

TEST_F(Triggers, HandlersMayDeactivateAndDestroy) {
    GameObject& a = trigger_box("A", {0, 0, 0}, {2, 2, 2});
    int picked = 0;
    a.add_component<Pickup>(&picked);
    GameObject& b = trigger_box("B", {0.5f, 0, 0}, {2, 2, 2});
    auto& b_log = b.add_component<EventRecorder>();
    GameObject& body = probe({10, 0, 0});
    auto& body_log = body.add_component<EventRecorder>();
    frames(2);
    body.transform().set_position({0.2f, 0, 0});  // enters A and B in the same step
    frames(1);
    EXPECT_EQ(picked, 1);
    EXPECT_FALSE(body.active_in_hierarchy());
    // The body went inactive in A's handler (A's pair comes first), so it hears nothing; B
    // still does.
    EXPECT_TRUE(body_log.enters.empty());
    EXPECT_EQ(b_log.enters, std::vector<std::string>{"Probe"});
    frames(3);
    EXPECT_EQ(scene().find("A"), nullptr);
}

TEST_F(Triggers, TriggerFlagToggledWhileOverlappingRaisesExit) {
    GameObject& zone = trigger_box("Zone", {0, 0, 0}, {2, 2, 2});
    auto& zone_log = zone.add_component<EventRecorder>();
    probe({0, 0, 0});
    frames(2);
    zone.get_component<BoxCollider>()->set_trigger(false);
    frames(2);
    EXPECT_EQ(zone_log.enters.size(), 1u);
    EXPECT_EQ(zone_log.exits.size(), 1u);
    // A trigger again: the probe still inside enters once more.
    zone.get_component<BoxCollider>()->set_trigger(true);
    frames(2);
    EXPECT_EQ(zone_log.enters.size(), 2u);
    EXPECT_EQ(zone_log.exits.size(), 1u);
}

}  // namespace
}  // namespace sp::test
