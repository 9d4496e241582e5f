/*
 * Stores shapes in numbered slots and answers ray, sphere-cast and overlap queries by walking a
 * Bullet box tree for candidates, then testing those with the geom functions. A ShapeId names a
 * slot and its generation, and place() keeps one rule for the rest: a slot has a tree leaf exactly
 * when it is alive, enabled and holds a valid shape. begin_region gathers nearby shapes once, and
 * sphere casts and non-sphere overlaps that fit are answered from that list until a shape changes.
 * Queries are const yet share scratch stacks in Tree, so one must finish before another starts on
 * the same world.
 */
#include "engine/physics/collision_world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/util/log.h"

namespace sp {
namespace {

// A ShapeId holds the slot index in its low 20 bits and the slot's generation in the upper 12.
// Slot 5 at generation 3 is (3 << 20) | 5 = 3145733. This split caps the world at 1048576 slots
// and a slot's generation at 4095.
constexpr std::uint32_t kIndexBits = 20;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr std::uint32_t kMaxGeneration = (1u << (32 - kIndexBits)) - 1;
constexpr float kInf = std::numeric_limits<float>::infinity();
// Moved leaves are fattened by this much, so that small moves skip the reinsertion.
constexpr float kMoveMargin = 0.05f;

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The padding keeps the tree conservative against rounding in the node tests, so that it
// never culls a shape the exact test would hit.
geom::Bounds padded_bounds(const geom::Shape& s) {
    const geom::Bounds b = geom::bounds(s);
    const glm::vec3 far = glm::max(glm::abs(b.min), glm::abs(b.max));
    // The pad grows with the largest coordinate because float rounding does too: at 100 it is
    // 0.001 + 0.001 = 0.002, at 10000 it is 0.001 + 0.1 = 0.101.
    const float pad = 1e-3f + 1e-5f * std::max({far.x, far.y, far.z});
    return {b.min - glm::vec3(pad), b.max + glm::vec3(pad)};
}

btDbvtVolume leaf_volume(const geom::Bounds& b) {
    return btDbvtVolume::FromMM(btVector3(b.min.x, b.min.y, b.min.z),
                                btVector3(b.max.x, b.max.y, b.max.z));
}

// Comparisons are inclusive, so boxes that only share a face count as touching. A NaN on either
// side makes the result false.
bool touching(const geom::Bounds& a, const geom::Bounds& b) {
    return glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max));
}

bool inside(const geom::Bounds& inner, const geom::Bounds& outer) {
    return glm::all(glm::lessThanEqual(outer.min, inner.min)) &&
           glm::all(glm::lessThanEqual(inner.max, outer.max));
}

// Leaves carry a slot index instead of a Record pointer, because records_ may move its elements
// when it grows.
std::uint32_t leaf_index(const btDbvtNode* n) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(n->data));
}

// Distance at which a ray enters a node's box grown by `grow`, or infinity when it misses
// before limit. inv is 1 / dir with zeros replaced by a huge number, so no 0 * inf NaN.
float node_entry(const btDbvtVolume& v, glm::vec3 o, glm::vec3 inv, float grow, float limit) {
    const btVector3& lo = v.Mins();
    const btVector3& hi = v.Maxs();
    // Starting at 0 makes an origin inside the box enter at distance 0 and ignores boxes behind
    // it. With a ray from 0 along +x, a box spanning x 2..4 and grow 0.5, the x axis gives 1.5 and
    // 4.5, so the entry is 1.5; a limit of 1 pulls t_far below that and the box counts as missed.
    float t_near = 0.0f;
    float t_far = limit;
    for (int i = 0; i < 3; ++i) {
        const float t1 = (lo[i] - grow - o[i]) * inv[i];
        const float t2 = (hi[i] + grow - o[i]) * inv[i];
        t_near = std::max(t_near, std::min(t1, t2));
        t_far = std::min(t_far, std::max(t1, t2));
    }
    return t_near <= t_far ? t_near : kInf;
}

// How a tree node's box lies against a query volume.
enum class Side { Outside, Partial, Inside };

