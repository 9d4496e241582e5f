#include "engine/physics/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace sp::geom {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kTiny = 1e-12f;  // squared lengths below this count as zero

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool positive(float f) {
    return f > 0.0f && std::isfinite(f);
}
float length2(glm::vec3 v) {
    return glm::dot(v, v);
}

// A checked ray: finite origin, unit direction, positive max distance.
struct Ray {
    glm::vec3 o;
    glm::vec3 d;
    float max;
};

std::optional<Ray> make_ray(glm::vec3 origin, glm::vec3 dir, float max_distance) {
    if (!finite(origin) || !finite(dir) || !(max_distance > 0.0f)) return std::nullopt;
    const float len2 = length2(dir);
    if (!(len2 > kTiny) || !std::isfinite(len2)) return std::nullopt;
    if (std::abs(len2 - 1.0f) > 1e-6f) dir /= std::sqrt(len2);
    return Ray{origin, dir, max_distance};
}

// Rotation of a valid box, made unit so that non-normalised input still works.
glm::quat unit_rotation(const Box& b) {
    const float len2 = glm::dot(b.rotation, b.rotation);
    if (!(len2 > kTiny) || !std::isfinite(len2)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return b.rotation / std::sqrt(len2);
}

glm::vec3 closest_on_segment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float l2 = length2(ab);
    if (!(l2 > 0.0f)) return a;
    return a + std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f) * ab;
}

// Distance at which a ray from outside enters a sphere.
std::optional<float> sphere_entry(const Ray& r, glm::vec3 c, float radius) {
    const glm::vec3 m = r.o - c;
    const float b = glm::dot(m, r.d);
    const float cc = length2(m) - radius * radius;
    if (cc < 0.0f || b > 0.0f) return std::nullopt;  // inside, or moving away
    const glm::vec3 perp = m - b * r.d;              // more precise than b*b - cc
    const float disc = radius * radius - length2(perp);
    if (disc < 0.0f) return std::nullopt;
    const float denom = std::sqrt(disc) - b;
    if (!(denom > 0.0f)) return std::nullopt;  // tangent at the start
    const float t = std::max(cc / denom, 0.0f);
    if (t > r.max) return std::nullopt;
    return t;
}

// Distance at which a ray from outside enters the side of the cylinder around a + s * axis,
// s in [0, len] (axis unit). The ends are left to the caller's end spheres.
std::optional<float> cylinder_entry(const Ray& r, glm::vec3 a, glm::vec3 axis, float len,
                                    float radius, glm::vec3& normal) {
    const glm::vec3 oa = r.o - a;
    const float dn = glm::dot(r.d, axis);
    const float on = glm::dot(oa, axis);
    const glm::vec3 dp = r.d - dn * axis;
    const glm::vec3 op = oa - on * axis;
    const float qa = length2(dp);
    if (qa < kTiny) return std::nullopt;  // parallel to the axis
    const float qb = glm::dot(dp, op);
    const float qc = length2(op) - radius * radius;
    if (qc < 0.0f || qb >= 0.0f) return std::nullopt;
    const float disc = qb * qb - qa * qc;
    if (disc < 0.0f) return std::nullopt;
    const float t = qc / (std::sqrt(disc) - qb);
    if (t > r.max) return std::nullopt;
    const float s = on + t * dn;
    if (s < 0.0f || s > len) return std::nullopt;
    normal = glm::normalize(op + t * dp);
    return t;
}

// Entry into an axis-aligned box centred at the origin: near/far distances and entry axis
// (-1 when no slab bounds the near side, i.e. the ray starts inside on every axis).
struct Slab {
    float t_near;
    float t_far;
    int axis;
};

std::optional<Slab> slab(glm::vec3 o, glm::vec3 d, glm::vec3 h) {
    Slab s{-kInf, kInf, -1};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-30f) {
            if (o[i] < -h[i] || o[i] > h[i]) return std::nullopt;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t1 = (-h[i] - o[i]) * inv;
        float t2 = (h[i] - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > s.t_near) {
            s.t_near = t1;
            s.axis = i;
        }
        s.t_far = std::min(s.t_far, t2);
        if (s.t_near > s.t_far) return std::nullopt;
    }
    return s;
}

glm::vec3 face_normal(int axis, glm::vec3 d) {
    glm::vec3 n(0.0f);
    n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    return n;
}

