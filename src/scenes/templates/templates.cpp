/*
 * Makes the simple match objects as Prefabs: plain capsule bots, pick-ups, coins and the hit
 * burst. Each recipe captures its few parameters by value and adds components to the root when a
 * copy is made. Visuals and trigger spheres are raised by an offset, so that the root's origin can
 * be placed on the ground.
 */
#include "scenes/templates/templates.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/layers.h"
#include "engine/scene3d/mesh_visual.h"
#include "engine/util/log.h"
#include "frontend/DestroyFloatingText.h"
#include "kit/shooter/effect_pool.h"
#include "match/CoinPickup.h"
#include "scenes/physics_parts.h"

namespace sp {

namespace {

constexpr float kBotRadius = 0.4f;
constexpr float kBotHeight = 1.8f;
constexpr float kPickupRadius = 0.7f;
constexpr float kEffectSeconds = 1.0f;

glm::vec4 pickup_color(std::string_view kind) {
    if (kind == "health") return {0.9f, 0.15f, 0.15f, 1.0f};
    if (kind == "grenade") return {0.2f, 0.35f, 0.15f, 1.0f};
    // Any other kind gets the ammo colour; pickup_template has already turned unknown kinds into
    // "ammo" before it asks.
    return {0.55f, 0.5f, 0.25f, 1.0f};
}

}  // namespace

Prefab enemy_template(std::string name, glm::vec4 color) {
    return Prefab(std::move(name), [color](GameObject& root) {
        root.set_tag("Enemy");
        root.set_layer(kNpcsLayer);
        // Half the height, 0.9, so the capsule stands on the origin. The visual and the collider
        // share it and must keep matching.
        const glm::vec3 center(0.0f, kBotHeight * 0.5f, 0.0f);
        auto& body = root.add_component<MeshVisual>(
            MeshShape::Capsule, glm::vec3(2 * kBotRadius, kBotHeight, 2 * kBotRadius), color);
        body.center = center;
        add_capsule(root, kBotRadius, kBotHeight, center);
    });
}

Prefab pickup_template(std::string_view kind) {
    if (kind != "health" && kind != "grenade" && kind != "ammo")
        log("pickup_template: unknown pick-up kind '", kind, "'; making an ammo pick-up");
    // Falls back instead of failing: "armor" is logged and becomes a pick-up tagged "ammo". The
    // result is an owned string because the recipe outlives the call, while the view's text might
    // not.
    const std::string tag =
        kind == "health" || kind == "grenade" ? std::string(kind) : std::string("ammo");
    return Prefab(tag + " pickup", [tag](GameObject& root) {
        root.set_tag(tag);
        const glm::vec3 center(0.0f, 0.5f, 0.0f);
        const MeshShape shape = tag == "grenade" ? MeshShape::Sphere : MeshShape::Box;
        root.add_component<MeshVisual>(shape, glm::vec3(0.5f), pickup_color(tag)).center = center;
        add_trigger_sphere(root, kPickupRadius, center);
    });
}

Prefab coin_template() {
    return Prefab("Coin", [](GameObject& root) {
        // The disc is 0.5 high, so it floats with its lower edge at 0.35. The trigger has a radius
        // of 0.7 around the same point and reaches the ground.
        const glm::vec3 center(0.0f, 0.6f, 0.0f);
        // A gold disc standing on its edge.
        auto& coin = root.add_component<MeshVisual>(MeshShape::Sphere, glm::vec3(0.5f, 0.5f, 0.1f),
                                                    glm::vec4(1.0f, 0.8f, 0.15f, 1.0f));
        coin.center = center;
        add_trigger_sphere(root, kPickupRadius, center);
        root.add_component<CoinPickup>();
    });
}

// The visual and the lifetime are all it has: no collider, so the burst blocks nothing.
Prefab hit_effect_template() {
    return Prefab("HitEffect", [](GameObject& root) {
        auto& burst = root.add_component<MeshVisual>(MeshShape::Sphere, glm::vec3(0.6f),
                                                     glm::vec4(1.0f, 0.55f, 0.1f, 0.8f));
        burst.cast_shadows = false;
        // Gone after its time; a pooled copy is hidden instead.
        root.add_component<shooter::EffectLifetime>().seconds = kEffectSeconds;
    });
}

}  // namespace sp
