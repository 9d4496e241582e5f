/*
 * Checks the collision world's ray, sweep and overlap queries in two ways. Small hand-made scenes
 * pin down exact answers, filters, dead ids and bad input, with a captured log showing which
 * mistakes are reported. A seeded random scene then puts the same queries beside plain loops over
 * its shapes, so a shape the tree misses or wrongly returns shows up as a mismatch. The loops that
 * work from a snapshot need it retaken after the world changes and before the next comparison. The
 * last test compares queries inside a region with the same queries outside it.
 */
#include "engine/physics/collision_world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/util/log.h"

namespace sp {
namespace {

using geom::Box;
using geom::Capsule;
using geom::Shape;
using geom::Sphere;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Layer numbers, not masks: shapes are added with the number itself, while queries shift it, as in
// 1u << kNpc.
constexpr std::uint32_t kNpc = 13;
constexpr std::uint32_t kPlayer = 11;

// Overlap queries report in tree order; compare them as sets.
std::vector<ShapeId> sorted(std::vector<ShapeId> ids) {
    // Works on its by-value copy, so the vector a query filled keeps its own order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A quiet log per test, so that tests can look for the lines bad input must produce.
class QuietLog : public ::testing::Test {
  protected:
    // GoogleTest builds the whole fixture, derived members included, before it calls SetUp.
    // Anything logged while a derived fixture adds its shapes in member initialisers is therefore
    // not captured here.
    void SetUp() override {
        log_.set_echo(false);
        Log::install(&log_);
    }
    // Uninstalls the log while log_ still exists; the member dies with the fixture straight
    // afterwards, and the installed pointer would dangle into the next test.
    void TearDown() override { Log::install(nullptr); }
    bool logged(std::string_view fragment) const { return log_.contains(fragment); }
    Log log_;
};

// Gives the quiet log but no shapes, for tests that build a world of their own and count or fill
// it from empty.
class CollisionWorldRecords : public QuietLog {};

// Along +x from the origin: a trigger ball at 4, a wall at 9.5, a pillar at 19.
class CollisionWorldQueries : public QuietLog {
  protected:
    // Must stay declared above the ids: members are initialised in declaration order, and the
    // initialisers below call add() on it.
    CollisionWorld world;
    int wall_owner = 0;
    // The near side is centre 5 less radius 1, so 4. Being the only trigger, and the nearest
    // shape, it shows at once whether a query let triggers through.
    ShapeId ball = world.add(Sphere{{5, 0, 0}, 1}, kPlayer, true, nullptr);
    // The last triple holds half extents: the wall spans x 9.5 to 10.5 and y and z -5 to 5. It
    // alone carries a user pointer.
    ShapeId wall = world.add(Box{{10, 0, 0}, {1, 0, 0, 0}, {0.5f, 5, 5}}, 0, false, &wall_owner);
    // The segment runs from y = -1 to 1 and the radius adds 1 all round, so the pillar reaches y =
    // -2 to 2 and its near side is at x = 19.
    ShapeId pillar = world.add(Capsule{{20, -1, 0}, {20, 1, 0}, 1}, kNpc, false, nullptr);
    std::vector<ShapeId> found;
    std::vector<QueryHit> hits;

    // By default triggers are ignored, so a bare ray() passes the ball and reports the wall. Tests
    // that write ray()->id rely on something being hit.
    std::optional<QueryHit> ray(std::uint32_t mask = kAllLayers,
                                QueryTriggers t = QueryTriggers::Ignore, float max = 100) const {
        return world.raycast({0, 0, 0}, {1, 0, 0}, max, mask, t);
    }
};

// Each row of the table changes the mask, the trigger rule or the length. A row expecting kNoShape
// leaves its distance at 0, which is not compared.
TEST_F(CollisionWorldQueries, RaycastFindsTheNearestShapeThatPassesMaskAndTriggers) {
    struct Case {
        const char* name;
        std::uint32_t mask;
        QueryTriggers triggers;
        float max;
        ShapeId expected;
        float distance;
    } cases[] = {
        {"everything", kAllLayers, QueryTriggers::Collide, 100, ball, 4},
        {"triggers ignored", kAllLayers, QueryTriggers::Ignore, 100, wall, 9.5f},
        {"npc layer only", 1u << kNpc, QueryTriggers::Ignore, 100, pillar, 19},
        {"trigger layer, triggers ignored", 1u << kPlayer, QueryTriggers::Ignore, 100, kNoShape, 0},
        {"trigger layer, triggers collide", 1u << kPlayer, QueryTriggers::Collide, 100, ball, 4},
        {"mask of zero", 0, QueryTriggers::Collide, 100, kNoShape, 0},
        {"too short", kAllLayers, QueryTriggers::Ignore, 9.4f, kNoShape, 0},
    };
    for (const auto& c : cases) {
        const auto hit = ray(c.mask, c.triggers, c.max);
        // Stops the test on a wrong hit or miss, so the checks below never read an empty optional.
        ASSERT_EQ(hit.has_value(), c.expected != kNoShape) << c.name;
        if (!hit) continue;
        EXPECT_EQ(hit->id, c.expected) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-5f) << c.name;
        // The ray starts at the origin and runs along +x, so the hit point's x equals the
        // distance.
        EXPECT_NEAR(hit->point.x, c.distance, 1e-5f) << c.name;
        EXPECT_NEAR(hit->normal.x, -1.0f, 1e-5f) << c.name;
    }
    // The direction need not be unit; distances stay in metres.
    const auto scaled = world.raycast({0, 0, 0}, {7, 0, 0}, 100, kAllLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(scaled);
    // Were distance counted in multiples of the direction given, a direction of length 7 would
    // report 9.5 / 7, about 1.36.
    EXPECT_NEAR(scaled->distance, 9.5f, 1e-5f);
}

TEST_F(CollisionWorldQueries, RaycastAllListsEveryHitNearestFirst) {
    world.raycast_all({0, 0, 0}, {1, 0, 0}, 100, kAllLayers, QueryTriggers::Collide, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].id, ball);
    EXPECT_EQ(hits[1].id, wall);
    EXPECT_EQ(hits[2].id, pillar);
    EXPECT_NEAR(hits[2].distance, 19.0f, 1e-5f);
    // Reverse direction gives the reverse order; the old contents are cleared.
    world.raycast_all({30, 0, 0}, {-1, 0, 0}, 100, kAllLayers, QueryTriggers::Ignore, hits);
    // From x = 30 the pillar's far side at 21 is 9 m away and the wall's at 10.5 is 19.5 m away;
    // the ball is left out as a trigger.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].id, pillar);
    EXPECT_EQ(hits[1].id, wall);
    // hits still holds two entries here, so this also shows that a query finding nothing empties
    // the vector.
    world.raycast_all({0, 0, 0}, {1, 0, 0}, 100, 0, QueryTriggers::Collide, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(CollisionWorldQueries, SphereCastStopsAtFirstContact) {
    auto hit =
        world.sphere_cast({0, 0, 0}, 0.5f, {1, 0, 0}, 100, kAllLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->id, wall);
    // The distance is how far the sphere's centre travels: the face at 9.5 less the radius 0.5
    // gives 9. The contact point lies on the wall itself, at 9.5.
    EXPECT_NEAR(hit->distance, 9.0f, 1e-5f);
    EXPECT_NEAR(hit->point.x, 9.5f, 1e-5f);
    // Passing the ball 1.3 m off its centre still touches it with a 0.5 m sphere.
    hit = world.sphere_cast({0, 1.3f, 0}, 0.5f, {1, 0, 0}, 100, kAllLayers, QueryTriggers::Collide);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->id, ball);
    // Contact comes when the centres are 1.5 m apart. With 1.3 m of that sideways, sqrt(2.25 -
    // 1.69) = 0.748 m is left along x, so the sphere stops at 5 - 0.748 = 4.252.
    EXPECT_NEAR(hit->distance, 5.0f - std::sqrt(1.5f * 1.5f - 1.3f * 1.3f), 1e-4f);
    // Going over the wall (top at y = 5) and the pillar.
    EXPECT_FALSE(
        world.sphere_cast({0, 6, 0}, 0.5f, {1, 0, 0}, 100, kAllLayers, QueryTriggers::Collide));
}

TEST_F(CollisionWorldQueries, OverlapQueriesFilterExactly) {
    world.overlap_sphere({0, 0, 0}, 30, kAllLayers, QueryTriggers::Collide, found);
    EXPECT_EQ(sorted(found), (std::vector<ShapeId>{ball, wall, pillar}));
    world.overlap_sphere({0, 0, 0}, 30, kAllLayers, QueryTriggers::Ignore, found);
    EXPECT_EQ(sorted(found), (std::vector<ShapeId>{wall, pillar}));
    world.overlap_sphere({0, 0, 0}, 30, 1u << kNpc, QueryTriggers::Ignore, found);
    EXPECT_EQ(sorted(found), (std::vector<ShapeId>{pillar}));
    // Inside the wall's bounding box corner region but outside the wall itself.
    world.overlap_sphere({11.1f, 5.6f, 5.6f}, 1.0f, kAllLayers, QueryTriggers::Collide, found);
    // The wall's nearest corner is (10.5, 5, 5), 0.6 m off on each axis: sqrt(3 * 0.36) = 1.04 m,
    // just beyond the 1 m radius.
    EXPECT_TRUE(found.empty());
    // Now 0.5 m off on each axis, so the corner is 0.87 m away and inside the sphere.
    world.overlap_sphere({11, 5.5f, 5.5f}, 1.0f, kAllLayers, QueryTriggers::Collide, found);
    EXPECT_EQ(sorted(found), (std::vector<ShapeId>{wall}));
    // The two axes are 1.5 m apart and the radii add up to 0.6 + 1 = 1.6, so the capsules overlap
    // by 0.1 m.
    world.overlap_capsule({18.5f, 5, 0}, {18.5f, -5, 0}, 0.6f, kAllLayers, QueryTriggers::Collide,
                          found);
    EXPECT_EQ(sorted(found), (std::vector<ShapeId>{pillar}));
    // Spans x 5.5 to 9.5: it cuts into the ball, which ends at 6, and only meets the wall's face
    // at 9.5. Bare contact counts as an overlap.
    world.overlap_box({7.5f, 0, 0}, {1, 0, 0, 0}, {2, 0.5f, 0.5f}, kAllLayers,
                      QueryTriggers::Collide, found);
    EXPECT_EQ(sorted(found), (std::vector<ShapeId>{ball, wall}));
    world.overlap_sphere({0, 0, 0}, 30, 0, QueryTriggers::Collide, found);
    EXPECT_TRUE(found.empty());
}

// The shape asked about is left out of its own answer. It must be enabled and known to the world,
// otherwise the result is emptied and nothing is found.
TEST_F(CollisionWorldQueries, OverlappingFindsTheOthersTouchingAShape) {
    world.overlapping(ball, found);
    EXPECT_TRUE(found.empty());
    // Moved to span x 8 to 10, the ball now reaches past the wall's face at 9.5.
    ASSERT_TRUE(world.update(ball, Sphere{{9, 0, 0}, 1}));
    world.overlapping(ball, found);
    EXPECT_EQ(sorted(found), (std::vector<ShapeId>{wall}));
    world.overlapping(wall, found);  // triggers included by default
    EXPECT_EQ(sorted(found), (std::vector<ShapeId>{ball}));
    world.overlapping(wall, kAllLayers, QueryTriggers::Ignore, found);
    EXPECT_TRUE(found.empty());
    // Disabling works both ways: the ball is no longer found by the wall, and asking from the ball
    // finds nothing although the two still overlap.
    ASSERT_TRUE(world.set_enabled(ball, false));
    world.overlapping(wall, found);
    EXPECT_TRUE(found.empty());
    world.overlapping(ball, found);
    EXPECT_TRUE(found.empty());
    world.overlapping(ShapeId{12345}, found);
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(logged("unknown shape id 12345"));
}

TEST_F(CollisionWorldQueries, RemovedShapesAreGoneAndTheirIdsStayDead) {
    ASSERT_TRUE(world.remove(wall));
    EXPECT_FALSE(world.contains(wall));
    EXPECT_EQ(world.size(), 2u);
    // With the wall gone the same ray carries on to the pillar at 19, so the tree has dropped the
    // shape along with its record.
    EXPECT_EQ(ray()->id, pillar);
    EXPECT_EQ(world.user(wall), nullptr);
    EXPECT_EQ(world.shape(wall), nullptr);
    // Every change made through a dead id returns false and leaves the world as it was; the reads
    // above return null.
    EXPECT_FALSE(world.remove(wall));
    EXPECT_FALSE(world.update(wall, Sphere{{1, 0, 0}, 1}));
    EXPECT_FALSE(world.set_enabled(wall, true));
    EXPECT_TRUE(logged("remove of unknown shape id"));
    // The slot is reused under a new id; the old one keeps failing.
    const ShapeId again = world.add(Box{{10, 0, 0}, {1, 0, 0, 0}, {0.5f, 5, 5}}, 0, false, nullptr);
    // A caller still holding the old id must not reach the shape that took its place, so the new
    // id has to differ.
    EXPECT_NE(again, wall);
    EXPECT_FALSE(world.contains(wall));
    EXPECT_EQ(ray()->id, again);
}

TEST_F(CollisionWorldQueries, UpdatesMoveShapesInTheTree) {
    ASSERT_TRUE(world.update(wall, Box{{30, 0, 0}, {1, 0, 0, 0}, {0.5f, 5, 5}}));
    EXPECT_EQ(ray()->id, pillar);
    // Searches the place the wall left; a stale tree entry would still turn up here.
    world.overlap_sphere({10, 0, 0}, 1, kAllLayers, QueryTriggers::Collide, found);
    EXPECT_TRUE(found.empty());
    const auto back = world.raycast({40, 0, 0}, {-1, 0, 0}, 100, kAllLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, wall);
    // The wall now spans x 29.5 to 30.5, so from x = 40 its face is 9.5 m away. Coming from this
    // side the wall is nearer than the pillar.
    EXPECT_NEAR(back->distance, 9.5f, 1e-5f);
    // Made degenerate it is kept but found by nothing; made valid again it is back.
    ASSERT_TRUE(world.update(wall, Box{{10, 0, 0}, {1, 0, 0, 0}, {0, 5, 5}}));
    // The update with a zero half extent still returned true: the id stays valid and only the log
    // tells the caller that the shape can't be found.
    EXPECT_TRUE(logged("made degenerate"));
    EXPECT_EQ(ray()->id, pillar);
    ASSERT_TRUE(world.update(wall, Box{{10, 0, 0}, {1, 0, 0, 0}, {0.5f, 5, 5}}));
    EXPECT_EQ(ray()->id, wall);
}

TEST_F(CollisionWorldQueries, EnabledLayerTriggerAndUserFlags) {
    EXPECT_EQ(world.user(wall), &wall_owner);
    int other = 0;
    ASSERT_TRUE(world.set_user(wall, &other));
    EXPECT_EQ(world.user(wall), &other);

    ASSERT_TRUE(world.set_enabled(wall, false));
    EXPECT_FALSE(world.is_enabled(wall));
    EXPECT_EQ(ray()->id, pillar);
    ASSERT_TRUE(world.set_enabled(wall, true));
    EXPECT_EQ(ray()->id, wall);

    ASSERT_TRUE(world.set_layer(wall, 5));
    EXPECT_EQ(world.layer(wall), 5u);
    // Layer 0 was the wall's old layer and nothing else is on it, so a mask of that bit alone must
    // now miss.
    EXPECT_FALSE(ray(1u << 0));
    EXPECT_EQ(ray(1u << 5)->id, wall);
    // A layer out of range is not refused: the call succeeds, logs the number and puts the shape
    // on layer 0.
    ASSERT_TRUE(world.set_layer(wall, 40));
    EXPECT_TRUE(logged("layer 40 is not 0..31"));
    EXPECT_EQ(world.layer(wall), 0u);

    ASSERT_TRUE(world.set_trigger(wall, true));
    EXPECT_TRUE(world.is_trigger(wall));
    EXPECT_EQ(ray()->id, pillar);
    // With triggers let through, the ball at 4 is nearer than the wall, which is now a trigger
    // too.
    EXPECT_EQ(ray(kAllLayers, QueryTriggers::Collide)->id, ball);
}

TEST_F(CollisionWorldQueries, BadQueriesFindNothing) {
    const auto t = QueryTriggers::Collide;
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}, 100, kAllLayers, t));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {1, 0, 0}, 0, kAllLayers, t));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {1, 0, 0}, -5, kAllLayers, t));
    // Has to come before the NaN queries below, which do write to the log.
    EXPECT_FALSE(log_.contains("CollisionWorld"));  // ordinary "finds nothing" cases are quiet
    EXPECT_FALSE(world.raycast({kNaN, 0, 0}, {1, 0, 0}, 100, kAllLayers, t));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {1, kNaN, 0}, 100, kAllLayers, t));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {1, 0, 0}, kNaN, kAllLayers, t));
    // One line for each bad argument: origin, direction and distance.
    EXPECT_EQ(log_.count("raycast with a non-finite"), 3);
    EXPECT_FALSE(world.sphere_cast({0, 0, 0}, 0, {1, 0, 0}, 100, kAllLayers, t));
    EXPECT_FALSE(world.sphere_cast({0, 0, 0}, kNaN, {1, 0, 0}, 100, kAllLayers, t));
    EXPECT_FALSE(world.sphere_cast({0, 0, 0}, 1, {0, 0, 0}, 100, kAllLayers, t));
    EXPECT_TRUE(logged("sphere_cast radius 0"));
    world.raycast_all({kNaN, 0, 0}, {1, 0, 0}, 100, kAllLayers, t, hits);
    EXPECT_TRUE(hits.empty());
    // Puts a stale id in the output first, so the check after the negative radius proves that a
    // rejected query clears it.
    found.push_back(wall);
    world.overlap_sphere({0, 0, 0}, -1, kAllLayers, t, found);
    EXPECT_TRUE(found.empty());
    world.overlap_box({10, 0, 0}, {1, 0, 0, 0}, {kNaN, 1, 1}, kAllLayers, t, found);
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(logged("overlap query with a degenerate shape"));
}

