// Queries through real scenes: each collider type, masks, triggers, moving parents, run-time
// changes and bad input.
#include <cmath>
#include <functional>

#include "engine/physics/physics_fixture.h"

namespace sp::test {
namespace {

using Queries = PhysicsTest;

// Both distances follow from how far the collider reaches towards the origin, h: the ray stops at
// 5 - h, and the sphere's centre, which is what its distance measures, stops at 5 - h - 0.5.
struct ShapeCase {
    const char* name;
    std::function<void(GameObject&)> add;
    float ray_distance;     // ray from the origin along +Z to an object at z = 5
    float sphere_distance;  // sphere of radius 0.5 on the same path
};

// The box and the sphere reach 1 m along Z, giving 5 - 1 = 4. The two capsules differ only in
// direction: upright, one shows the ray its radius (5 - 0.5 = 4.5); laid along Z, it shows half
// its height (5 - 1.5 = 3.5). A capsule that ignored its direction would fail one of the two rows.
const ShapeCase kShapes[] = {
    {"box",
     [](GameObject& g) {
         g.add_component<BoxCollider>().set_size({2, 2, 2});
     },
     4.0f, 3.5f},
    {"sphere", [](GameObject& g) { g.add_component<SphereCollider>().set_radius(1.0f); }, 4.0f,
     3.5f},
    {"capsule_y",
     [](GameObject& g) {
         auto& c = g.add_component<CapsuleCollider>();
         c.set_radius(0.5f);
         c.set_height(3.0f);
     },
     4.5f, 4.0f},
    {"capsule_z",
     [](GameObject& g) {
         auto& c = g.add_component<CapsuleCollider>();
         c.set_radius(0.5f);
         c.set_height(3.0f);
         c.set_direction(2);
     },
     3.5f, 3.0f},
};

TEST_F(Queries, RaysAndSpheresHitEachColliderType) {
    for (const ShapeCase& sc : kShapes) {
        SCOPED_TRACE(sc.name);
        GameObject& go = scene().create(sc.name);
        go.transform().set_position({0, 0, 5});
        sc.add(go);

        // Distances are in world units, not multiples of the direction: left unnormalised, (0, 0,
        // 2) would report the box at 2 instead of 4.
        auto ray = Physics::raycast({0, 0, 0}, {0, 0, 2});  // direction need not be unit
        ASSERT_TRUE(ray);
        EXPECT_NEAR(ray->distance, sc.ray_distance, 1e-4f);
        EXPECT_NEAR(ray->point.z, sc.ray_distance, 1e-4f);
        EXPECT_NEAR(ray->normal.z, -1.0f, 1e-4f);
        EXPECT_EQ(ray->collider, go.get_component<Collider>());
        // With no body above the collider, the hit's transform is that of the collider's own
        // object; HitOnABodysChildReportsTheBody covers the other case.
        EXPECT_EQ(ray->transform, &go.transform());
        EXPECT_EQ(ray->rigidbody, nullptr);

        auto sweep = Physics::sphere_cast({0, 0, 0}, 0.5f, {0, 0, 1});
        ASSERT_TRUE(sweep);
        EXPECT_NEAR(sweep->distance, sc.sphere_distance, 1e-3f);

        // The limit is measured to the surface, so stopping 0.01 short of it is a miss.
        EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, sc.ray_distance - 0.01f));
        EXPECT_FALSE(Physics::raycast({0, 3, 0}, {0, 0, 1}));  // passes above
        // The next row puts its object at the same spot, so this one has to go now. A deferred
        // destroy would leave it answering queries until the end of a frame, and no frame runs
        // here.
        scene().destroy_immediate(go);
    }
}

TEST_F(Queries, LayerMasksSelectLayers) {
    box("Bot", {0, 0, 5}, {1, 1, 1}, kNpcsLayer);
    box("Wall", {0, 0, 10}, {1, 1, 1}, kDefaultLayer);
    box("Hidden", {0, 0, 2}, {1, 1, 1}, kIgnoreRaycastLayer);

    // "Hidden" at z = 2 is the nearest, but the default mask leaves out its layer, so "Bot" at z =
    // 5 comes first. Only kAllLayers below brings "Hidden" back.
    EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1})->collider->name(), "Bot");
    EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, layer_mask("Default"))->collider->name(),
              "Wall");
    EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers)->collider->name(), "Hidden");
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, 0));
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, layer_bit(kPlayerLayer)));
    // A radius of 20 takes in all three boxes, so the count of 1 comes from the mask alone.
    EXPECT_EQ(Physics::overlap_sphere({0, 0, 5}, 20, layer_bit(kNpcsLayer)).size(), 1u);
    EXPECT_TRUE(Physics::check_sphere({0, 0, 10}, 1, layer_bit(kDefaultLayer)));
    EXPECT_FALSE(Physics::check_sphere({0, 0, 10}, 1, layer_bit(kNpcsLayer)));
}

