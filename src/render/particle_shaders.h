#pragma once
// Billboards of the effects pass: flashes, sparks and blasts glow (added light); dust, blood
// and splashes are soft puffs (blended). One instanced draw per kind.
namespace sp::render::shaders {

inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec4 i_centre_size;  // xyz centre, w diameter
layout(location = 1) in vec4 i_color;
uniform mat4 u_view_proj;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_corner;
out vec4 v_color;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    v_corner = corner;
    v_color = i_color;
    vec3 p = i_centre_size.xyz + (u_right * corner.x + u_up * corner.y) * i_centre_size.w * 0.5;
    gl_Position = u_view_proj * vec4(p, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 v_corner;
in vec4 v_color;
uniform int u_glow;
out vec4 frag;
void main() {
    float d = length(v_corner);
    if (d >= 1.0) discard;
    if (u_glow == 1) {
        float a = pow(1.0 - d, 1.6) * v_color.a;
        vec3 hot = mix(v_color.rgb, vec3(1.0, 0.97, 0.85), pow(max(1.0 - d * 2.2, 0.0), 2.0));
        frag = vec4(hot * a * 1.4, 1.0);
    } else {
        float a = smoothstep(1.0, 0.2, d) * v_color.a;
        frag = vec4(v_color.rgb, a);
    }
}
)";

}  // namespace sp::render::shaders