// First entry into the rounded edges and corners of a box (local frame) grown by radius.
void rounded_features(const Ray& r, glm::vec3 h, float radius, float& best, glm::vec3& normal) {
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 c((corner & 1) ? h.x : -h.x, (corner & 2) ? h.y : -h.y,
                          (corner & 4) ? h.z : -h.z);
        const auto t = sphere_entry(r, c, radius);
        if (t && *t < best) {
            best = *t;
            normal = glm::normalize(r.o + *t * r.d - c);
        }
    }
    for (int k = 0; k < 3; ++k) {
        const int i = (k + 1) % 3;
        const int j = (k + 2) % 3;
        glm::vec3 axis(0.0f);
        axis[k] = 1.0f;
        for (int signs = 0; signs < 4; ++signs) {
            glm::vec3 a(0.0f);
            a[i] = (signs & 1) ? h[i] : -h[i];
            a[j] = (signs & 2) ? h[j] : -h[j];
            a[k] = -h[k];
            glm::vec3 n(0.0f);
            const auto t = cylinder_entry(r, a, axis, 2.0f * h[k], radius, n);
            if (t && *t < best) {
                best = *t;
                normal = n;
            }
        }
    }
}

// Ray (local frame) against a box grown by radius > 0: distance and local normal.
std::optional<Hit> rounded_box_entry(const Ray& r, glm::vec3 h, float radius) {
    const glm::vec3 cp = glm::clamp(r.o, -h, h);
    if (length2(r.o - cp) < radius * radius) return std::nullopt;  // starts overlapping
    const auto s = slab(r.o, r.d, h + glm::vec3(radius));
    if (!s || s->t_far < 0.0f) return std::nullopt;
    if (s->axis >= 0 && s->t_near >= 0.0f) {
        if (s->t_near > r.max) return std::nullopt;  // the grown box holds the rounded one
        const glm::vec3 p = r.o + s->t_near * r.d;
        const int outside = (std::abs(p.x) > h.x) + (std::abs(p.y) > h.y) + (std::abs(p.z) > h.z);
        if (outside <= 1) return Hit{s->t_near, p, face_normal(s->axis, r.d)};
    }
    // Entered through an edge or corner region (or starts in one): the flat faces can only be
    // met at the grown box's entry, so the answer is on a rounded edge or corner.
    float best = kInf;
    glm::vec3 n(0.0f);
    rounded_features(r, h, radius, best, n);
    if (best == kInf) return std::nullopt;
    return Hit{best, r.o + best * r.d, n};
}

std::optional<Hit> capsule_entry(const Ray& r, glm::vec3 a, glm::vec3 b, float radius) {
    const glm::vec3 cp = closest_on_segment(r.o, a, b);
    if (length2(r.o - cp) < radius * radius) return std::nullopt;  // starts inside
    float best = kInf;
    glm::vec3 n(0.0f);
    const glm::vec3 ab = b - a;
    const float len = glm::length(ab);
    if (len > 0.0f) {
        glm::vec3 side_n(0.0f);
        const auto t = cylinder_entry(r, a, ab / len, len, radius, side_n);
        if (t) {
            best = *t;
            n = side_n;
        }
    }
    for (glm::vec3 end : {a, b}) {
        const auto t = sphere_entry(r, end, radius);
        if (t && *t < best) {
            best = *t;
            n = glm::normalize(r.o + *t * r.d - end);
        }
    }
    if (best == kInf) return std::nullopt;
    return Hit{best, r.o + best * r.d, n};
}

glm::vec3 any_perpendicular(glm::vec3 axis) {
    if (!(length2(axis) > kTiny)) return {0.0f, 1.0f, 0.0f};
    const glm::vec3 u = glm::normalize(axis);
    glm::vec3 n = glm::vec3(0.0f, 1.0f, 0.0f) - u.y * u;
    if (length2(n) < 1e-6f) n = glm::vec3(1.0f, 0.0f, 0.0f) - u.x * u;
    return glm::normalize(n);
}

std::optional<Penetration> push_apart(glm::vec3 v, float reach, glm::vec3 fallback) {
    const float d2 = length2(v);
    if (d2 >= reach * reach) return std::nullopt;
    const float d = std::sqrt(d2);
    if (d < 1e-6f) return Penetration{fallback, reach - d};
    return Penetration{v / d, reach - d};
}

