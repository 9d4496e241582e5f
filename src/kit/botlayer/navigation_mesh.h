#pragma once
// The walkable surface of one scene (scene.system<NavigationMesh>()), built with Recast from
// static boxes and queried with Detour: every enabled, non-trigger BoxCollider on layer 0
// without a Rigidbody, unless boxes were given with build_from_boxes. A scene without such
// geometry has no mesh: every query fails and bots stand.
//
// Building takes tens of milliseconds, so scene builders build while the scene loads; the first
// query then only checks that the static boxes are still the ones it was built from (a scene
// nobody built for is built at that query, and so is one whose boxes changed).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/util/random.h"

namespace sp {
class BoxCollider;
}  // namespace sp

namespace sp::botlayer {

namespace detail {
struct NavData;
}

// One solid box of the level, in world space.
struct NavBox {
    glm::vec3 center{0.0f};
    glm::vec3 half_extents{0.5f};
    glm::quat rotation{1, 0, 0, 0};
};

struct NavSettings {
    float agent_radius = 0.4f;
    float agent_height = 1.8f;
    float agent_climb = 0.4f;
    float max_slope = 45.0f;  // degrees
    float cell_size = 0.2f;
    float cell_height = 0.1f;
};

class NavigationMesh : public SceneSystem {
  public:
    // The most corners a found path has.
    static constexpr int kMaxCorners = 64;

    explicit NavigationMesh(Scene& scene);
    ~NavigationMesh() override;
    NavigationMesh(const NavigationMesh&) = delete;
    NavigationMesh& operator=(const NavigationMesh&) = delete;

    NavSettings settings;

    // Builds from these boxes now (replacing any mesh); false (logged) when nothing is walkable.
    bool build_from_boxes(std::span<const NavBox> boxes);
    // Builds from the scene's static boxes now, counting those under `shown` as if it were
    // switched on (a builder's hidden map that the match will show).
    bool build_from_scene(const GameObject* shown = nullptr);
    // Drops the mesh; the next query builds again from the scene.
    void invalidate();
    // True when a mesh exists (building it from the scene first if needed).
    bool ready();

    // Path from `from` to `to` as straight-line corners (first = start on the mesh, last = the
    // end or the nearest reachable point). Empty when either end is off the mesh.
    bool find_path(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners);
    // Nearest mesh point within `search` metres (horizontally and vertically).
    std::optional<glm::vec3> nearest_point(glm::vec3 p, glm::vec3 search = {2.0f, 4.0f, 2.0f});
    // A random point reachable from `around` within about `radius` metres.
    std::optional<glm::vec3> random_point(glm::vec3 around, float radius, Random& random);

    std::size_t polygon_count() const;
    // True when the last build loaded a mesh the engine's cache folder kept from an earlier one.
    bool from_cache() const { return from_cache_; }

  private:
    bool ensure();
    // Fills boxes_ (colliders_ is its scratch); both keep the room the load gave them.
    void scene_boxes(const GameObject* shown);
    bool build(std::span<const NavBox> boxes);

    Scene& scene_;
    std::unique_ptr<detail::NavData> built_;
    bool tried_scene_ = false;
    bool checked_ = false;  // the first query compared the scene's boxes
    bool from_cache_ = false;
    std::uint64_t scene_hash_ = 0;  // of the boxes a scene build used; 0 for given boxes
    std::vector<BoxCollider*> colliders_;
    std::vector<NavBox> boxes_;
};

// A hash of the boxes' exact values (FNV-1a over their floats), for telling geometry apart.
std::uint64_t hash_boxes(std::span<const NavBox> boxes);

}  // namespace sp::botlayer