glm::vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// Unit direction by the same rule as the analytic tests (so brute force agrees exactly).
std::optional<glm::vec3> unit_dir(glm::vec3 d) {
    const float len2 = glm::dot(d, d);
    // Written as a negated comparison so that a NaN length is rejected as well. Directions no
    // longer than about 1e-6 have no usable heading and give nothing.
    if (!(len2 > 1e-12f) || !std::isfinite(len2)) return std::nullopt;
    // A direction that is already unit within tolerance is kept bit for bit, so normalising twice
    // does not shift results.
    if (std::abs(len2 - 1.0f) > 1e-6f) d /= std::sqrt(len2);
    return d;
}

// Common checks of a cast; logs input that can only come from a bug.
std::optional<glm::vec3> cast_dir(const char* what, glm::vec3 origin, glm::vec3 dir,
                                  float max_distance, std::uint32_t mask) {
    // Infinity is accepted as a distance and means an unbounded cast; only NaN is refused here. A
    // zero mask or a distance of zero or less is an ordinary empty query, so it returns nothing
    // without a log line.
    if (!finite(origin) || !finite(dir) || std::isnan(max_distance)) {
        log("CollisionWorld: ", what, " with a non-finite origin, direction or distance");
        return std::nullopt;
    }
    if (mask == 0 || !(max_distance > 0.0f)) return std::nullopt;
    return unit_dir(dir);
}

// The nearest hit wins; an equally near one goes to the lower id, so that the answer does not
// depend on the order the tree yields its leaves in.
bool nearer(const geom::Hit& hit, ShapeId id, const std::optional<QueryHit>& best) {
    if (!best) return true;
    return hit.distance < best->distance || (hit.distance == best->distance && id < best->id);
}

}  // namespace

// The shapes begin_region collected, already filtered by mask and triggers. Entries refer to slots
// by index and copy their bounds, so every change that could make them stale must call end_region
// first. Reshaping the tree does not matter here, since no node is referenced.
struct CollisionWorld::Region {
    struct Entry {
        ShapeId id;
        std::uint32_t index;
        geom::Bounds bounds;  // padded like a leaf
    };
    geom::Bounds box;
    std::uint32_t mask = 0;
    QueryTriggers triggers = QueryTriggers::Collide;
    bool active = false;
    std::vector<Entry> shapes;  // in id order
};

// Bullet's tree together with its recycled nodes and the scratch buffers of the queries. The
// buffers keep their capacity between calls, so a query allocates only when it needs more room
// than any before it.
struct CollisionWorld::Tree {
    struct Entry {
        const btDbvtNode* node;
        float t;
    };
    struct VolumeEntry {
        const btDbvtNode* node;
        bool inside;
    };
    Tree() {
        ray_stack.reserve(128);
        volume_stack.reserve(128);
    }
    // Only the spare nodes are freed here; those still linked into the tree are freed by dbvt's
    // own destructor. A node must therefore never be in both places.
    ~Tree() {
        for (btDbvtNode* n : spare)
            btAlignedFree(n);
    }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    btDbvtNode* insert(const btDbvtVolume& volume, void* data);
    void remove(btDbvtNode* leaf);
    btDbvtNode* make_node();
    btDbvtNode* fresh_node();
    void keep_free_node();

    btDbvt dbvt;
    // Nodes of removed leaves and their parents, reused by insert: shapes that come and go
    // (pooled objects toggling activation) then cost the tree no allocation.
    std::vector<btDbvtNode*> spare;
    std::size_t made = 0;  // nodes allocated, in the tree or spare
    Region region;
    std::vector<std::pair<float, ShapeId>> ranked;  // overlap_sphere's distances
    std::vector<Entry> ray_stack;
    std::vector<VolumeEntry> volume_stack;
};

// Insert and remove are done here rather than by btDbvt's own, which free a node on every
// removal and allocate one or two on every insertion. The descent picks the same child as
// Bullet's (Select), so the tree keeps the shape its incremental optimiser expects.
btDbvtNode* CollisionWorld::Tree::make_node() {
    if (!spare.empty()) {
        btDbvtNode* n = spare.back();
        spare.pop_back();
        return n;
    }
    return fresh_node();
}

// Bullet's allocation, so that the tree's own clear() can free it.
btDbvtNode* CollisionWorld::Tree::fresh_node() {
    ++made;
    return new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
}

// btDbvt parks one freed node in m_free during update() and the optimisers; take it back so
// that it is neither freed by the next of those nor lost.
void CollisionWorld::Tree::keep_free_node() {
    if (!dbvt.m_free) return;
    spare.push_back(dbvt.m_free);
    dbvt.m_free = nullptr;
}

