/*
 * Turns a scene's static boxes into a Detour mesh and answers nearest-point, path and random-point
 * queries on it. Both public builds end in build(), which tries the cache before it runs Recast
 * and leaves built_ null on failure. The point and path queries call ensure() first: it builds
 * from the scene if nothing was tried yet, or compares box hashes once after a load-time build. A
 * query can therefore take as long as a build, but a failed build is not repeated by each query.
 */
#include "kit/botlayer/navigation_mesh.h"

#include <cmath>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/util/log.h"
#include "kit/botlayer/nav_mesh_data.h"
#include "kit/botlayer/navigation_mesh_cache.h"

namespace sp::botlayer {

namespace {
// A route crossing more polygons than this comes back partial, ending at the last polygon that
// fitted.
constexpr int kMaxPathPolys = 256;

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// Works on bit patterns, so 0.0 and -0.0 count as different, and so does the same set of boxes in
// another order.
std::uint64_t hash_boxes(std::span<const NavBox> boxes) {
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        // Shifting takes the low byte first whatever the machine's byte order: 1.0f (0x3F800000)
        // goes in as 00, 00, 80, 3F.
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    for (const NavBox& b : boxes) {
        for (int i = 0; i < 3; ++i) {
            mix(b.center[i]);
            mix(b.half_extents[i]);
        }
        for (int i = 0; i < 4; ++i)
            mix(b.rotation[i]);
    }
    return h;
}

NavigationMesh::NavigationMesh(Scene& scene) : scene_(scene) {}
// Defined here because the unique_ptr needs the complete NavData, which the header only declares.
NavigationMesh::~NavigationMesh() = default;

bool NavigationMesh::build_from_boxes(std::span<const NavBox> boxes) {
    tried_scene_ = true;  // explicit geometry replaces the scene's
    checked_ = true;
    scene_hash_ = 0;
    return build(boxes);
}

// A cache hit skips the triangles and Recast altogether. Otherwise the result is stored for the
// next run, but only when the build succeeded.
bool NavigationMesh::build(std::span<const NavBox> boxes) {
    const detail::NavCache cache(scene_.engine().config().cache_dir, settings, boxes);
    built_ = cache.load();
    from_cache_ = built_ != nullptr;
    if (from_cache_) return true;
    std::vector<float> verts;
    std::vector<int> tris;
    for (const NavBox& box : boxes) {
        if (!finite(box.center) || !finite(box.half_extents)) {
            log("NavigationMesh: skipped a box with a non-finite size or position");
            continue;
        }
        detail::box_triangles(box, verts, tris);
    }
    built_ = detail::build_nav_data(settings, verts, tris);
    if (built_) cache.store(*built_);
    return built_ != nullptr;
}

void NavigationMesh::scene_boxes(const GameObject* shown) {
    // Walks up to the root and treats `shown` as switched on. A box under another inactive parent
    // is still left out, even inside `shown`.
    const auto will_be_active = [shown](const GameObject& go) {
        for (const Transform* t = &go.transform(); t; t = t->parent()) {
            const GameObject& o = t->game_object();
            if (!o.active_self() && &o != shown) return false;
        }
        return true;
    };
    boxes_.clear();
    scene_.find_objects_of_type(colliders_, shown != nullptr);
    for (BoxCollider* c : colliders_) {
        if (!c->enabled() || c->is_trigger() || c->attached_rigidbody()) continue;
        if (c->game_object().layer() != kDefaultLayer) continue;
        if (shown && !will_be_active(c->game_object())) continue;
        const Transform& t = c->transform();
        // The absolute value keeps mirrored objects valid: size 2 at scale -1.5 gives a half
        // extent of 1.5.
        boxes_.push_back({t.transform_point(c->center()),
                          glm::abs(c->size() * t.lossy_scale()) * 0.5f, t.rotation()});
    }
}

bool NavigationMesh::build_from_scene(const GameObject* shown) {
    // Room for every box there is, so that the first query's check allocates nothing.
    scene_.find_objects_of_type(colliders_, true);
    boxes_.reserve(colliders_.size());
    scene_boxes(shown);
    const std::vector<NavBox>& boxes = boxes_;
    tried_scene_ = true;
    // Asks the next query to compare the scene with scene_hash_; ensure() sets it back to true
    // when it has just built by itself.
    checked_ = false;
    scene_hash_ = hash_boxes(boxes);
    if (boxes.empty()) {
        built_.reset();
        from_cache_ = false;
        return false;
    }
    return build(boxes);
}

void NavigationMesh::invalidate() {
    built_.reset();
    from_cache_ = false;
    tried_scene_ = false;
    checked_ = false;
}

bool NavigationMesh::ensure() {
    if (!tried_scene_) {
        build_from_scene();
        checked_ = true;
    } else if (!checked_) {
        checked_ = true;
        // Here only boxes that are really active count, so a map built for through `shown` has to
        // be switched on before the first query, or the hashes differ and the mesh is built again.
        scene_boxes(nullptr);
        if (hash_boxes(boxes_) != scene_hash_) {
            log("NavigationMesh: the static boxes changed since the load; building again");
            build_from_scene();
            checked_ = true;
        }
    }
    return built_ != nullptr;
}

bool NavigationMesh::ready() {
    return ensure();
}

std::size_t NavigationMesh::polygon_count() const {
    return built_ ? static_cast<std::size_t>(built_->polygons) : 0;
}

std::optional<glm::vec3> NavigationMesh::nearest_point(glm::vec3 p, glm::vec3 search) {
    if (!ensure() || !finite(p)) return std::nullopt;
    dtPolyRef ref = 0;
    float out[3];
    auto status = built_->query->findNearestPoly(&p.x, &search.x, &built_->filter, &ref, out);
    // Finding nothing in the search box is no failure to Detour: it reports success with a zero
    // reference.
    if (dtStatusFailed(status) || ref == 0) return std::nullopt;
    return glm::vec3(out[0], out[1], out[2]);
}

bool NavigationMesh::find_path(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) {
    corners.clear();
    if (!ensure() || !finite(from) || !finite(to)) return false;
    const float ext[3] = {2.0f, 4.0f, 2.0f};
    dtNavMeshQuery& q = *built_->query;
    dtPolyRef start = 0, end = 0;
    float s[3], e[3];
    q.findNearestPoly(&from.x, ext, &built_->filter, &start, s);
    q.findNearestPoly(&to.x, ext, &built_->filter, &end, e);
    // An end with no polygon within 2 m sideways and 4 m up or down has kept its zero reference.
    if (!start || !end) return false;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    if (dtStatusFailed(
            q.findPath(start, end, s, e, &built_->filter, polys, &count, kMaxPathPolys)) ||
        count == 0)
        return false;
    // A partial path ends at the closest point of the last polygon it reached.
    if (polys[count - 1] != end) q.closestPointOnPoly(polys[count - 1], e, e, nullptr);
    // A route with more corners than fit is cut off at kMaxCorners and still counts as a success,
    // so a true result does not promise that `to` was reached.
    float pts[kMaxCorners * 3];
    int n = 0;
    if (dtStatusFailed(
            q.findStraightPath(s, e, polys, count, pts, nullptr, nullptr, &n, kMaxCorners)))
        return false;
    corners.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        corners.emplace_back(pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]);
    return !corners.empty();
}

std::optional<glm::vec3> NavigationMesh::random_point(glm::vec3 around, float radius,
                                                      Random& random) {
    // Written as a negated test so that a NaN radius is refused too.
    if (!ensure() || !finite(around) || !(radius > 0)) return std::nullopt;
    const float ext[3] = {2.0f, 4.0f, 2.0f};
    dtNavMeshQuery& q = *built_->query;
    dtPolyRef start = 0;
    float s[3];
    q.findNearestPoly(&around.x, ext, &built_->filter, &start, s);
    if (!start) return std::nullopt;
    dtPolyRef polys[kMaxPathPolys];
    // A try fails when the random spot has no mesh near it or cannot be reached; after eight the
    // caller gets nothing.
    for (int attempt = 0; attempt < 8; ++attempt) {
        glm::vec2 c = random.inside_unit_circle() * radius;
        glm::vec3 want = around + glm::vec3(c.x, 0.0f, c.y);
        dtPolyRef goal = 0;
        float g[3];
        q.findNearestPoly(&want.x, ext, &built_->filter, &goal, g);
        if (!goal) continue;
        int count = 0;
        q.findPath(start, goal, s, g, &built_->filter, polys, &count, kMaxPathPolys);
        // Only a route whose last polygon is the goal is complete; a partial one ends elsewhere.
        // The returned point is the snapped one, so it can lie slightly outside `radius`.
        if (count > 0 && polys[count - 1] == goal) return glm::vec3(g[0], g[1], g[2]);
    }
    return std::nullopt;
}

}  // namespace sp::botlayer