TEST_F(Queries, TriggersAreHitUnlessIgnored) {
    trigger_box("Zone", {0, 0, 3}, {2, 2, 2});
    box("Wall", {0, 0, 8}, {2, 2, 2});

    // Without a QueryTriggers argument, triggers count as hits.
    EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1})->collider->name(), "Zone");
    auto solid = Physics::raycast({0, 0, 0}, {0, 0, 1}, kInfinity, kDefaultRaycastLayers,
                                  QueryTriggers::Ignore);
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->collider->name(), "Wall");
    EXPECT_EQ(Physics::sphere_cast({0, 0, -3}, 0.5f, {0, 0, 1}, kInfinity, kAllLayers,
                                   QueryTriggers::Ignore)
                  ->collider->name(),
              "Wall");
    // The sphere covers z from 1 to 9, which takes in the zone (2 to 4) and the wall (7 to 9).
    // Ignoring triggers leaves just the wall.
    EXPECT_EQ(Physics::overlap_sphere({0, 0, 5}, 4).size(), 2u);
    EXPECT_EQ(Physics::overlap_sphere({0, 0, 5}, 4, kAllLayers, QueryTriggers::Ignore).size(), 1u);
}

TEST_F(Queries, RaycastAllIsNearestFirst) {
    // Made out of order, so that the order of creation cannot pass for sorting by distance.
    // "Aside" stands 4 m off the ray and must not be listed.
    box("Far", {0, 0, 9}, {1, 1, 1});
    box("Near", {0, 0, 3}, {1, 1, 1});
    box("Middle", {0, 0, 6}, {1, 1, 1});
    box("Aside", {4, 0, 6}, {1, 1, 1});

    const auto hits = Physics::raycast_all({0, 0, 0}, {0, 0, 1}, 20);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->name(), "Near");
    EXPECT_EQ(hits[1].collider->name(), "Middle");
    EXPECT_EQ(hits[2].collider->name(), "Far");
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-4f);

    // The caller's vector starts with seven stale entries, and the query must replace them rather
    // than append. A limit of 5 reaches the face of "Near" at 2.5 but not that of "Middle" at 5.5.
    std::vector<RaycastHit> reused(7);
    Physics::raycast_all({0, 0, 0}, {0, 0, 1}, reused, 5);
    ASSERT_EQ(reused.size(), 1u);
    EXPECT_EQ(reused[0].collider->name(), "Near");

    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(Physics::raycast(ray, 20)->collider->name(), "Near");
    // The line runs backwards from z = 12, so "Far" is now the first box met.
    EXPECT_EQ(Physics::linecast({0, 0, 12}, {0, 0, 0})->collider->name(), "Far");
}

TEST_F(Queries, ColliderFollowsItsMovingParent) {
    GameObject& parent = scene().create("Parent");
    GameObject& child = scene().create("Child", &parent);
    child.transform().set_local_position({0, 0, 5});
    child.add_component<BoxCollider>();  // 1 m cube
    ASSERT_NEAR(Physics::raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, 1e-4f);

    // Moved, turned and scaled in the same frame: the next query sees the new pose.
    parent.transform().set_position({10, 0, 0});
    // The old place must be empty as well as the new one filled.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_NEAR(Physics::raycast({10, 0, 0}, {0, 0, 1})->distance, 4.5f, 1e-4f);
    // A quarter turn about Y carries the child's +Z offset to world +X, putting it at (15, 0, 0)
    // with its near face still 4.5 away.
    parent.transform().set_euler_angles({0, 90, 0});  // child now at +X of the parent
    EXPECT_NEAR(Physics::raycast({10, 0, 0}, {1, 0, 0})->distance, 4.5f, 1e-4f);
    // The parent's scale doubles the child's offset as well as its cube: the centre is 10 away and
    // the half size is 1, so the face is at 9.
    parent.transform().set_local_scale({2, 2, 2});
    EXPECT_NEAR(Physics::raycast({10, 0, 0}, {1, 0, 0})->distance, 9.0f, 1e-4f);
    // Running frames must leave the pose as the query already saw it, neither reverting it nor
    // applying the scale again.
    frames(3);
    EXPECT_NEAR(Physics::raycast({10, 0, 0}, {1, 0, 0})->distance, 9.0f, 1e-4f);
}