// Adds a leaf and returns it, and the caller keeps the pointer for later updates and removal. The
// first leaf becomes the root; each later one also needs an inner node that takes the place of the
// chosen sibling and holds both. Nodes from spare still contain old links, so every field is
// written again.
btDbvtNode* CollisionWorld::Tree::insert(const btDbvtVolume& volume, void* data) {
    btDbvtNode* leaf = make_node();
    leaf->volume = volume;
    leaf->parent = nullptr;
    leaf->data = data;
    leaf->childs[1] = nullptr;
    ++dbvt.m_leaves;
    if (!dbvt.m_root) {
        dbvt.m_root = leaf;
        return leaf;
    }
    btDbvtNode* sibling = dbvt.m_root;
    while (sibling->isinternal())
        sibling =
            sibling->childs[Select(volume, sibling->childs[0]->volume, sibling->childs[1]->volume)];
    btDbvtNode* up = sibling->parent;
    btDbvtNode* node = make_node();
    Merge(volume, sibling->volume, node->volume);
    node->parent = up;
    // In Bullet's node, data shares storage with childs[0]. This must come before the child links
    // are set, or it would wipe the first one.
    node->data = nullptr;
    node->childs[0] = sibling;
    node->childs[1] = leaf;
    sibling->parent = node;
    leaf->parent = node;
    if (!up) {
        dbvt.m_root = node;
        return leaf;
    }
    up->childs[up->childs[1] == sibling ? 1 : 0] = node;
    // Grow the ancestors until one already holds the new box.
    for (; up && !up->volume.Contain(node->volume); node = up, up = up->parent)
        Merge(up->childs[0]->volume, up->childs[1]->volume, up->volume);
    return leaf;
}

// Unlinks a leaf and its parent and moves the sibling up into the parent's place, so an inner node
// never has a single child. Both nodes go to spare: with three leaves and two inner nodes, a
// removal leaves two leaves and one inner node. Only a leaf that is the root has no parent to give
// back.
void CollisionWorld::Tree::remove(btDbvtNode* leaf) {
    --dbvt.m_leaves;
    spare.push_back(leaf);
    btDbvtNode* parent = leaf->parent;
    if (!parent) {
        dbvt.m_root = nullptr;
        return;
    }
    btDbvtNode* sibling = parent->childs[parent->childs[0] == leaf ? 1 : 0];
    btDbvtNode* up = parent->parent;
    sibling->parent = up;
    spare.push_back(parent);
    if (!up) {
        dbvt.m_root = sibling;
        return;
    }
    up->childs[up->childs[1] == parent ? 1 : 0] = sibling;
    // Shrink the ancestors while their boxes change.
    for (; up; up = up->parent) {
        // Once an ancestor's box comes out unchanged, nothing above it can change either, so the
        // climb stops there.
        const btDbvtVolume before = up->volume;
        Merge(up->childs[0]->volume, up->childs[1]->volume, up->volume);
        if (!NotEqual(before, up->volume)) break;
    }
}

CollisionWorld::CollisionWorld() : tree_(std::make_unique<Tree>()) {}
CollisionWorld::~CollisionWorld() = default;

// Returns null for an index beyond the slots, a removed shape, or an id from an earlier use of the
// slot. If slot 5 has moved on to generation 4, the id made at generation 3 no longer matches.
CollisionWorld::Record* CollisionWorld::find(ShapeId id) {
    const std::uint32_t index = id & kIndexMask;
    if (index >= records_.size()) return nullptr;
    Record& r = records_[index];
    return r.alive && r.generation == (id >> kIndexBits) ? &r : nullptr;
}

const CollisionWorld::Record* CollisionWorld::find(ShapeId id) const {
    return const_cast<CollisionWorld*>(this)->find(id);
}

CollisionWorld::Record* CollisionWorld::find_or_log(ShapeId id, const char* what) {
    Record* r = find(id);
    if (!r) log("CollisionWorld: ", what, " of unknown shape id ", id, " ignored");
    return r;
}

ShapeId CollisionWorld::id_of(std::uint32_t index) const {
    return (records_[index].generation << kIndexBits) | index;
}

