// The navigation mesh: building from boxes or the scene, paths around walls, random points.
#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "kit/botlayer/botlayer_fixture.h"
#include "kit/botlayer/navigation_mesh.h"

namespace sp::test {
namespace {

using botlayer::NavBox;
using botlayer::NavigationMesh;

// An empty path or a single point gives 0, because the loop starts at the second point.
float length_of(const std::vector<glm::vec3>& path) {
    float total = 0;
    for (size_t i = 1; i < path.size(); ++i)
        total += glm::distance(path[i - 1], path[i]);
    return total;
}

// The walls in these tests are centred on z 0, so this tells how far to either side a path swings
// to get round one.
float max_abs_z(const std::vector<glm::vec3>& path) {
    float m = 0;
    for (glm::vec3 p : path)
        m = std::max(m, std::abs(p.z));
    return m;
}

class NavigationMeshTest : public BotLayerTest {};

TEST_F(NavigationMeshTest, PathGoesAroundAWall) {
    NavigationMesh& nav = scene().system<NavigationMesh>();
    // Half sizes again: the wall runs from z -6 to 6 on a floor that ends at 10. A straight line
    // would be 10 m, while the way round an end is about 16 m, hence the limit of 12 below.
    std::vector<NavBox> boxes{{{0, -0.1f, 0}, {10, 0.1f, 10}}, {{0, 1.5f, 0}, {0.5f, 1.5f, 6}}};
    ASSERT_TRUE(nav.build_from_boxes(boxes));
    std::vector<glm::vec3> path;
    ASSERT_TRUE(nav.find_path({-5, 0, 0}, {5, 0, 0}, path));
    ASSERT_GE(path.size(), 3u) << "a straight line would cross the wall";
    EXPECT_NEAR(path.back().x, 5.0f, 0.3f);
    EXPECT_GT(max_abs_z(path), 6.0f) << "the path must pass beyond the wall's end";
    EXPECT_GT(length_of(path), 12.0f);
    for (glm::vec3 p : path)
        EXPECT_NEAR(p.y, 0.0f, 0.35f) << "corners lie on the floor";
}

TEST_F(NavigationMeshTest, SceneBuildUsesOnlyStaticWorldBoxes) {
    floor(10);
    box({0, 1.5f, 0}, {1, 3, 12});              // a real wall
    box({0, 1.5f, 3}, {1, 3, 12}, kNpcsLayer);  // other layer
    // The trigger and the crate both span the full 20 m of the floor at x -3 and x 3. If either
    // one counted, it would cut start from end and no complete path could exist.
    box({-3, 1.5f, 0}, {1, 3, 20}).get_component<BoxCollider>()->set_trigger(true);
    GameObject& crate = box({3, 1.5f, 0}, {1, 3, 20});
    // A kinematic body does not fall or get pushed, yet it can be moved by code, so its box must
    // stay out of the static mesh.
    crate.add_component<Rigidbody>().set_kinematic(true);
    NavigationMesh& nav = scene().system<NavigationMesh>();
    std::vector<glm::vec3> path;
    ASSERT_TRUE(nav.find_path({-5, 0, 0}, {5, 0, 0}, path)) << "built lazily on first use";
    EXPECT_GT(max_abs_z(path), 6.0f) << "the layer-0 wall blocks";
    EXPECT_LT(max_abs_z(path), 9.5f) << "the trigger and the body do not block the gaps";
}

// A builder builds while the scene loads, with the map it will show still hidden; the first
// query keeps that mesh while the boxes are the same and builds again once they are not.
TEST_F(NavigationMeshTest, LoadTimeBuildIsKeptUntilTheBoxesChange) {
    GameObject& map = scene().create("Map");
    GameObject& ground = box({0, -0.1f, 0}, {20, 0.2f, 20});
    // Attached before the map is hidden, so the ground is hidden along with it.
    ground.transform().set_parent(&map.transform());
    map.set_active(false);
    NavigationMesh& nav = scene().system<NavigationMesh>();
    EXPECT_FALSE(nav.build_from_scene()) << "nothing shown, nothing to walk on";
    // Naming the hidden root makes the build include its boxes, which the call without it has just
    // left out.
    ASSERT_TRUE(nav.build_from_scene(&map));
    const std::size_t polygons = nav.polygon_count();
    EXPECT_GT(polygons, 0u);

    map.set_active(true);
    std::vector<glm::vec3> path;
    // Showing the map brings in the same boxes the mesh was built from, so this query must use
    // that mesh as it is.
    ASSERT_TRUE(nav.find_path({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_EQ(path.size(), 2u) << "open floor: straight there";
    EXPECT_FALSE(logged("building again"));

    // Starts over from the visible scene, so the wall added next is the only difference the query
    // can find.
    nav.invalidate();
    ASSERT_TRUE(nav.build_from_scene());
    box({0, 1.5f, 0}, {1, 3, 12});  // a wall after the build
    ASSERT_TRUE(nav.find_path({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_TRUE(logged("building again"));
    EXPECT_GT(max_abs_z(path), 6.0f) << "the new wall blocks";
}

TEST_F(NavigationMeshTest, NoGeometryGivesNoPathsAndNoCrash) {
    NavigationMesh& nav = scene().system<NavigationMesh>();
    // Filled beforehand to show that a failed search empties the caller's path and leaves no old
    // points in it.
    std::vector<glm::vec3> path{{1, 2, 3}};
    EXPECT_FALSE(nav.find_path({0, 0, 0}, {5, 0, 0}, path));
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(nav.ready());
    EXPECT_FALSE(nav.random_point({0, 0, 0}, 5, engine.random()).has_value());
    // One bad coordinate refuses the whole build, and the log says why.
    std::vector<NavBox> bad{{{NAN, 0, 0}, {1, 1, 1}}};
    EXPECT_FALSE(nav.build_from_boxes(bad));
    EXPECT_TRUE(logged("non-finite"));
}

// A floor of 5e8 m once overflowed Recast's grid count, and 2 km took gigabytes.
TEST_F(NavigationMeshTest, GridPastTheCellBudgetIsRefusedWithALogLine) {
    NavigationMesh& nav = scene().system<NavigationMesh>();
    for (const float half : {1000.0f, 2.5e8f}) {
        SCOPED_TRACE(half);
        // Cleared for each size, otherwise the line from the first round would satisfy the check
        // in the second.
        engine.log().clear();
        std::vector<NavBox> floor_only{{{0, -0.1f, 0}, {half, 0.1f, half}}};
        EXPECT_FALSE(nav.build_from_boxes(floor_only));
        EXPECT_TRUE(logged("more than the budget"));
        EXPECT_FALSE(nav.ready());
    }
    std::vector<NavBox> within{{{0, -0.1f, 0}, {150, 0.1f, 150}}};
    EXPECT_TRUE(nav.build_from_boxes(within)) << "a 300 m map fits";
}

TEST_F(NavigationMeshTest, OffMeshEndsAndRandomPointsStayReachable) {
    NavigationMesh& nav = scene().system<NavigationMesh>();
    // Two floors with no connection: the far one is never offered as a patrol point.
    std::vector<NavBox> boxes{{{0, -0.1f, 0}, {5, 0.1f, 5}}, {{30, -0.1f, 0}, {5, 0.1f, 5}}};
    // The floors cover x -5 to 5 and 25 to 35, with 20 m of nothing between them.
    ASSERT_TRUE(nav.build_from_boxes(boxes));
    std::vector<glm::vec3> path;
    EXPECT_FALSE(nav.find_path({0, 0, 0}, {0, 50, 0}, path)) << "end far above the mesh";
    for (int i = 0; i < 20; ++i) {
        // A radius of 40 takes in both floors, so only the missing connection can keep the far one
        // out. Drawing no point at all is allowed; a drawn point must lie on the near floor.
        auto p = nav.random_point({0, 0, 0}, 40, engine.random());
        if (p) {
            EXPECT_LT(p->x, 6.0f);
        }
    }
    // Success does not mean the goal was reached: a caller has to compare the last point with its
    // goal. The goal 50 m above the mesh failed outright, while this one lies on the mesh but
    // cannot be reached.
    ASSERT_TRUE(nav.find_path({0, 0, 0}, {30, 0, 0}, path)) << "partial path to the closest point";
    EXPECT_LT(path.back().x, 6.0f);
}

}  // namespace
}  // namespace sp::test