// Segment p0..p1 (box local frame) passing through the box: least push along the box faces
// and the segment-times-edge directions, the complete separating set for a segment and a box.
Penetration segment_in_box(glm::vec3 p0, glm::vec3 p1, glm::vec3 h) {
    const glm::vec3 u = p1 - p0;
    std::array<glm::vec3, 6> axes{glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)};
    int count = 3;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 c = glm::cross(u, axes[i]);
        if (length2(c) > 1e-8f * length2(u)) axes[count++] = glm::normalize(c);
    }
    Penetration best{{0.0f, 1.0f, 0.0f}, kInf};
    for (int k = 0; k < count; ++k) {
        const glm::vec3 l = axes[k];
        const float rb = glm::dot(h, glm::abs(l));
        const float s0 = glm::dot(p0, l);
        const float s1 = glm::dot(p1, l);
        const float up = rb - std::min(s0, s1);
        const float down = std::max(s0, s1) + rb;
        if (up < best.depth) best = {l, up};
        if (down < best.depth) best = {-l, down};
    }
    best.depth = std::max(best.depth, 0.0f);
    return best;
}

// Sorted parameters in [0, 1] where lo + t * dv crosses a face plane of the box, with 0 and 1.
int face_crossings(glm::vec3 lo, glm::vec3 dv, glm::vec3 h, std::array<float, 8>& ts) {
    ts[0] = 0.0f;
    ts[1] = 1.0f;
    int n = 2;
    for (int i = 0; i < 3; ++i) {
        if (dv[i] == 0.0f) continue;
        for (float side : {-h[i], h[i]}) {
            const float t = (side - lo[i]) / dv[i];
            if (t > 0.0f && t < 1.0f) ts[n++] = t;
        }
    }
    for (int k = 1; k < n; ++k) {  // insertion sort: g++ 12 misreads std::sort on this array
        for (int m = k; m > 0 && ts[m] < ts[m - 1]; --m)
            std::swap(ts[m], ts[m - 1]);
    }
    return n;
}

// Vertex of the quadratic piece of the squared box distance between two neighbouring
// crossings, clamped to the piece.
float piece_minimum(glm::vec3 lo, glm::vec3 dv, glm::vec3 h, float t0, float t1) {
    const float mid = 0.5f * (t0 + t1);
    float num = 0.0f;
    float den = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float x = lo[i] + mid * dv[i];
        if (x > h[i] || x < -h[i]) {
            num += (lo[i] - (x > h[i] ? h[i] : -h[i])) * dv[i];
            den += dv[i] * dv[i];
        }
    }
    return den > 0.0f ? std::clamp(-num / den, t0, t1) : t0;
}

// A segment p0..p1 in the frame of a box: lo + t * dv, t in [0, 1], against [-h, h].
struct LocalSegment {
    glm::quat q;
    glm::vec3 h;
    glm::vec3 lo;
    glm::vec3 dv;
};

LocalSegment local_segment(glm::vec3 p0, glm::vec3 p1, const Box& b) {
    const glm::quat q = unit_rotation(b);
    const glm::quat inv = glm::conjugate(q);
    return {q, glm::max(b.half_extents, glm::vec3(0.0f)), inv * (p0 - b.center), inv * (p1 - p0)};
}

// True when on some axis of the box the whole segment lies more than reach beyond a face, so
// that no point of it comes within reach of the box. The margin is far above the rounding of
// the exact test, so this never turns away a pair that test finds within reach.
bool beyond_a_face(const LocalSegment& s, float reach) {
    const glm::vec3 size = glm::abs(s.lo) + glm::abs(s.dv) + s.h;
    const float margin = 1e-5f * (std::max({size.x, size.y, size.z}) + reach);
    for (int i = 0; i < 3; ++i) {
        const float end = s.lo[i] + s.dv[i];
        const float limit = s.h[i] + reach + margin;
        if (std::min(s.lo[i], end) > limit || std::max(s.lo[i], end) < -limit) return true;
    }
    return false;
}

// The one axis a vector runs along (-1 for the zero vector); nullopt when it runs along several.
std::optional<int> sole_axis(glm::vec3 v) {
    int along = -1;
    for (int i = 0; i < 3; ++i) {
        if (v[i] == 0.0f) continue;
        if (along >= 0) return std::nullopt;
        along = i;
    }
    return along;
}

