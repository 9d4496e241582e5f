/*
 * Holds GLSL sources as string constants for the world pass, its shadow pass and the sky. The mesh
 * vertex stage sizes and places each instance and hands world position, normal and light-space
 * position to the fragment stage, which lights, shadows and fogs it. The strings carry no #version
 * line, so one that allows this syntax must go in front before compiling.
 */
#pragma once
// The world's shaders: lit, shadowed and fogged instanced shapes, their depth-only shadow
// pass, and the sky gradient behind them.
namespace sp::render::shaders {

// Size is applied before the model matrix. Boxes scale per axis, so their normals are divided by
// the size to stay square to the faces, with a floor against zero. Capsules scale by x and then
// slide along y by a_side: x 1 and y 3 move a vertex with side 1 up by 1, and a y below x adds
// nothing.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in float a_side;
layout(location = 3) in vec4 i_m0;
layout(location = 4) in vec4 i_m1;
layout(location = 5) in vec4 i_m2;
layout(location = 6) in vec4 i_m3;
layout(location = 7) in vec4 i_size;
layout(location = 8) in vec4 i_color;
uniform mat4 u_view_proj;
uniform mat4 u_light_view_proj;
uniform int u_shape;  // 0 box, 1 sphere, 2 capsule
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec4 v_light;
out float v_emissive;
void main() {
    v_emissive = i_size.w;
    mat4 model = mat4(i_m0, i_m1, i_m2, i_m3);
    vec3 p = a_position * i_size.x;
    vec3 n = a_normal;
    if (u_shape == 0) {
        p = a_position * i_size.xyz;
        n = a_normal / max(abs(i_size.xyz), vec3(1e-4));
    } else if (u_shape == 2) {
        p.y += a_side * max(0.0, 0.5 * i_size.y - 0.5 * i_size.x);
    }
    vec4 world = model * vec4(p, 1.0);
    v_world = world.xyz;
    v_normal = transpose(inverse(mat3(model))) * n;
    v_color = i_color;
    v_light = u_light_view_proj * world;
    gl_Position = u_view_proj * world;
}
)";

// Points outside the shadow map count as lit, and faces turned from the sun skip the lookup. The
// depth bias grows from 0.0008 facing the sun to 0.0028 at a grazing angle, against
// self-shadowing. The sampler needs a depth texture with comparison switched on. Full emissive
// replaces the lighting with 1.3 times the colour, but fog still applies: density 0.01 at distance
// 100 gives about 0.63 fog.
inline constexpr const char* kMeshFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec4 v_light;
in float v_emissive;
uniform vec3 u_sun_direction;  // towards the light
uniform vec3 u_sun_color;
uniform vec3 u_sky_color;
uniform vec3 u_ground_color;
uniform vec3 u_fog_color;
uniform float u_fog_density;
uniform vec3 u_eye;
uniform sampler2DShadow u_shadow_map;
uniform float u_shadow_strength;
uniform float u_emissive;
out vec4 frag;
float shadow_factor(float ndotl) {
    vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0008 + 0.002 * (1.0 - ndotl);
    // Four filtered taps: each compare is already a 2 x 2 blend.
    vec2 texel = 0.75 / vec2(textureSize(u_shadow_map, 0));
    float lit = texture(u_shadow_map, vec3(p.xy + vec2(-texel.x, -texel.y), p.z - bias));
    lit += texture(u_shadow_map, vec3(p.xy + vec2(texel.x, -texel.y), p.z - bias));
    lit += texture(u_shadow_map, vec3(p.xy + vec2(-texel.x, texel.y), p.z - bias));
    lit += texture(u_shadow_map, vec3(p.xy + vec2(texel.x, texel.y), p.z - bias));
    return lit * 0.25;
}
void main() {
    vec3 n = normalize(v_normal);
    float ndotl = max(dot(n, u_sun_direction), 0.0);
    float shadow = ndotl > 0.0 ? mix(1.0, shadow_factor(ndotl), u_shadow_strength) : 0.0;
    vec3 ambient = mix(u_ground_color, u_sky_color, n.y * 0.5 + 0.5);
    vec3 lit = v_color.rgb * (ambient + u_sun_color * ndotl * shadow);
    lit = mix(lit, v_color.rgb * 1.3, max(u_emissive, v_emissive));
    float distance = length(v_world - u_eye);
    float fog = 1.0 - exp(-pow(distance * u_fog_density, 2.0));
    frag = vec4(mix(lit, u_fog_color, clamp(fog, 0.0, 1.0)), v_color.a);
}
)";

// The colour is a constant, as the pass is there for depth. With no inputs declared, it links
// whatever the vertex stage puts out.
inline constexpr const char* kShadowFragment = R"(
out vec4 frag;
void main() { frag = vec4(1.0); }
)";

// Makes one triangle from gl_VertexID without vertex attributes: ids 0, 1 and 2 give (-1,-1),
// (3,-1) and (-1,3), which covers the screen. Depth lands exactly on the far plane, so a strict
// less-than test against a buffer cleared to 1 would reject it.
inline constexpr const char* kSkyVertex = R"(
out vec2 v_ndc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view ray runs from the near to the far point of the pixel. Both gradients start from the
// horizon colour, so they meet without a seam, and the ground colour is full at dir.y -0.25. The
// power of 600 keeps the sun small: 5 degrees off, about a tenth is left.
inline constexpr const char* kSkyFragment = R"(
in vec2 v_ndc;
uniform mat4 u_inverse_view_proj;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
out vec4 frag;
void main() {
    vec4 far_point = u_inverse_view_proj * vec4(v_ndc, 1.0, 1.0);
    vec4 near_point = u_inverse_view_proj * vec4(v_ndc, -1.0, 1.0);
    vec3 dir = normalize(far_point.xyz / far_point.w - near_point.xyz / near_point.w);
    vec3 sky = mix(u_horizon, u_zenith, pow(clamp(dir.y, 0.0, 1.0), 0.6));
    sky = dir.y < 0.0 ? mix(u_horizon, u_ground, clamp(-dir.y * 4.0, 0.0, 1.0)) : sky;
    float sun = pow(max(dot(dir, u_sun_direction), 0.0), 600.0);
    frag = vec4(sky + u_sun_color * sun, 1.0);
}
)";

}  // namespace sp::render::shaders
