/*
 * Holds the GLSL sources for canvas quads as pieces to be joined. kUiVertex is the vertex stage; a
 * fragment stage is kUiCommon followed by kUiMainPlain, or by kUiSprites and then kUiMainSprite,
 * in that order because GLSL needs functions declared before use. Both mains first drop the pixels
 * an image fill hides, then work out a coverage or colour, multiply it by the vertex colour and
 * discard what is nearly invisible. Shapes are signed distances, negative inside, which cover()
 * turns into a soft edge one pixel wide. The pieces carry no #version line, so one has to go in
 * front.
 */
#pragma once
// The canvases' shader: plain and rounded rectangles, glyphs from the atlas, and the
// content's named sprites drawn as shapes (crosshair, arrows, scopes, icons), all in one pass.
namespace sp::render::shaders {

// Positions are in pixels from the bottom-left corner: on a screen 800 wide, x = 200 becomes 200 /
// 800 * 2 - 1 = -0.5. Every vertex gets z = 0, so depth cannot order overlapping quads and the
// drawing order has to. v_shape is flat because a sprite id must not be blended between corners;
// its value comes from a single vertex of each triangle, so all the vertices of a quad should
// carry the same a_shape. The attribute locations 0 to 4 must match the vertex layout set up by
// the caller.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_fill;
layout(location = 4) in vec4 a_shape;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_fill;
flat out vec4 v_shape;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_fill = a_fill;
    v_shape = a_shape;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// v_shape: x sprite (0 rectangle, 1 glyph, 2.. named shapes), yz the quad's size in pixels,
// w the corner radius in pixels. v_fill: x method (-1 none, 0 horizontal, 1 vertical,
// 2 radial 90, 3 radial 180, 4 radial 360), y amount, z origin, w clockwise.
inline constexpr const char* kUiCommon = R"(
in vec2 v_uv;
in vec4 v_color;
in vec4 v_fill;
flat in vec4 v_shape;
uniform sampler2D u_glyphs;
out vec4 frag;
const float PI = 3.14159265;

float box(vec2 p, vec2 b) { vec2 d = abs(p) - b; return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0); }
float rbox(vec2 p, vec2 b, float r) { return box(p, b - r) - r; }
float circle(vec2 p, float r) { return length(p) - r; }
float segment(vec2 p, vec2 a, vec2 b, float w) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - w;
}
float triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}

// Shapes are drawn in q: -1..1 across the quad's shorter side, y up; px is one pixel in q.
float px;
float cover(float d) { return clamp(0.5 - d / px, 0.0, 1.0); }
vec4 ink(float d, vec3 c) { return vec4(c, cover(d)); }
vec4 over(vec4 top, vec4 under) {
    float a = top.a + under.a * (1.0 - top.a);
    return vec4(a > 0.0 ? (top.rgb * top.a + under.rgb * under.a * (1.0 - top.a)) / a : top.rgb, a);
}

bool filled_out(vec2 uv) {
    if (v_fill.x < -0.5) return false;
    int method = int(v_fill.x + 0.5);
    float amount = v_fill.y;
    int origin = int(v_fill.z + 0.5) & 3;
    bool clockwise = v_fill.w > 0.5;
    if (method == 0) return (origin == 0 ? uv.x : 1.0 - uv.x) > amount;
    if (method == 1) return (origin == 0 ? uv.y : 1.0 - uv.y) > amount;
    // Radial fills sweep from the origin around a centre: the middle (360), an edge's middle
    // (180: bottom, left, top, right) or a corner (90: bottom-left, top-left, top-right,
    // bottom-right); `inward` is the direction into the image from that centre.
    vec2 centre = vec2(0.5);
    float inward = 0.0;
    float span = 2.0 * PI;
    float start = 0.0;
    if (method == 4) {
        start = (float(origin) - 1.0) * 0.5 * PI;  // bottom, right, top, left
    } else if (method == 3) {
        vec2 centres[4] = vec2[4](vec2(0.5, 0.0), vec2(0.0, 0.5), vec2(0.5, 1.0), vec2(1.0, 0.5));
        float normals[4] = float[4](0.5 * PI, 0.0, -0.5 * PI, PI);
        centre = centres[origin];
        inward = normals[origin];
        span = PI;
        start = inward + (clockwise ? 0.5 : -0.5) * PI;
    } else {
        vec2 corners[4] = vec2[4](vec2(0.0), vec2(0.0, 1.0), vec2(1.0), vec2(1.0, 0.0));
        float normals[4] = float[4](0.25 * PI, -0.25 * PI, -0.75 * PI, 0.75 * PI);
        centre = corners[origin];
        inward = normals[origin];
        span = 0.5 * PI;
        start = inward + (clockwise ? 0.25 : -0.25) * PI;
    }
    vec2 d = uv - centre;
    float theta = atan(d.y, d.x);
    float a = mod((clockwise ? start - theta : theta - start) + 4.0 * PI, 2.0 * PI);
    if (a > span + 0.01) a = 0.0;  // just outside a part-circle's edge: treat as its start
    return a > amount * span;
}

)";