// The shift is defined because add and set_layer keep layers within 0..31. For layer 3, mask 8
// gives (8 >> 3) & 1 = 1 and passes. Enabled is not tested, since a disabled shape has no leaf for
// a walk to reach.
bool CollisionWorld::accepts(const Record& r, std::uint32_t mask, QueryTriggers triggers) const {
    return ((mask >> r.layer) & 1u) != 0 && (triggers == QueryTriggers::Collide || !r.trigger);
}

// Brings the tree in line with a slot after its shape or state changed; it inserts, moves or
// removes the leaf as needed. The slot's fields must be final before the call, because the
// decision is read from them.
void CollisionWorld::place(std::uint32_t index) {
    Record& r = records_[index];
    if (!r.alive || !r.enabled || !geom::is_valid(r.shape)) {
        unplace(r);
        return;
    }
    // This is the current box, while the leaf in the tree may be larger: Bullet leaves it alone as
    // long as it still contains the new volume. update reports true only when it reinserted the
    // leaf with the margin added.
    r.padded = padded_bounds(r.shape);
    btDbvtVolume volume = leaf_volume(r.padded);
    if (!r.leaf) {
        r.leaf = tree_->insert(volume, reinterpret_cast<void*>(std::uintptr_t{index}));
    } else if (tree_->dbvt.update(r.leaf, volume, kMoveMargin)) {
        tree_->keep_free_node();
        moved_ = true;
    }
}

void CollisionWorld::unplace(Record& r) {
    if (!r.leaf) return;
    tree_->remove(r.leaf);
    r.leaf = nullptr;
}

// Returns the new id, or kNoShape when all slots are taken. Removed slots are reused first, and
// their generation was already raised by remove, so the new id differs from the old one. A
// degenerate shape still gets an id but no leaf; a later update with a valid shape makes it
// findable.
ShapeId CollisionWorld::add(const geom::Shape& shape, std::uint32_t layer, bool trigger,
                            void* user) {
    end_region();
    if (layer > 31) {
        log("CollisionWorld: layer ", layer, " is not 0..31; using layer 0");
        layer = 0;
    }
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else if (records_.size() <= kIndexMask) {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    } else {
        log("CollisionWorld: too many shapes; add ignored");
        return kNoShape;
    }
    // Taken only after emplace_back, which may move the records and would leave an earlier
    // reference dangling.
    Record& r = records_[index];
    r.shape = shape;
    r.user = user;
    r.layer = layer;
    r.trigger = trigger;
    r.enabled = true;
    r.alive = true;
    ++live_;
    if (!geom::is_valid(shape)) log("CollisionWorld: degenerate shape added; no query finds it");
    place(index);
    return id_of(index);
}

bool CollisionWorld::update(ShapeId id, const geom::Shape& shape) {
    end_region();
    Record* r = find_or_log(id, "update");
    if (!r) return false;
    if (!geom::is_valid(shape)) log("CollisionWorld: shape ", id, " made degenerate; not found");
    r->shape = shape;
    place(id & kIndexMask);
    return true;
}

bool CollisionWorld::remove(ShapeId id) {
    end_region();
    Record* r = find_or_log(id, "remove");
    if (!r) return false;
    // Must come before the slot goes back to free_, or the tree would keep a leaf whose index soon
    // belongs to another shape.
    unplace(*r);
    r->alive = false;
    r->user = nullptr;
    --live_;
    // A slot whose generations are used up is retired, so old ids can never alias.
    if (++r->generation <= kMaxGeneration) free_.push_back(id & kIndexMask);
    return true;
}

// The tree needs no change because layers are tested per leaf by accepts. The region does, since
// its list was filtered by the old layer.
bool CollisionWorld::set_layer(ShapeId id, std::uint32_t layer) {
    end_region();
    Record* r = find_or_log(id, "set_layer");
    if (!r) return false;
    if (layer > 31) {
        log("CollisionWorld: layer ", layer, " is not 0..31; using layer 0");
        layer = 0;
    }
    r->layer = layer;
    return true;
}

bool CollisionWorld::set_trigger(ShapeId id, bool trigger) {
    end_region();
    Record* r = find_or_log(id, "set_trigger");
    if (!r) return false;
    r->trigger = trigger;
    return true;
}

bool CollisionWorld::set_enabled(ShapeId id, bool enabled) {
    end_region();
    Record* r = find_or_log(id, "set_enabled");
    if (!r) return false;
    r->enabled = enabled;
    place(id & kIndexMask);
    return true;
}

