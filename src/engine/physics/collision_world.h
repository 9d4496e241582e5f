#pragma once
// Shape records in Bullet's dynamic AABB tree (btDbvt), queried exactly: the tree only yields
// candidates, the answers come from the analytic tests in geometry.h (Bullet's own convex ray
// tests are approximate). The tree is walked here rather than by btDbvt's rayTest/collideTV,
// so that a ray stops descending past the nearest hit so far and a sphere takes whole
// subtrees that lie inside it without testing each shape. Knows nothing of game objects: a record
// carries an opaque user pointer. Queries reuse member scratch memory, so they do not allocate once
// warmed, and a world must not be queried from two threads at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/geometry.h"

struct btDbvtNode;

namespace sp {

// Stable handle: slot index plus a generation, so a removed shape's id never comes back.
using ShapeId = std::uint32_t;
inline constexpr ShapeId kNoShape = 0;  // never a valid id
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

enum class QueryTriggers { Ignore, Collide };

struct QueryHit {
    ShapeId id = kNoShape;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

class CollisionWorld {
  public:
    CollisionWorld();
    ~CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    // layer is 0..31 (a bad one is logged and becomes 0). A degenerate shape (see geometry.h)
    // is logged and kept, but is found by no query until an update makes it valid.
    ShapeId add(const geom::Shape& shape, std::uint32_t layer, bool trigger, void* user);
    // Mutators return false (and log) for an unknown id.
    bool update(ShapeId id, const geom::Shape& shape);
    bool remove(ShapeId id);
    bool set_layer(ShapeId id, std::uint32_t layer);
    bool set_trigger(ShapeId id, bool trigger);
    bool set_enabled(ShapeId id, bool enabled);  // a disabled shape is found by no query
    bool set_user(ShapeId id, void* user);

    // Readers give a safe default for an unknown id (nullptr, 0, false) without logging.
    bool contains(ShapeId id) const;
    void* user(ShapeId id) const;
    const geom::Shape* shape(ShapeId id) const;
    std::uint32_t layer(ShapeId id) const;
    bool is_trigger(ShapeId id) const;
    bool is_enabled(ShapeId id) const;
    std::size_t size() const { return live_; }

    // Narrows the queries that follow to the shapes (passing mask and triggers) near box: a
    // sphere cast or a non-sphere overlap whose whole volume lies inside box, with the same mask
    // and triggers, then tests only those and gives the same answer as the tree; any other
    // query walks the tree as usual. Lasts until end_region() or any change to a shape. For the
    // many small queries of one character move. The shapes in leave_out are not in the region:
    // the queries it serves pass through them as if disabled (a mover's own colliders), while
    // queries outside it still find them.
    void begin_region(const geom::Bounds& box, std::uint32_t mask, QueryTriggers triggers,
                      std::span<const ShapeId> leave_out = {});
    void end_region();

    // Room for this many shapes, so that adding them later allocates nothing.
    void reserve(std::size_t shapes);

    // Rebuilds the tree top-down for faster queries; worth calling once a level is built.
    void optimize();
    // One pass of Bullet's incremental optimiser when shapes moved since the last call: keeps a
    // tree of moving shapes in shape for the price of one pass a frame, not one per move.
    void settle();
    void clear();

    // All queries: bit i of mask selects layer i (0 finds nothing); triggers are skipped with
    // QueryTriggers::Ignore. dir need not be unit; a zero-length dir, max_distance <= 0 or a
    // NaN finds nothing. A cast that starts inside a shape does not hit that shape.
    std::optional<QueryHit> raycast(glm::vec3 origin, glm::vec3 dir, float max_distance,
                                    std::uint32_t mask, QueryTriggers triggers) const;
    // Every shape the ray hits (one hit each), nearest first. Clears out first.
    void raycast_all(glm::vec3 origin, glm::vec3 dir, float max_distance, std::uint32_t mask,
                     QueryTriggers triggers, std::vector<QueryHit>& out) const;
    // Nearest hit of a sphere (radius > 0) swept from origin; point is the contact point.
    std::optional<QueryHit> sphere_cast(glm::vec3 origin, float radius, glm::vec3 dir,
                                        float max_distance, std::uint32_t mask,
                                        QueryTriggers triggers) const;
    // The same, passing through the shapes in skip as if they were disabled.
    std::optional<QueryHit> sphere_cast(glm::vec3 origin, float radius, glm::vec3 dir,
                                        float max_distance, std::uint32_t mask,
                                        QueryTriggers triggers,
                                        std::span<const ShapeId> skip) const;

    // Shapes overlapping a solid (touching counts), in id order; a sphere's nearest first (by
    // the distance of each shape from its centre, equal ones in id order). Never in the order
    // of the tree, whose shape depends on memory addresses. Clear out first.
    void overlap_sphere(glm::vec3 center, float radius, std::uint32_t mask, QueryTriggers triggers,
                        std::vector<ShapeId>& out) const;
    void overlap_capsule(glm::vec3 a, glm::vec3 b, float radius, std::uint32_t mask,
                         QueryTriggers triggers, std::vector<ShapeId>& out) const;
    void overlap_box(glm::vec3 center, glm::quat rotation, glm::vec3 half_extents,
                     std::uint32_t mask, QueryTriggers triggers, std::vector<ShapeId>& out) const;
    void overlap(const geom::Shape& shape, std::uint32_t mask, QueryTriggers triggers,
                 std::vector<ShapeId>& out) const;
    // Every other enabled shape (triggers included) overlapping shape id; for trigger enters.
    void overlapping(ShapeId id, std::vector<ShapeId>& out) const;
    void overlapping(ShapeId id, std::uint32_t mask, QueryTriggers triggers,
                     std::vector<ShapeId>& out) const;

  private:
    struct Record {
        geom::Shape shape;
        void* user = nullptr;
        btDbvtNode* leaf = nullptr;  // owned by the tree; null when disabled or degenerate
        geom::Bounds padded;         // the leaf's box, kept while it is in the tree
        std::uint32_t generation = 1;
        std::uint32_t layer = 0;
        bool trigger = false;
        bool enabled = true;
        bool alive = false;
    };
    struct Tree;  // Bullet's tree and the traversal scratch, kept out of this header
    struct Region;

    Record* find(ShapeId id);
    const Record* find(ShapeId id) const;
    Record* find_or_log(ShapeId id, const char* what);
    ShapeId id_of(std::uint32_t index) const;
    bool accepts(const Record& r, std::uint32_t mask, QueryTriggers triggers) const;
    void place(std::uint32_t index);  // puts the record's leaf where its state says
    void unplace(Record& r);
    // The active region when it covers a query of these bounds, mask and triggers.
    const Region* region_for(const geom::Bounds& b, std::uint32_t mask,
                             QueryTriggers triggers) const;
    void overlap_except(const geom::Shape& shape, std::uint32_t skip, std::uint32_t mask,
                        QueryTriggers triggers, std::vector<ShapeId>& out) const;
    template <class Visit>
    void walk_ray(glm::vec3 origin, glm::vec3 dir, float max_distance, float grow,
                  Visit&& visit) const;
    template <class Classify, class Visit>
    void walk_volume(Classify&& classify, Visit&& visit) const;

    std::vector<Record> records_;
    std::vector<std::uint32_t> free_;
    std::unique_ptr<Tree> tree_;
    std::size_t live_ = 0;
    bool moved_ = false;  // a leaf was refitted since the last settle()
};

}  // namespace sp