// The named shapes: only quads that show a sprite pay for them.
inline constexpr const char* kUiSprites = R"(
vec4 sprite(int id, vec2 q, vec2 half_q) {
    vec3 white = vec3(1.0);
    if (id == 2) return ink(circle(q, 0.96), white);
    if (id == 3) return ink(abs(circle(q, 0.86)) - 0.1, white);
    if (id == 4) {  // crosshair: four ticks and a dot
        float d = min(min(segment(q, vec2(0.3, 0), vec2(0.9, 0), 0.07), segment(q, vec2(-0.3, 0), vec2(-0.9, 0), 0.07)),
                      min(segment(q, vec2(0, 0.3), vec2(0, 0.9), 0.07), segment(q, vec2(0, -0.3), vec2(0, -0.9), 0.07)));
        d = min(d, circle(q, 0.08));
        vec4 shade = ink(d - 0.08, vec3(0.0));
        shade.a *= 0.5;
        return over(ink(d, white), shade);
    }
    if (id == 5) return ink(triangle(q, vec2(0, 0.95), vec2(0.8, -0.7), vec2(-0.8, -0.7)), white);
    if (id == 6) {  // round scope: black around a clear lens with a fine cross
        float lens = circle(q, 0.92);
        float cross = min(box(q, vec2(0.92, 0.006)), box(q, vec2(0.006, 0.92)));
        vec4 ring = ink(abs(lens) - 0.03, vec3(0.05));
        vec4 outside = vec4(vec3(0.0), clamp(lens / px + 0.5, 0.0, 1.0));
        return over(over(ink(cross, vec3(0.0)), ring), outside);
    }
    if (id == 7) {  // scope cross with thicker outer posts
        float d = min(box(q, vec2(half_q.x, 0.004)), box(q, vec2(0.004, half_q.y)));
        float posts = min(box(q - vec2(0.0, -0.6 - half_q.y * 0.5), vec2(0.02, half_q.y * 0.5)),
                          min(box(abs(q) - vec2(0.6 + half_q.x * 0.5, 0.0), vec2(half_q.x * 0.5, 0.02)),
                              box(q - vec2(0.0, 0.6 + half_q.y * 0.5), vec2(0.02, half_q.y * 0.5))));
        return ink(min(d, posts), vec3(0.0));
    }
    if (id == 8) {  // dark edges around the view
        float r = length(q / max(half_q, vec2(1e-3)));
        return vec4(vec3(0.0), smoothstep(0.75, 1.15, r));
    }
    if (id == 9) return ink(min(segment(q, vec2(-0.6, 0.0), vec2(-0.15, -0.5), 0.14),
                                segment(q, vec2(-0.15, -0.5), vec2(0.65, 0.55), 0.14)), white);
    if (id == 10) {  // padlock
        float body = rbox(q - vec2(0, -0.3), vec2(0.62, 0.5), 0.12);
        float shackle = abs(circle(q - vec2(0, 0.25), 0.38)) - 0.1;
        shackle = max(shackle, -(q.y - 0.2));
        float hole = circle(q - vec2(0, -0.28), 0.12);
        return ink(max(min(body, shackle), -hole), white);
    }
    if (id == 11) {  // gem
        vec4 g = ink(triangle(q, vec2(-0.8, 0.3), vec2(0.8, 0.3), vec2(0, -0.9)), white);
        vec4 top = ink(rbox(q - vec2(0, 0.5), vec2(0.6, 0.22), 0.05), vec3(0.8));
        return over(top, g);
    }
    if (id == 12) {  // soldier
        float head = circle(q - vec2(0, 0.45), 0.3);
        float body = rbox(q - vec2(0, -0.55), vec2(0.62, 0.4), 0.3);
        return ink(min(head, body), white);
    }
    if (id == 13) {  // target rings
        float d = min(abs(circle(q, 0.8)) - 0.1, min(abs(circle(q, 0.45)) - 0.1, circle(q, 0.15)));
        return ink(d, white);
    }
    if (id == 14) {  // medkit: white case, red cross
        vec4 c = ink(rbox(q, vec2(0.9, 0.72), 0.16), white);
        float cross = min(box(q, vec2(0.45, 0.14)), box(q, vec2(0.14, 0.45)));
        return over(ink(cross, vec3(0.85, 0.1, 0.1)), c);
    }
    if (id == 15) {  // grenade
        vec4 g = ink(circle(q - vec2(0, -0.15), 0.68), vec3(0.35, 0.45, 0.25));
        vec4 cap = ink(rbox(q - vec2(0, 0.62), vec2(0.22, 0.16), 0.04), vec3(0.6));
        vec4 lever = ink(segment(q, vec2(0.15, 0.7), vec2(0.6, 0.2), 0.07), vec3(0.6));
        return over(lever, over(cap, g));
    }
    if (id == 16) {  // gun: barrel, body, grip, magazine
        float d = rbox(q - vec2(0.05, 0.2), vec2(0.72, 0.14), 0.04);
        d = min(d, rbox(q - vec2(0.88, 0.25), vec2(0.18, 0.05), 0.02));
        d = min(d, rbox(q - vec2(-0.2, -0.15), vec2(0.1, 0.28), 0.04));
        d = min(d, rbox(q - vec2(0.25, -0.12), vec2(0.08, 0.24), 0.03));
        d = min(d, rbox(q - vec2(-0.75, 0.14), vec2(0.2, 0.16), 0.04));
        return ink(d, white);
    }
    if (id == 17) {  // pointing hand: a finger over a fist
        float d = min(rbox(q - vec2(0, -0.35), vec2(0.45, 0.4), 0.18), rbox(q - vec2(-0.18, 0.35), vec2(0.12, 0.5), 0.12));
        return ink(d, white);
    }
    if (id == 18) {  // minimap: dark rounded face, a grid and the player in the middle
        vec4 face = ink(rbox(q, half_q, 0.12), vec3(0.08, 0.1, 0.1));
        face.a *= 0.7;
        vec2 cell = abs(fract(q * 2.5) - 0.5);
        vec4 grid = vec4(vec3(0.4, 0.5, 0.45), 0.25 * (1.0 - smoothstep(0.0, px * 2.5, min(cell.x, cell.y) / 2.5)));
        vec4 me = ink(triangle(q, vec2(0, 0.14), vec2(0.1, -0.1), vec2(-0.1, -0.1)), vec3(1.0, 0.85, 0.2));
        return over(me, over(grid, face));
    }
    if (id == 19) {  // banner behind a word
        vec4 b = ink(rbox(q, half_q - px, 0.2), vec3(0.1));
        b.a *= 0.8;
        return over(ink(abs(rbox(q, half_q - px * 2.0, 0.2)) - px, white), b);
    }
    if (id == 20) {  // coin
        vec4 c = ink(circle(q, 0.92), vec3(1.0, 0.8, 0.2));
        return over(ink(abs(circle(q, 0.6)) - 0.07, vec3(0.8, 0.55, 0.1)), c);
    }
    return vec4(white, 1.0);
}

)";