TEST_F(CollisionWorldQueries, StartingInsideAShapeDoesNotHitIt) {
    // Starts at the wall's centre. The face it would leave through, at 10.5, is not reported, and
    // the first hit is the pillar.
    const auto hit = world.raycast({10, 0, 0}, {1, 0, 0}, 100, kAllLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->id, pillar);
    world.raycast_all({10, 0, 0}, {-1, 0, 0}, 100, kAllLayers, QueryTriggers::Collide, hits);
    // Going back along -x, the wall is again left out and only the ball remains, entered from its
    // far side at x = 6.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].id, ball);
}

TEST_F(CollisionWorldRecords, DegenerateShapesAreKeptButNeverFound) {
    CollisionWorld world;
    // A half extent of 0 in y makes a sheet with no thickness. It gets a usable id and can be
    // given a proper shape later by update().
    const ShapeId flat = world.add(Box{{0, 0, 0}, {1, 0, 0, 0}, {1, 0, 1}}, 0, false, nullptr);
    EXPECT_TRUE(logged("degenerate shape added"));
    EXPECT_TRUE(world.contains(flat));
    EXPECT_FALSE(world.raycast({0, 5, 0}, {0, -1, 0}, 10, kAllLayers, QueryTriggers::Collide));
    std::vector<ShapeId> found;
    world.overlapping(flat, found);
    EXPECT_TRUE(found.empty());
    ASSERT_TRUE(world.update(flat, Box{{0, 0, 0}, {1, 0, 0, 0}, {1, 0.1f, 1}}));
    const auto hit = world.raycast({0, 5, 0}, {0, -1, 0}, 10, kAllLayers, QueryTriggers::Collide);
    ASSERT_TRUE(hit);
    // The box's top is now at y = 0.1, so a ray falling from y = 5 travels 4.9.
    EXPECT_NEAR(hit->distance, 4.9f, 1e-5f);
    const ShapeId bad_layer = world.add(Sphere{{0, 0, 0}, 1}, 32, false, nullptr);
    EXPECT_TRUE(logged("layer 32 is not 0..31"));
    EXPECT_EQ(world.layer(bad_layer), 0u);
}