// Relative band around a squared reach within which the shortcuts below leave the answer to the
// exact tests: far wider than their rounding, so a shortcut never answers otherwise than they do.
constexpr float kShortcutBand = 1e-3f;

// Squared distance of a segment that runs along one axis of the box's frame (a standing
// character against a box turned only about the vertical), or of a point: across that axis it
// is a point's distance to a rectangle, along it the gap between two intervals.
std::optional<float> aligned_distance2(const LocalSegment& s) {
    if (!sole_axis(s.dv)) return std::nullopt;
    float d2 = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float end = s.lo[i] + s.dv[i];
        const float gap =
            std::max({std::min(s.lo[i], end) - s.h[i], -s.h[i] - std::max(s.lo[i], end), 0.0f});
        d2 += gap * gap;
    }
    return d2;
}

// A cast along one axis of the box's frame keeps its distance across that axis: when that is
// beyond reach, nothing on the way touches the box.
bool passes_beside(glm::vec3 o, glm::vec3 d, glm::vec3 h, float reach) {
    const std::optional<int> along = sole_axis(d);
    if (!along || *along < 0) return false;
    float d2 = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (i == *along) continue;
        const float gap = std::max(std::abs(o[i]) - h[i], 0.0f);
        d2 += gap * gap;
    }
    return d2 > reach * reach * (1.0f + kShortcutBand);
}

// Squared distance of two upright segments (standing characters): the flat distance of their
// lines and the gap between their heights; nullopt when either leans.
std::optional<float> upright_distance2(glm::vec3 a0, glm::vec3 a1, glm::vec3 b0, glm::vec3 b1) {
    if (a0.x != a1.x || a0.z != a1.z || b0.x != b1.x || b0.z != b1.z) return std::nullopt;
    const float dx = a0.x - b0.x;
    const float dz = a0.z - b0.z;
    const float gap = std::max({std::min(a0.y, a1.y) - std::max(b0.y, b1.y),
                                std::min(b0.y, b1.y) - std::max(a0.y, a1.y), 0.0f});
    return dx * dx + dz * dz + gap * gap;
}

// The closest points of a segment and a box, in the box's frame: on the segment's parameter
// and the box's clamp of the point there.
SegmentPoints closest_in_box(glm::vec3 p0, glm::vec3 p1, const Box& b, const LocalSegment& s) {
    const glm::vec3 h = s.h;
    const glm::vec3 lo = s.lo;
    const glm::vec3 dv = s.dv;
    const auto dist2 = [&](float t) {
        const glm::vec3 p = lo + t * dv;
        return length2(p - glm::clamp(p, -h, h));
    };
    // The squared distance is convex and piecewise quadratic in t, with pieces split where
    // the segment crosses a face plane: its minimum is at a split or at a piece's vertex.
    std::array<float, 8> ts{};
    const int n = face_crossings(lo, dv, h, ts);
    float best_t = 0.0f;
    float best = dist2(0.0f);
    const auto consider = [&](float t) {
        const float d = dist2(t);
        if (d < best) {
            best = d;
            best_t = t;
        }
    };
    for (int k = 0; k < n; ++k) {
        consider(ts[k]);
        if (k + 1 < n) consider(piece_minimum(lo, dv, h, ts[k], ts[k + 1]));
    }
    const glm::vec3 on_segment = lo + best_t * dv;
    return {p0 + best_t * (p1 - p0), b.center + s.q * glm::clamp(on_segment, -h, h)};
}

}  // namespace

bool is_valid(const Box& b) {
    const float q2 = glm::dot(b.rotation, b.rotation);
    return finite(b.center) && q2 > kTiny && std::isfinite(q2) && positive(b.half_extents.x) &&
           positive(b.half_extents.y) && positive(b.half_extents.z);
}
bool is_valid(const Sphere& s) {
    return finite(s.center) && positive(s.radius);
}
bool is_valid(const Capsule& c) {
    return finite(c.a) && finite(c.b) && positive(c.radius);
}
bool is_valid(const Shape& s) {
    return std::visit([](const auto& v) { return is_valid(v); }, s);
}