// Any id above 0.5 is read as a glyph here, so named sprites need the other main. A glyph's v_uv
// points into the atlas rather than across the quad, so its fill method should be -1. For
// rectangles v_uv runs 0..1: a horizontal fill of 0.3 from origin 0 keeps uv.x up to 0.3, and a
// clockwise radial 90 from origin 0 at 0.5 keeps the angles from 90 down to 45 degrees. The radius
// is capped at half the short side, 30 becoming 20 on a 100 by 40 quad, since rbox() shrinks the
// box by it. Radius 0 skips the edge softening.
inline constexpr const char* kUiMainPlain = R"(
void main() {
    if (filled_out(v_uv)) discard;
    vec2 size = v_shape.yz;
    vec4 c;
    if (v_shape.x > 0.5) {
        c = vec4(1.0, 1.0, 1.0, texture(u_glyphs, v_uv).r);
    } else {
        vec2 p = (v_uv - 0.5) * size;
        float r = min(v_shape.w, 0.5 * min(size.x, size.y));
        c = vec4(1.0, 1.0, 1.0, r > 0.0 ? clamp(0.5 - rbox(p, size * 0.5, r), 0.0, 1.0) : 1.0);
    }
    frag = c * v_color;
    if (frag.a <= 0.002) discard;
}
)";

inline constexpr const char* kUiMainSprite = R"(
void main() {
    if (filled_out(v_uv)) discard;
    vec2 size = v_shape.yz;
    float s = max(min(size.x, size.y), 1.0);
    vec2 q = (v_uv - 0.5) * size / (0.5 * s);
    px = 2.0 / s;
    frag = sprite(int(v_shape.x + 0.5), q, size / s) * v_color;
    if (frag.a <= 0.002) discard;
}
)";

}  // namespace sp::render::shaders