// Unlike the other setters this leaves the region active, because the region neither stores nor
// filters by the user pointer.
bool CollisionWorld::set_user(ShapeId id, void* user) {
    Record* r = find_or_log(id, "set_user");
    if (!r) return false;
    r->user = user;
    return true;
}

bool CollisionWorld::contains(ShapeId id) const {
    return find(id) != nullptr;
}

void* CollisionWorld::user(ShapeId id) const {
    const Record* r = find(id);
    return r ? r->user : nullptr;
}

// The pointer leads into records_, so a later add can invalidate it, and an update changes the
// shape behind it. Use it at once instead of keeping it.
const geom::Shape* CollisionWorld::shape(ShapeId id) const {
    const Record* r = find(id);
    return r ? &r->shape : nullptr;
}

// An unknown id also gives 0, which is a real layer; contains tells the two apart.
std::uint32_t CollisionWorld::layer(ShapeId id) const {
    const Record* r = find(id);
    return r ? r->layer : 0;
}

bool CollisionWorld::is_trigger(ShapeId id) const {
    const Record* r = find(id);
    return r && r->trigger;
}

bool CollisionWorld::is_enabled(ShapeId id) const {
    const Record* r = find(id);
    return r && r->enabled;
}

// A non-finite box or an empty mask leaves no region active, so queries walk the tree as usual.
// The leave_out shapes are missing only from answers taken from the region; a query that falls
// back to the tree filters by its own skip list.
void CollisionWorld::begin_region(const geom::Bounds& box, std::uint32_t mask,
                                  QueryTriggers triggers, std::span<const ShapeId> leave_out) {
    Region& region = tree_->region;
    region.active = false;
    region.shapes.clear();
    if (!finite(box.min) || !finite(box.max) || mask == 0) return;
    walk_volume(
        [&](const btDbvtVolume& v) {
            return touching(box, {to_glm(v.Mins()), to_glm(v.Maxs())}) ? Side::Partial
                                                                       : Side::Outside;
        },
        [&](std::uint32_t i, bool) {
            const Record& r = records_[i];
            const ShapeId id = id_of(i);
            if (accepts(r, mask, triggers) &&
                std::find(leave_out.begin(), leave_out.end(), id) == leave_out.end())
                region.shapes.push_back({id, i, r.padded});
        });
    std::sort(region.shapes.begin(), region.shapes.end(),
              [](const Region::Entry& a, const Region::Entry& b) { return a.id < b.id; });
    region.box = box;
    region.mask = mask;
    region.triggers = triggers;
    // Set last, so the region is used only once its list is complete and sorted.
    region.active = true;
}

void CollisionWorld::end_region() {
    tree_->region.active = false;
}

// Mask and triggers must match exactly because the list was filtered with them; even a narrower
// mask is sent to the tree. The query's bounds must lie wholly within the box, since shapes beyond
// it were not collected.
const CollisionWorld::Region* CollisionWorld::region_for(const geom::Bounds& b, std::uint32_t mask,
                                                         QueryTriggers triggers) const {
    const Region& region = tree_->region;
    if (!region.active || mask != region.mask || triggers != region.triggers) return nullptr;
    return inside(b, region.box) ? &region : nullptr;
}

void CollisionWorld::reserve(std::size_t shapes) {
    records_.reserve(shapes);
    free_.reserve(shapes);
    Tree& t = *tree_;
    // A tree of n leaves holds 2n - 1 nodes.
    t.spare.reserve(2 * shapes);
    // made also counts nodes already in use, so a repeated call tops up instead of starting over.
    // Reserving 100 shapes makes 200 nodes, where a full tree needs 199.
    while (t.made < 2 * shapes)
        t.spare.push_back(t.fresh_node());
    t.region.shapes.reserve(shapes);
    t.ranked.reserve(shapes);
}

void CollisionWorld::optimize() {
    // Rebuilds the inner nodes but keeps the leaves, so the leaf pointers held by the records stay
    // valid.
    if (tree_->dbvt.m_root) tree_->dbvt.optimizeTopDown();
    tree_->keep_free_node();
}

void CollisionWorld::settle() {
    if (!moved_) return;
    moved_ = false;
    // One pass reinserts a single leaf, which spreads the upkeep over many calls at a small cost
    // each. Without moved leaves since the last call it is skipped.
    tree_->dbvt.optimizeIncremental(1);
    tree_->keep_free_node();
}