// One shape stays alive while another is added and removed 10000 times. An id scheme that wrapped
// round within that many reuses would fail the set insertion.
TEST_F(CollisionWorldRecords, IdsNeverRepeatAcrossManyRemovals) {
    CollisionWorld world;
    const ShapeId keep = world.add(Sphere{{0, 0, 0}, 1}, 0, false, nullptr);
    std::set<ShapeId> seen{keep};
    for (int i = 0; i < 10000; ++i) {
        const ShapeId id = world.add(Sphere{{3, 0, 0}, 1}, 0, false, nullptr);
        ASSERT_NE(id, kNoShape);
        ASSERT_TRUE(seen.insert(id).second) << "id reused after " << i << " removals";
        ASSERT_TRUE(world.remove(id));
    }
    EXPECT_EQ(world.size(), 1u);
    EXPECT_TRUE(world.contains(keep));
    // clear() retires ids still in use as well: the one kept through the loop is no longer known.
    world.clear();
    EXPECT_EQ(world.size(), 0u);
    EXPECT_FALSE(world.contains(keep));
    EXPECT_FALSE(world.raycast({-5, 0, 0}, {1, 0, 0}, 10, kAllLayers, QueryTriggers::Collide));
}

// The scene of the speed targets: 500 rotated boxes and 30 standing capsules in
// 100 x 100 x 20 m. Every 10th box is a trigger; capsules are on the NPC layer.
struct RandomScene {
    CollisionWorld world;
    // Order matters: indices 0 to 499 are boxes and 500 onwards are capsules, and the moving test
    // picks shapes by those ranges.
    std::vector<ShapeId> ids;
    // The fixed seed makes a failing query come back on the next run. Scene and queries draw from
    // this one generator, so one draw more or less changes everything after it.
    std::mt19937 rng{2024};

