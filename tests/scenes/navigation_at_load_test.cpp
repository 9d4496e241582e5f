// Gameplay scenes build the bots' navigation mesh while they load, for the map the match
// shows, so no frame of the match builds it.
#include <gtest/gtest.h>

#include "kit/botlayer/navigation_mesh.h"
#include "scenes/scene_fixture.h"

namespace sp::test {
namespace {

struct Case {
    const char* scene;
    GameMode mode;
    int map;
};

class NavigationAtLoad : public GameplaySceneTest, public ::testing::WithParamInterface<Case> {};

TEST_P(NavigationAtLoad, MeshIsReadyBeforeTheFirstFrameAndKeptThroughTheMatch) {
    const Case& c = GetParam();
    ASSERT_TRUE(start(c.scene, c.mode, c.map, 2)) << engine.scenes().last_error();
    auto& nav = engine.scene().system<botlayer::NavigationMesh>();
    EXPECT_GT(nav.polygon_count(), 0u) << "built while loading";
    engine.run_for(6.0);  // bots are out and walking by now
    EXPECT_GT(nav.polygon_count(), 0u);
    EXPECT_FALSE(logged("building again")) << "the shown map is the one the mesh was built for";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, NavigationAtLoad,
    ::testing::Values(Case{"MapOne", GameMode::Campaign, 1},
                      Case{"MapOne_1", GameMode::Campaign, 2},
                      Case{"MapOne_2", GameMode::MinigunFuryMode, 3},
                      Case{"new map1", GameMode::Campaign, 4},
                      Case{"new map2", GameMode::Campaign, 5}, Case{"TDM", GameMode::TDM, 1},
                      Case{"TDM", GameMode::TDM, 3}, Case{"TDM", GameMode::TDM, 5}),
    [](const auto& info) {
        std::string name = std::string(info.param.scene) + "_" + std::to_string(info.param.map);
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

}  // namespace
}  // namespace sp::test