// Every collider below a moved object follows it, however deep, several to an object; ones
// that leave or die after a move and before the next query are simply gone.
TEST_F(Queries, CollidersBelowAMovedObjectFollowIt) {
    // Local offsets add up, so Leaf stands 10 m from Root. Its box is raised 2 m by its centre
    // while its sphere stays on the axis, which lets a ray at y = 0 or y = 2 pick out one of them.
    GameObject& root = scene().create("Root");
    GameObject& mid = scene().create("Mid", &root);
    GameObject& leaf = scene().create("Leaf", &mid);
    mid.transform().set_local_position({0, 0, 5});
    leaf.transform().set_local_position({0, 0, 5});
    mid.add_component<BoxCollider>();
    leaf.add_component<BoxCollider>().set_center({0, 2, 0});
    leaf.add_component<SphereCollider>();
    ASSERT_NEAR(Physics::raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, 1e-4f);

    // A null name marks a ray that must miss; its distance of -1 is not compared.
    struct Case {
        glm::vec3 origin;
        glm::vec3 direction;
        float distance;
        const char* name;
    };
    root.transform().set_position({20, 0, 0});
    // The first ray looks where the objects used to be. The two for Leaf start at z = 7.5, beyond
    // Mid's back face at 5.5, and meet a surface at 9.5, hence 2. The last, at y = 4, passes over
    // Leaf's box, whose top is at 2.5.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, -1, nullptr},      {{20, 0, 0}, {0, 0, 1}, 4.5f, "Mid"},
        {{20, 0, 7.5f}, {0, 0, 1}, 2.0f, "Leaf"},  // the sphere
        {{20, 2, 7.5f}, {0, 0, 1}, 2.0f, "Leaf"},  // the box above it
        {{20, 4, 0}, {0, 0, 1}, -1, nullptr},
    };
    for (const Case& c : cases) {
        const auto hit = Physics::raycast(c.origin, c.direction, 50);
        ASSERT_EQ(hit.has_value(), c.name != nullptr) << c.origin.z << " " << c.origin.y;
        if (!hit) continue;
        EXPECT_EQ(hit->collider->name(), c.name);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    }

    // Moved again, then disabled or destroyed before anything looks.
    root.transform().set_position({40, 0, 0});
    // Mid's box is nearer than Leaf's sphere, so hitting "Leaf" shows that the disabled box is
    // gone even though its move was never queried.
    mid.get_component<BoxCollider>()->set_enabled(false);
    EXPECT_EQ(Physics::raycast({40, 0, 0}, {0, 0, 1})->collider->name(), "Leaf");
    root.transform().set_position({60, 0, 0});
    scene().destroy_immediate(leaf);
    EXPECT_FALSE(Physics::raycast({60, 0, 0}, {0, 0, 1}));
    // The box was off while Root moved from x = 40 to x = 60, so it must come back at the current
    // pose and not where it was switched off.
    mid.get_component<BoxCollider>()->set_enabled(true);
    EXPECT_EQ(Physics::raycast({60, 0, 0}, {0, 0, 1})->collider->name(), "Mid");
    frames(2);
    // Leaf's box and sphere must have left the world's count too, not just the query results.
    EXPECT_EQ(world().collider_count(), 1u);
}

// No frame runs anywhere in this test, so each setter has to take effect by the very next query.
TEST_F(Queries, RunTimeChangesAreSeenAtOnce) {
    GameObject& go = box("Box", {0, 0, 5}, {1, 1, 1});
    auto& collider = *go.get_component<BoxCollider>();

    // Half the new depth is 1.5, so the face moves to 5 - 1.5 = 3.5; shifting the centre by 1 then
    // puts it at 6 - 1.5 = 4.5.
    collider.set_size({1, 1, 3});
    EXPECT_NEAR(Physics::raycast({0, 0, 0}, {0, 0, 1})->distance, 3.5f, 1e-4f);
    collider.set_center({0, 0, 1});
    EXPECT_NEAR(Physics::raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, 1e-4f);
    go.set_layer(kNpcsLayer);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, layer_bit(kDefaultLayer)));
    collider.set_trigger(true);
    // The mask accepts every layer here, so only the trigger flag can hide the box.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, QueryTriggers::Ignore));

    collider.set_enabled(false);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
    collider.set_enabled(true);
    EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
    go.set_active(false);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
    go.set_active(true);
    EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(Queries, RemovingCollidersAtRunTime) {
    GameObject& a = box("A", {0, 0, 3}, {1, 1, 1});
    GameObject& b = box("B", {0, 0, 6}, {1, 1, 1});
    box("C", {0, 0, 9}, {1, 1, 1});
    // destroy() on a component waits for the end of the frame, and until then the collider still
    // answers queries; destroy_immediate() on an object, used for B below, takes effect at once.
    destroy(*a.get_component<BoxCollider>());
    EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1})->collider->name(), "A");  // until frame end
    frames(1);
    EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1})->collider->name(), "B");
    // Only the component was destroyed: object A lives on without a collider.
    EXPECT_EQ(a.get_component<BoxCollider>(), nullptr);
    scene().destroy_immediate(b);
    EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1})->collider->name(), "C");
    EXPECT_EQ(world().collider_count(), 1u);
    frames(2);
}