Bounds bounds(const Shape& s) {
    struct Visitor {
        Bounds operator()(const Box& b) const {
            const glm::mat3 m = glm::mat3_cast(unit_rotation(b));
            const glm::vec3 e = glm::abs(m[0]) * b.half_extents.x +
                                glm::abs(m[1]) * b.half_extents.y +
                                glm::abs(m[2]) * b.half_extents.z;
            return {b.center - e, b.center + e};
        }
        Bounds operator()(const Sphere& s) const {
            return {s.center - glm::vec3(s.radius), s.center + glm::vec3(s.radius)};
        }
        Bounds operator()(const Capsule& c) const {
            return {glm::min(c.a, c.b) - glm::vec3(c.radius), glm::max(c.a, c.b) + c.radius};
        }
    };
    return std::visit(Visitor{}, s);
}

std::optional<Hit> raycast(const Box& b, glm::vec3 origin, glm::vec3 dir, float max_distance) {
    const auto r = make_ray(origin, dir, max_distance);
    if (!r || !is_valid(b)) return std::nullopt;
    const glm::quat q = unit_rotation(b);
    const glm::quat inv = glm::conjugate(q);
    const Ray local{inv * (r->o - b.center), inv * r->d, r->max};
    const auto s = slab(local.o, local.d, b.half_extents);
    if (!s || s->axis < 0 || s->t_near < 0.0f || s->t_near > r->max) return std::nullopt;
    const float t = std::max(s->t_near, 0.0f);
    return Hit{t, r->o + t * r->d, q * face_normal(s->axis, local.d)};
}

std::optional<Hit> raycast(const Sphere& s, glm::vec3 origin, glm::vec3 dir, float max_distance) {
    const auto r = make_ray(origin, dir, max_distance);
    if (!r || !is_valid(s)) return std::nullopt;
    const auto t = sphere_entry(*r, s.center, s.radius);
    if (!t) return std::nullopt;
    const glm::vec3 p = r->o + *t * r->d;
    return Hit{*t, p, glm::normalize(p - s.center)};
}

std::optional<Hit> raycast(const Capsule& c, glm::vec3 origin, glm::vec3 dir, float max_distance) {
    const auto r = make_ray(origin, dir, max_distance);
    if (!r || !is_valid(c)) return std::nullopt;
    return capsule_entry(*r, c.a, c.b, c.radius);
}

std::optional<Hit> raycast(const Shape& s, glm::vec3 origin, glm::vec3 dir, float max_distance) {
    return std::visit([&](const auto& v) { return raycast(v, origin, dir, max_distance); }, s);
}

std::optional<Hit> sphere_cast(const Box& b, glm::vec3 origin, float radius, glm::vec3 dir,
                               float max_distance) {
    const auto r = make_ray(origin, dir, max_distance);
    if (!r || !is_valid(b) || !positive(radius)) return std::nullopt;
    const glm::quat q = unit_rotation(b);
    const glm::quat inv = glm::conjugate(q);
    const Ray local{inv * (r->o - b.center), inv * r->d, r->max};
    // A character's sweeps go straight up or down, past the boxes beside it.
    if (passes_beside(local.o, local.d, b.half_extents, radius)) return std::nullopt;
    const auto hit = rounded_box_entry(local, b.half_extents, radius);
    if (!hit) return std::nullopt;
    const glm::vec3 n = q * hit->normal;
    return Hit{hit->distance, r->o + hit->distance * r->d - n * radius, n};
}

std::optional<Hit> sphere_cast(const Sphere& s, glm::vec3 origin, float radius, glm::vec3 dir,
                               float max_distance) {
    if (!is_valid(s) || !positive(radius)) return std::nullopt;
    auto hit = raycast(Sphere{s.center, s.radius + radius}, origin, dir, max_distance);
    if (hit) hit->point -= hit->normal * radius;
    return hit;
}

std::optional<Hit> sphere_cast(const Capsule& c, glm::vec3 origin, float radius, glm::vec3 dir,
                               float max_distance) {
    if (!is_valid(c) || !positive(radius)) return std::nullopt;
    // Straight up or down beside a standing capsule: its flat distance never changes.
    if (dir.x == 0.0f && dir.z == 0.0f && c.a.x == c.b.x && c.a.z == c.b.z) {
        const float dx = origin.x - c.a.x;
        const float dz = origin.z - c.a.z;
        const float reach = c.radius + radius;
        if (dx * dx + dz * dz > reach * reach * (1.0f + kShortcutBand)) return std::nullopt;
    }
    auto hit = raycast(Capsule{c.a, c.b, c.radius + radius}, origin, dir, max_distance);
    if (hit) hit->point -= hit->normal * radius;
    return hit;
}