// Goes through remove so that each slot's generation rises. Dropping the records instead would let
// ids from before the clear match new shapes.
void CollisionWorld::clear() {
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        if (records_[i].alive) remove(id_of(i));
    }
}

// Front-to-back walk of the tree along a ray, skipping nodes beyond the current limit.
// visit(index, limit) tests one leaf and returns the new limit.
template <class Visit>
void CollisionWorld::walk_ray(glm::vec3 o, glm::vec3 d, float max_distance, float grow,
                              Visit&& visit) const {
    const btDbvtNode* root = tree_->dbvt.m_root;
    if (!root) return;
    glm::vec3 inv;
    for (int i = 0; i < 3; ++i)
        inv[i] = std::abs(d[i]) < 1e-30f ? 1e30f : 1.0f / d[i];
    float limit = max_distance;
    const auto enter = [&](const btDbvtNode* n) {
        return node_entry(n->volume, o, inv, grow, limit);
    };
    auto& stack = tree_->ray_stack;
    stack.clear();
    if (const float t = enter(root); t != kInf) stack.push_back({root, t});
    while (!stack.empty()) {
        const Tree::Entry e = stack.back();
        stack.pop_back();
        // The limit may have shrunk since this node was pushed. The test is strict so that a node
        // at exactly the limit is still opened: it may hold an equally near shape with a lower id.
        if (e.t > limit) continue;
        if (e.node->isleaf()) {
            limit = visit(leaf_index(e.node), limit);
            continue;
        }
        const btDbvtNode* near = e.node->childs[0];
        const btDbvtNode* far = e.node->childs[1];
        float t_near = enter(near);
        float t_far = enter(far);
        if (t_far < t_near) {
            std::swap(near, far);
            std::swap(t_near, t_far);
        }
        // The far child is pushed first so that the near one is popped first. Early hits then
        // shorten the limit and let the far side be skipped.
        if (t_far != kInf) stack.push_back({far, t_far});
        if (t_near != kInf) stack.push_back({near, t_near});
    }
}

std::optional<QueryHit> CollisionWorld::raycast(glm::vec3 origin, glm::vec3 dir, float max_distance,
                                                std::uint32_t mask, QueryTriggers triggers) const {
    const auto d = cast_dir("raycast", origin, dir, max_distance, mask);
    if (!d) return std::nullopt;
    std::optional<QueryHit> best;
    walk_ray(origin, *d, max_distance, 0.0f, [&](std::uint32_t i, float limit) {
        const Record& r = records_[i];
        if (!accepts(r, mask, triggers)) return limit;
        const auto hit = geom::raycast(r.shape, origin, *d, limit);
        if (!hit || !nearer(*hit, id_of(i), best)) return limit;
        best = QueryHit{id_of(i), hit->distance, hit->point, hit->normal};
        // The hit distance becomes the new limit of the walk, so subtrees that start beyond it are
        // never opened.
        return hit->distance;
    });
    return best;
}

void CollisionWorld::raycast_all(glm::vec3 origin, glm::vec3 dir, float max_distance,
                                 std::uint32_t mask, QueryTriggers triggers,
                                 std::vector<QueryHit>& out) const {
    out.clear();
    const auto d = cast_dir("raycast_all", origin, dir, max_distance, mask);
    if (!d) return;
    walk_ray(origin, *d, max_distance, 0.0f, [&](std::uint32_t i, float limit) {
        const Record& r = records_[i];
        if (!accepts(r, mask, triggers)) return limit;
        if (const auto hit = geom::raycast(r.shape, origin, *d, limit)) {
            out.push_back(QueryHit{id_of(i), hit->distance, hit->point, hit->normal});
        }
        // The limit stays as it was, because a farther hit must be collected too.
        return limit;
    });
    std::sort(out.begin(), out.end(), [](const QueryHit& a, const QueryHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.id < b.id;
    });
}

std::optional<QueryHit> CollisionWorld::sphere_cast(glm::vec3 origin, float radius, glm::vec3 dir,
                                                    float max_distance, std::uint32_t mask,
                                                    QueryTriggers triggers) const {
    return sphere_cast(origin, radius, dir, max_distance, mask, triggers, {});
}