TEST_F(Queries, HitOnABodysChildReportsTheBody) {
    GameObject& root = scene().create("Crate");
    root.transform().set_position({0, 0, 5});
    auto& rb = root.add_component<Rigidbody>();
    rb.set_use_gravity(false);
    GameObject& part = scene().create("Lid", &root);
    part.add_component<BoxCollider>();
    auto hit = Physics::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Lid");
    // The collider names the part that was struck, while rigidbody and transform belong to the
    // body further up the hierarchy. Code that wants the struck part must go through the collider.
    EXPECT_EQ(hit->rigidbody, &rb);
    EXPECT_EQ(hit->transform, &root.transform());
    EXPECT_EQ(part.get_component<BoxCollider>()->attached_rigidbody(), &rb);
}

// Each unusable collider stands on the ray in front of "Real", so any that still had a shape would
// be reported first. The causes are a zero size, a negative size, a NaN radius, a negative height
// and a scale flattened to zero on one axis.
TEST_F(Queries, DegenerateInputFindsNothing) {
    box("Flat", {0, 0, 3}, {1, 0, 1});
    box("Negative", {0, 0, 5}, {-1, 1, 1});
    GameObject& ball = scene().create("NaNBall");
    ball.transform().set_position({0, 0, 7});
    ball.add_component<SphereCollider>().set_radius(std::nanf(""));
    GameObject& capsule = scene().create("NegativeCapsule");
    capsule.transform().set_position({0, 0, 9});
    capsule.add_component<CapsuleCollider>().set_height(-1);
    GameObject& squashed = box("Squashed", {0, 0, 11}, {1, 1, 1});
    squashed.transform().set_local_scale({1, 0, 1});
    box("Real", {0, 0, 13}, {1, 1, 1});
    frames(2);

    EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1})->collider->name(), "Real");
    EXPECT_EQ(Physics::raycast_all({0, 0, 0}, {0, 0, 1}).size(), 1u);
    // The sphere covers z from 2.5 to 11.5, which holds the centres of all five degenerate objects
    // but stops short of the face of "Real" at 12.5.
    EXPECT_EQ(Physics::overlap_sphere({0, 0, 7}, 4.5f).size(), 0u);

    const float nan = std::nanf("");
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}));        // zero-length direction
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 0.0f));  // no distance
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, nan));
    EXPECT_FALSE(Physics::raycast({nan, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, nan, 1}));
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, 0));
    EXPECT_FALSE(Physics::sphere_cast({0, 0, 0}, -1, {0, 0, 1}));
    EXPECT_FALSE(Physics::sphere_cast({0, 0, 0}, 0.5f, {0, 0, 0}));
    // Centred inside "Real", so it is the negative radius that empties the result, not a lack of
    // anything to find.
    EXPECT_TRUE(Physics::overlap_sphere({0, 0, 13}, -1).empty());
    EXPECT_FALSE(Physics::check_sphere({nan, 0, 13}, 1));
    // Equal end points give a line with no length and no direction.
    EXPECT_FALSE(Physics::linecast({0, 0, 0}, {0, 0, 0}));
    EXPECT_TRUE(logged("non-finite"));

    // A degenerate shape that becomes valid is found again.
    ball.get_component<SphereCollider>()->set_radius(0.5f);
    // The ball at z = 7 is nearer than "Real", so it becomes the first hit as soon as its radius
    // is valid, with no frame run in between.
    EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers)->collider->name(), "NaNBall");
    capsule.get_component<CapsuleCollider>()->set_direction(7);
    EXPECT_TRUE(logged("direction 7 is not 0..2"));
}

}  // namespace
}  // namespace sp::test