std::optional<Hit> sphere_cast(const Shape& s, glm::vec3 origin, float radius, glm::vec3 dir,
                               float max_distance) {
    return std::visit(
        [&](const auto& v) { return sphere_cast(v, origin, radius, dir, max_distance); }, s);
}

glm::vec3 closest_point(const Box& b, glm::vec3 p) {
    const glm::quat q = unit_rotation(b);
    const glm::vec3 h = glm::max(b.half_extents, glm::vec3(0.0f));
    const glm::vec3 local = glm::conjugate(q) * (p - b.center);
    if (glm::all(glm::lessThanEqual(glm::abs(local), h))) return p;
    return b.center + q * glm::clamp(local, -h, h);
}

glm::vec3 closest_point(const Sphere& s, glm::vec3 p) {
    const glm::vec3 v = p - s.center;
    const float r = std::max(s.radius, 0.0f);
    const float d2 = length2(v);
    if (d2 <= r * r) return p;
    return s.center + v * (r / std::sqrt(d2));
}

glm::vec3 closest_point(const Capsule& c, glm::vec3 p) {
    return closest_point(Sphere{closest_on_segment(p, c.a, c.b), c.radius}, p);
}

glm::vec3 closest_point(const Shape& s, glm::vec3 p) {
    return std::visit([&](const auto& v) { return closest_point(v, p); }, s);
}

bool overlaps(const Sphere& s, const Box& b) {
    if (!is_valid(s) || !is_valid(b)) return false;
    const glm::vec3 local = glm::conjugate(unit_rotation(b)) * (s.center - b.center);
    const glm::vec3 out = glm::max(glm::abs(local) - b.half_extents, glm::vec3(0.0f));
    return length2(out) <= s.radius * s.radius;
}

bool overlaps(const Sphere& s, const Sphere& o) {
    if (!is_valid(s) || !is_valid(o)) return false;
    const float reach = s.radius + o.radius;
    return length2(s.center - o.center) <= reach * reach;
}

bool overlaps(const Sphere& s, const Capsule& c) {
    if (!is_valid(s) || !is_valid(c)) return false;
    const float reach = s.radius + c.radius;
    return length2(closest_on_segment(s.center, c.a, c.b) - s.center) <= reach * reach;
}

bool overlaps(const Capsule& c, const Box& b) {
    if (!is_valid(c) || !is_valid(b)) return false;
    // Most boxes a character's queries meet lie clear beyond one face (the floor under its
    // feet, a neighbour's torso): those are settled without the exact search.
    const LocalSegment local = local_segment(c.a, c.b, b);
    if (beyond_a_face(local, c.radius)) return false;
    const float r2 = c.radius * c.radius;
    if (const auto d2 = aligned_distance2(local); d2 && std::abs(*d2 - r2) > kShortcutBand * r2)
        return *d2 < r2;
    const SegmentPoints p = closest_in_box(c.a, c.b, b, local);
    return length2(p.on_first - p.on_second) <= c.radius * c.radius;
}

bool overlaps(const Capsule& c, const Capsule& o) {
    if (!is_valid(c) || !is_valid(o)) return false;
    const float reach = c.radius + o.radius;
    const float r2 = reach * reach;
    if (const auto d2 = upright_distance2(c.a, c.b, o.a, o.b);
        d2 && std::abs(*d2 - r2) > kShortcutBand * r2)
        return *d2 < r2;
    const SegmentPoints p = closest_points(c.a, c.b, o.a, o.b);
    return length2(p.on_first - p.on_second) <= reach * reach;
}