    float uniform(float lo, float hi) {
        return lo + (hi - lo) * std::uniform_real_distribution<float>(0.0f, 1.0f)(rng);
    }
    glm::vec3 point() { return {uniform(-50, 50), uniform(0, 20), uniform(-50, 50)}; }
    // Normalising three independent normal draws gives directions spread evenly over the sphere;
    // points from a cube would crowd towards its corners. rotation() does the same with four.
    glm::vec3 direction() {
        std::normal_distribution<float> n;
        return glm::normalize(glm::vec3(n(rng), n(rng), n(rng)));
    }
    glm::quat rotation() {
        std::normal_distribution<float> n;
        return glm::normalize(glm::quat(n(rng), n(rng), n(rng), n(rng)));
    }
    // The base is the lower end of the segment. Both caps add a radius, so total heights run from
    // 0.8 + 0.6 = 1.4 m to 1.6 + 1.2 = 2.8 m.
    Capsule capsule() {
        const glm::vec3 base = point();
        const float r = uniform(0.3f, 0.6f);
        return {base, base + glm::vec3(0, uniform(0.8f, 1.6f), 0), r};
    }

    RandomScene() {
        for (int i = 0; i < 500; ++i) {
            const glm::vec3 size(uniform(0.5f, 5), uniform(0.5f, 5), uniform(0.5f, 5));
            // Sizes are full lengths, halved here because Box takes half extents.
            ids.push_back(
                world.add(Box{point(), rotation(), size * 0.5f}, 0, i % 10 == 0, nullptr));
        }
        for (int i = 0; i < 30; ++i) {
            ids.push_back(world.add(capsule(), kNpc, false, nullptr));
        }
        world.optimize();
        // Comes last, since it copies what the world holds at that moment.
        snapshot();
    }