std::optional<QueryHit> CollisionWorld::sphere_cast(glm::vec3 origin, float radius, glm::vec3 dir,
                                                    float max_distance, std::uint32_t mask,
                                                    QueryTriggers triggers,
                                                    std::span<const ShapeId> skip) const {
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        log("CollisionWorld: sphere_cast radius ", radius, " is not positive; finds nothing");
        return std::nullopt;
    }
    const auto d = cast_dir("sphere_cast", origin, dir, max_distance, mask);
    if (!d) return std::nullopt;
    std::optional<QueryHit> best;
    // With an infinite max_distance at least one side of the swept box is infinite. It cannot fit
    // a region's finite box, so such casts go to the tree.
    const glm::vec3 end = origin + *d * max_distance;
    const geom::Bounds swept{glm::min(origin, end) - radius, glm::max(origin, end) + radius};
    if (const Region* region = region_for(swept, mask, triggers)) {
        float limit = max_distance;
        // Mask and triggers were applied when the region was built, so only bounds and skip are
        // checked here. Entries come in id order, not by distance, so all of them are looked at
        // while the limit shrinks.
        for (const Region::Entry& e : region->shapes) {
            if (!touching(e.bounds, swept)) continue;
            if (std::find(skip.begin(), skip.end(), e.id) != skip.end()) continue;
            const auto hit = geom::sphere_cast(records_[e.index].shape, origin, radius, *d, limit);
            if (!hit || !nearer(*hit, e.id, best)) continue;
            best = QueryHit{e.id, hit->distance, hit->point, hit->normal};
            limit = hit->distance;
        }
        return best;
    }
    // A sphere swept along a line can touch a box only where the line enters that box grown by the
    // radius, hence the radius as grow.
    walk_ray(origin, *d, max_distance, radius, [&](std::uint32_t i, float limit) {
        const Record& r = records_[i];
        if (!accepts(r, mask, triggers)) return limit;
        if (std::find(skip.begin(), skip.end(), id_of(i)) != skip.end()) return limit;
        const auto hit = geom::sphere_cast(r.shape, origin, radius, *d, limit);
        if (!hit || !nearer(*hit, id_of(i), best)) return limit;
        best = QueryHit{id_of(i), hit->distance, hit->point, hit->normal};
        return hit->distance;
    });
    return best;
}

void CollisionWorld::overlap_sphere(glm::vec3 center, float radius, std::uint32_t mask,
                                    QueryTriggers triggers, std::vector<ShapeId>& out) const {
    overlap(geom::Sphere{center, radius}, mask, triggers, out);
    if (out.size() < 2) return;
    auto& ranked = tree_->ranked;
    ranked.clear();
    for (ShapeId id : out) {
        // The ids were just found by overlap, so shape(id) is not null. Shapes that contain the
        // centre are at distance 0, and pair ordering settles equal distances by the lower id.
        // Squared distances sort the same way without a root.
        const glm::vec3 d = geom::closest_point(*shape(id), center) - center;
        ranked.emplace_back(glm::dot(d, d), id);
    }
    std::sort(ranked.begin(), ranked.end());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = ranked[i].second;
}

void CollisionWorld::overlap_capsule(glm::vec3 a, glm::vec3 b, float radius, std::uint32_t mask,
                                     QueryTriggers triggers, std::vector<ShapeId>& out) const {
    overlap(geom::Capsule{a, b, radius}, mask, triggers, out);
}

void CollisionWorld::overlap_box(glm::vec3 center, glm::quat rotation, glm::vec3 half_extents,
                                 std::uint32_t mask, QueryTriggers triggers,
                                 std::vector<ShapeId>& out) const {
    overlap(geom::Box{center, rotation, half_extents}, mask, triggers, out);
}

void CollisionWorld::overlap(const geom::Shape& shape, std::uint32_t mask, QueryTriggers triggers,
                             std::vector<ShapeId>& out) const {
    if (!geom::is_valid(shape)) {
        out.clear();
        log("CollisionWorld: overlap query with a degenerate shape finds nothing");
        return;
    }
    // kIndexMask + 1 is one past the highest slot index, so no shape is skipped.
    overlap_except(shape, kIndexMask + 1, mask, triggers, out);
}

void CollisionWorld::overlapping(ShapeId id, std::vector<ShapeId>& out) const {
    overlapping(id, kAllLayers, QueryTriggers::Collide, out);
}