bool overlaps(const Box& b, const Box& o) {
    if (!is_valid(b) || !is_valid(o)) return false;
    const glm::mat3 ra = glm::mat3_cast(unit_rotation(b));
    const glm::mat3 rb = glm::mat3_cast(unit_rotation(o));
    const glm::vec3 t = o.center - b.center;
    const auto separated = [&](glm::vec3 l) {
        const float pa = glm::dot(b.half_extents, glm::abs(glm::transpose(ra) * l));
        const float pb = glm::dot(o.half_extents, glm::abs(glm::transpose(rb) * l));
        return std::abs(glm::dot(t, l)) > pa + pb;
    };
    for (int i = 0; i < 3; ++i) {
        if (separated(ra[i]) || separated(rb[i])) return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 l = glm::cross(ra[i], rb[j]);
            if (length2(l) > 1e-10f && separated(l)) return false;
        }
    }
    return true;
}

bool overlaps(const Shape& a, const Shape& b) {
    struct Visitor {
        bool operator()(const Box& x, const Box& y) const { return overlaps(x, y); }
        bool operator()(const Box& x, const Sphere& y) const { return overlaps(y, x); }
        bool operator()(const Box& x, const Capsule& y) const { return overlaps(y, x); }
        bool operator()(const Sphere& x, const Box& y) const { return overlaps(x, y); }
        bool operator()(const Sphere& x, const Sphere& y) const { return overlaps(x, y); }
        bool operator()(const Sphere& x, const Capsule& y) const { return overlaps(x, y); }
        bool operator()(const Capsule& x, const Box& y) const { return overlaps(x, y); }
        bool operator()(const Capsule& x, const Sphere& y) const { return overlaps(y, x); }
        bool operator()(const Capsule& x, const Capsule& y) const { return overlaps(x, y); }
    };
    return std::visit(Visitor{}, a, b);
}

std::optional<Penetration> penetration(const Capsule& mover, const Box& b) {
    if (!is_valid(mover) || !is_valid(b)) return std::nullopt;
    const SegmentPoints p = closest_points(mover.a, mover.b, b);
    const glm::vec3 v = p.on_first - p.on_second;
    if (length2(v) > 1e-10f) return push_apart(v, mover.radius, glm::vec3(0.0f, 1.0f, 0.0f));
    // The core segment touches or crosses the box: push it out along the cheapest axis.
    const glm::quat q = unit_rotation(b);
    const glm::quat inv = glm::conjugate(q);
    Penetration pen =
        segment_in_box(inv * (mover.a - b.center), inv * (mover.b - b.center), b.half_extents);
    return Penetration{q * pen.normal, pen.depth + mover.radius};
}

std::optional<Penetration> penetration(const Capsule& mover, const Sphere& s) {
    if (!is_valid(mover) || !is_valid(s)) return std::nullopt;
    const glm::vec3 v = closest_on_segment(s.center, mover.a, mover.b) - s.center;
    return push_apart(v, mover.radius + s.radius, any_perpendicular(mover.b - mover.a));
}

std::optional<Penetration> penetration(const Capsule& mover, const Capsule& c) {
    if (!is_valid(mover) || !is_valid(c)) return std::nullopt;
    const SegmentPoints p = closest_points(mover.a, mover.b, c.a, c.b);
    const glm::vec3 u = mover.b - mover.a;
    glm::vec3 fallback = glm::cross(u, c.b - c.a);
    fallback = length2(fallback) > kTiny ? glm::normalize(fallback) : any_perpendicular(u);
    return push_apart(p.on_first - p.on_second, mover.radius + c.radius, fallback);
}

std::optional<Penetration> penetration(const Capsule& mover, const Shape& s) {
    return std::visit([&](const auto& v) { return penetration(mover, v); }, s);
}

SegmentPoints closest_points(glm::vec3 p0, glm::vec3 p1, glm::vec3 q0, glm::vec3 q1) {
    const glm::vec3 d1 = p1 - p0;
    const glm::vec3 d2 = q1 - q0;
    const glm::vec3 r = p0 - q0;
    const float a = length2(d1);
    const float e = length2(d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kTiny && e <= kTiny) return {p0, q0};
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments: any s works; start from 0 and let the clamps settle it.
            if (denom > 1e-7f * a * e) s = std::clamp((b * f - c * e) / denom, 0.0f, 1.0f);
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return {p0 + s * d1, q0 + t * d2};
}

SegmentPoints closest_points(glm::vec3 p0, glm::vec3 p1, const Box& b) {
    return closest_in_box(p0, p1, b, local_segment(p0, p1, b));
}

}  // namespace sp::geom