    // A plain copy of the records for the brute-force loops; refresh after changes.
    struct Copy {
        ShapeId id;
        Shape shape;
        std::uint32_t layer;
        bool trigger;
        bool enabled;
    };
    std::vector<Copy> copy;
    // Every id in ids must be live: shape() returns null for a removed one and is dereferenced
    // here.
    void snapshot() {
        copy.clear();
        for (ShapeId id : ids) {
            copy.push_back({id, *world.shape(id), world.layer(id), world.is_trigger(id),
                            world.is_enabled(id)});
        }
    }

    // The reference answer: applies the enabled, layer and trigger filters to each copied shape,
    // tests the survivors one by one and keeps the nearest.
    std::optional<QueryHit> brute_raycast(glm::vec3 o, glm::vec3 d, float max, std::uint32_t mask,
                                          QueryTriggers t) const {
        std::optional<QueryHit> best;
        for (const Copy& c : copy) {
            if (!c.enabled || !((mask >> c.layer) & 1u)) continue;
            if (t == QueryTriggers::Ignore && c.trigger) continue;
            const auto hit = geom::raycast(c.shape, o, d, max);
            // Strictly less, so of two shapes at the same distance the earlier one stays. The tree
            // may settle on the other, which expect_same allows for.
            if (hit && (!best || hit->distance < best->distance)) {
                best = QueryHit{c.id, hit->distance, hit->point, hit->normal};
            }
        }
        return best;
    }
};