void CollisionWorld::overlapping(ShapeId id, std::uint32_t mask, QueryTriggers triggers,
                                 std::vector<ShapeId>& out) const {
    out.clear();
    const Record* r = find(id);
    if (!r) {
        log("CollisionWorld: overlapping of unknown shape id ", id, " finds nothing");
        return;
    }
    if (!r->leaf) return;  // disabled or degenerate
    // The shape's own slot is passed as skip, as it would otherwise report overlapping itself.
    overlap_except(r->shape, id & kIndexMask, mask, triggers, out);
}

// Depth-first walk over the nodes a query volume touches. classify(volume) -> Side; a node
// inside the query hands all its leaves to visit(index, true) without further tests.
template <class Classify, class Visit>
void CollisionWorld::walk_volume(Classify&& classify, Visit&& visit) const {
    auto& stack = tree_->volume_stack;
    stack.clear();
    if (tree_->dbvt.m_root) stack.push_back({tree_->dbvt.m_root, false});
    while (!stack.empty()) {
        auto [node, inside] = stack.back();
        stack.pop_back();
        for (;;) {  // down the first child, the second one waits on the stack
            if (!inside) {
                const Side side = classify(node->volume);
                if (side == Side::Outside) break;
                inside = side == Side::Inside;
            }
            if (node->isleaf()) {
                visit(leaf_index(node), inside);
                break;
            }
            // The second child inherits the inside flag, so once a node is wholly inside the
            // query, none of its descendants is classified again.
            stack.push_back({node->childs[1], inside});
            node = node->childs[0];
        }
    }
}

void CollisionWorld::overlap_except(const geom::Shape& shape, std::uint32_t skip,
                                    std::uint32_t mask, QueryTriggers triggers,
                                    std::vector<ShapeId>& out) const {
    out.clear();
    if (mask == 0) return;
    // A sphere's walk takes whole subtrees inside it untested: only other shapes use the region.
    if (!std::holds_alternative<geom::Sphere>(shape)) {
        const geom::Bounds b = geom::bounds(shape);
        if (const Region* region = region_for(b, mask, triggers)) {
            for (const Region::Entry& e : region->shapes)
                if (e.index != skip && touching(e.bounds, b) &&
                    geom::overlaps(shape, records_[e.index].shape))
                    out.push_back(e.id);
            return;  // already in id order
        }
    }
    const auto visit = [&](std::uint32_t i, bool inside) {
        const Record& r = records_[i];
        if (i == skip || !accepts(r, mask, triggers)) return;
        // A leaf box contains its whole shape, so when the box is inside the query the exact test
        // can be left out.
        if (inside || geom::overlaps(shape, r.shape)) out.push_back(id_of(i));
    };
    if (const auto* sphere = std::get_if<geom::Sphere>(&shape)) {
        const glm::vec3 c = sphere->center;
        const float r2 = sphere->radius * sphere->radius;
        walk_volume(
            [&](const btDbvtVolume& v) {
                const glm::vec3 lo = to_glm(v.Mins());
                const glm::vec3 hi = to_glm(v.Maxs());
                // near runs from the centre to the closest point of the box, far to its farthest
                // corner. With radius 5 at the origin, a box spanning 1..2 on each axis gives 3
                // and 12, both within 25, so it is inside. A box of 2..3 gives 12 and 27 and is
                // partial; one of 3..4 gives 27 for near and is outside.
                const glm::vec3 near = glm::clamp(c, lo, hi) - c;
                if (glm::dot(near, near) > r2) return Side::Outside;
                const glm::vec3 far = glm::max(c - lo, hi - c);
                return glm::dot(far, far) <= r2 ? Side::Inside : Side::Partial;
            },
            visit);
    } else {
        const geom::Bounds b = geom::bounds(shape);
        walk_volume(
            [&](const btDbvtVolume& v) {
                // Only the query's bounding box is compared, and a node within that box may still
                // miss the shape itself. The answer is therefore never Inside, and each leaf
                // reached gets the exact test.
                const bool apart = glm::any(glm::lessThan(b.max, to_glm(v.Mins()))) ||
                                   glm::any(glm::greaterThan(b.min, to_glm(v.Maxs())));
                return apart ? Side::Outside : Side::Partial;
            },
            visit);
    }
    // The tree's shape depends on where Bullet's nodes sit in memory; the answer must not.
    std::sort(out.begin(), out.end());
}

}  // namespace sp