// Compares one query with its brute-force answer; exact ties may pick either shape.
void expect_same(const std::optional<QueryHit>& fast, const std::optional<QueryHit>& slow,
                 int query) {
    // A failed ASSERT leaves only this helper, not the test that called it. Loops that should stop
    // at the first mismatch check HasFatalFailure() after the call.
    ASSERT_EQ(fast.has_value(), slow.has_value()) << "query " << query;
    if (!fast) return;
    ASSERT_NEAR(fast->distance, slow->distance, 1e-4f) << "query " << query;
    if (fast->id != slow->id) {
        // A different shape is accepted only at exactly the same distance; being within the
        // tolerance above is not enough.
        ASSERT_EQ(fast->distance, slow->distance) << "query " << query;
    }
}

TEST(CollisionWorldExactness, HundredThousandRaysMatchBruteForce) {
    RandomScene scene;
    const std::uint32_t masks[] = {kAllLayers, 1u << 0, 1u << kNpc};
    int hits = 0;
    for (int i = 0; i < 100000; ++i) {
        const glm::vec3 o = scene.point();
        const glm::vec3 d = scene.direction();
        const std::uint32_t mask = masks[i % 3];
        // The mask changes with every ray and the trigger rule after every third, so each run of
        // six rays covers all six pairings.
        const auto t = (i / 3) % 2 ? QueryTriggers::Collide : QueryTriggers::Ignore;
        const auto fast = scene.world.raycast(o, d, 100, mask, t);
        hits += fast.has_value();
        expect_same(fast, scene.brute_raycast(o, d, 100, mask, t), i);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(hits, 15000);  // a dense enough scene for the comparison to mean something
}

TEST(CollisionWorldExactness, SweepsOverlapsAndAllHitsMatchBruteForce) {
    RandomScene scene;
    std::vector<QueryHit> all;
    std::vector<ShapeId> found;
    for (int i = 0; i < 3000; ++i) {
        const glm::vec3 o = scene.point();
        const glm::vec3 d = scene.direction();
        const float r = scene.uniform(0.1f, 1.5f);
        std::optional<QueryHit> slow;
        std::vector<ShapeId> slow_all;
        std::vector<ShapeId> slow_overlap;
        // Needs no filters: the scene is fresh, so every shape is enabled, and the queries below
        // take all layers and triggers.
        for (ShapeId id : scene.ids) {
            const Shape& s = *scene.world.shape(id);
            const auto hit = geom::sphere_cast(s, o, r, d, 60);
            if (hit && (!slow || hit->distance < slow->distance)) {
                slow = QueryHit{id, hit->distance, hit->point, hit->normal};
            }
            if (geom::raycast(s, o, d, 60)) slow_all.push_back(id);
            // The radius is scaled up to between 0.8 and 12 m, so that overlaps often gather
            // several shapes.
            if (geom::overlaps(Shape{Sphere{o, r * 8}}, s)) slow_overlap.push_back(id);
        }
        expect_same(scene.world.sphere_cast(o, r, d, 60, kAllLayers, QueryTriggers::Collide), slow,
                    i);
        scene.world.raycast_all(o, d, 60, kAllLayers, QueryTriggers::Collide, all);
        std::vector<ShapeId> fast_all;
        for (const auto& h : all)
            fast_all.push_back(h.id);
        // Order is checked on the hits themselves; the ids are sorted afterwards, as the
        // brute-force list follows insertion order.
        EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const auto& a, const auto& b) {
            return a.distance < b.distance;
        }));
        std::sort(fast_all.begin(), fast_all.end());
        std::sort(slow_all.begin(), slow_all.end());
        ASSERT_EQ(fast_all, slow_all) << "query " << i;
        scene.world.overlap_sphere(o, r * 8, kAllLayers, QueryTriggers::Collide, found);
        std::sort(slow_overlap.begin(), slow_overlap.end());
        ASSERT_EQ(sorted(found), slow_overlap) << "query " << i;
    }
}

// Each round changes the world through moves, replacements and toggles, then takes a new snapshot
// and compares rays and overlaps with brute force.
TEST(CollisionWorldExactness, MovingAddingAndRemovingKeepsQueriesExact) {
    RandomScene scene;
    std::vector<ShapeId> found;
    for (int round = 0; round < 40; ++round) {
        // Capsules walk a little (most stay inside their fattened leaves) or teleport.
        for (std::size_t k = 500; k < scene.ids.size(); ++k) {
            Capsule c = std::get<Capsule>(*scene.world.shape(scene.ids[k]));
            // Every fifth round sends the capsule to a random point; otherwise it moves less than
            // 0.3 m. Both ends shift by the same step, which keeps its length and upright stance.
            const glm::vec3 step =
                round % 5 == 4 ? scene.point() - c.a : scene.direction() * scene.uniform(0, 0.3f);
            ASSERT_TRUE(
                scene.world.update(scene.ids[k], Capsule{c.a + step, c.b + step, c.radius}));
        }
        // Churn a few boxes and flip some enabled flags.
        const std::size_t victim = static_cast<std::size_t>(round * 7) % 500;
        // The replacement's id goes into the same place in ids, so the list never holds a dead id
        // and its first 500 entries remain boxes.
        ASSERT_TRUE(scene.world.remove(scene.ids[victim]));
        scene.ids[victim] = scene.world.add(Box{scene.point(), scene.rotation(), glm::vec3(1.5f)},
                                            0, false, nullptr);
        scene.world.set_enabled(scene.ids[(round * 13) % 500], round % 2 == 0);
        // Shapes toggled off and on again (pooled objects) take back tree nodes.
        for (std::size_t k = 0; k < 25; ++k) {
            // Steps of 17 reach at most 24 * 17 = 408, below 500, so no box is picked twice in a
            // round.
            const ShapeId id = scene.ids[(static_cast<std::size_t>(round) * 31 + k * 17) % 500];
            const bool on = scene.world.is_enabled(id);
            scene.world.set_enabled(id, !on);
            // Two of every three are put back at once; the others, 9 of the 25, stay flipped for
            // this round's queries.
            if (k % 3 != 0) scene.world.set_enabled(id, on);
        }
        scene.world.settle();
        if (round == 20) scene.world.optimize();
        // Must follow all the changes above, or the brute-force side would answer for the previous
        // round's shapes.
        scene.snapshot();
        for (int i = 0; i < 500; ++i) {
            const glm::vec3 o = scene.point();
            const glm::vec3 d = scene.direction();
            expect_same(scene.world.raycast(o, d, 100, kAllLayers, QueryTriggers::Collide),
                        scene.brute_raycast(o, d, 100, kAllLayers, QueryTriggers::Collide), i);
            if (HasFatalFailure()) return;
        }
        for (std::size_t k = 500; k < scene.ids.size(); ++k) {
            scene.world.overlapping(scene.ids[k], found);
            std::vector<ShapeId> slow;
            const Shape& me = *scene.world.shape(scene.ids[k]);
            for (ShapeId other : scene.ids) {
                // Mirrors the rules of overlapping(): not the shape itself, nothing disabled,
                // triggers included. The capsules asked about are always enabled, as only boxes
                // are toggled.
                if (other != scene.ids[k] && scene.world.is_enabled(other) &&
                    geom::overlaps(me, *scene.world.shape(other))) {
                    slow.push_back(other);
                }
            }
            std::sort(slow.begin(), slow.end());
            ASSERT_EQ(sorted(found), slow) << "round " << round;
        }
    }
}

}  // namespace
// Queries inside a region test only its shapes; they must answer exactly as the tree does,
// whether they fit the region or not, and a change to the world ends the region.
TEST(CollisionWorldExactness, RegionQueriesAnswerAsTheTree) {
    RandomScene scene;
    std::vector<ShapeId> in_region;
    std::vector<ShapeId> from_tree;
    const std::uint32_t masks[] = {kAllLayers, 1u << kNpc};
    for (int round = 0; round < 300; ++round) {
        const glm::vec3 c = scene.point();
        // Half extents, so regions measure 2 to 12 m along each side.
        const glm::vec3 half(scene.uniform(1, 6), scene.uniform(1, 6), scene.uniform(1, 6));
        const std::uint32_t mask = masks[round % 2];
        for (int i = 0; i < 20; ++i) {
            // Most queries fit the region, some reach out of it, some use another mask.
            const glm::vec3 o =
                c + (glm::vec3(scene.uniform(-1, 1), scene.uniform(-1, 1), scene.uniform(-1, 1)) *
                     half);
            const glm::vec3 d = scene.direction();
            const float r = scene.uniform(0.2f, 0.8f);
            // Every fifth query is 8 m long and often leaves the region; the rest stay under 1.5
            // m.
            const float len = i % 5 == 4 ? 8.0f : scene.uniform(0.1f, 1.5f);
            // The odd query out takes the layers the region lacks: all but the NPC layer or, when
            // the region already has every layer, a mask of 0 that finds nothing.
            const std::uint32_t query_mask = i % 7 == 6 ? kAllLayers ^ mask : mask;
            // The direction is unit length, so this capsule is exactly the space the swept sphere
            // passes through.
            const Capsule cap{o, o + d * len, r};
            scene.world.begin_region({c - half, c + half}, mask, QueryTriggers::Ignore);
            const auto hit =
                scene.world.sphere_cast(o, r, d, len, query_mask, QueryTriggers::Ignore);
            scene.world.overlap(cap, query_mask, QueryTriggers::Ignore, in_region);
            // The region has to end here, so that the same two calls below are answered by the
            // tree.
            scene.world.end_region();
            const auto slow =
                scene.world.sphere_cast(o, r, d, len, query_mask, QueryTriggers::Ignore);
            scene.world.overlap(cap, query_mask, QueryTriggers::Ignore, from_tree);
            ASSERT_EQ(hit.has_value(), slow.has_value()) << "round " << round << " query " << i;
            if (hit) {
                EXPECT_EQ(hit->id, slow->id);
                // Compared exactly, with no tolerance: a region may narrow down which shapes are
                // tested but must not alter the result.
                EXPECT_EQ(hit->distance, slow->distance);
            }
            // Left unsorted on purpose: the ids must come back in the same order too, not just as
            // the same set.
            ASSERT_EQ(in_region, from_tree) << "round " << round << " query " << i;
        }
    }

    // A shape moved into the region after it began is found: the change ended the region.
    const glm::vec3 c(200, 0, 0);
    scene.world.begin_region({c - glm::vec3(5), c + glm::vec3(5)}, kAllLayers,
                             QueryTriggers::Ignore);
    // Nothing in the scene comes near x = 200, so the region starts out empty.
    EXPECT_FALSE(scene.world.sphere_cast(c, 0.5f, {1, 0, 0}, 3, kAllLayers, QueryTriggers::Ignore));
    // Index 1 is a box that is not a trigger; index 0 is one, and this query would ignore it.
    ASSERT_TRUE(scene.world.update(scene.ids[1],
                                   Box{c + glm::vec3(2, 0, 0), {1, 0, 0, 0}, glm::vec3(0.5f)}));
    const auto moved =
        scene.world.sphere_cast(c, 0.5f, {1, 0, 0}, 3, kAllLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->id, scene.ids[1]);
    // The box's near face is 2 - 0.5 = 1.5 m away, and the sphere's radius of 0.5 leaves 1 m of
    // travel.
    EXPECT_NEAR(moved->distance, 1.0f, 1e-4f);
}

}  // namespace sp
