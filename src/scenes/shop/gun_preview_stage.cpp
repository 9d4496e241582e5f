/*
 * Puts together simple gun and grenade models from boxes, capsules and spheres and hangs them on a
 * scaled turning holder. The holder has to exist first, because each model is created as its child
 * and takes its place and scale from it. For guns the category picks the proportions; the tint
 * shifts the colours of guns and grenades alike. Models come back switched off, so the caller
 * decides which one shows.
 */
#include "scenes/shop/gun_preview_stage.h"

#include <cmath>

#include "engine/scene3d/mesh_visual.h"
#include "frontend/PreviewTurntable.h"

namespace sp {

namespace {

constexpr glm::vec3 kTableAt{0.0f, 1.5f, 0.0f};  // over the stage's pedestal
constexpr float kModelScale = 2.2f;

struct ModelShape {
    glm::vec3 body;    // receiver
    float barrel = 0;  // length past the body
    bool scope = false;
    bool stock = false;
};

// Sizes are before the turntable's 2.2 scale, so a body 0.5 long shows as 1.1. Any category
// outside 0..2 gets the long scoped shape.
ModelShape shape_of(int category) {
    switch (category) {
        case 0:
            return {{0.05f, 0.12f, 0.24f}, 0.06f, false, false};
        case 1:
            return {{0.07f, 0.14f, 0.5f}, 0.22f, false, true};
        case 2:
            return {{0.07f, 0.14f, 0.34f}, 0.1f, false, false};
        default:
            return {{0.07f, 0.12f, 0.6f}, 0.4f, true, true};
    }
}

void part(Scene& scene, GameObject& model, const char* name, MeshShape shape, glm::vec3 size,
          glm::vec3 at, glm::vec4 color) {
    GameObject& go = scene.create(name, &model);
    go.transform().set_local_position(at);
    go.add_component<MeshVisual>(shape, size, color).cast_shadows = false;
}

void gun_parts(Scene& scene, GameObject& model, int category, glm::vec4 metal, glm::vec4 trim) {
    const ModelShape s = shape_of(category);
    part(scene, model, "Body", MeshShape::Box, s.body, {0, 0, 0}, metal);
    // Half the body's length is its front face. Adding half the barrel's length makes the two
    // touch: for category 1, 0.25 + 0.11 puts the barrel's centre at 0.36.
    const float front = s.body.z * 0.5f;
    part(scene, model, "Barrel", MeshShape::Box, {0.025f, 0.025f, s.barrel},
         {0, s.body.y * 0.2f, front + s.barrel * 0.5f}, trim);
    part(scene, model, "Grip", MeshShape::Box, {s.body.x * 0.8f, 0.12f, 0.05f},
         {0, -s.body.y * 0.5f - 0.05f, -front * 0.5f}, trim);
    if (category != 0)
        part(scene, model, "Magazine", MeshShape::Box, {s.body.x * 0.7f, 0.14f, 0.06f},
             {0, -s.body.y * 0.5f - 0.06f, front * 0.35f}, metal * 0.8f);
    if (s.stock)
        part(scene, model, "Stock", MeshShape::Box, {s.body.x * 0.9f, s.body.y * 0.9f, 0.22f},
             {0, -0.01f, -front - 0.11f}, trim);
    if (s.scope)
        part(scene, model, "Scope", MeshShape::Capsule, {0.05f, 0.26f, 0.05f},
             {0, s.body.y * 0.5f + 0.04f, 0.02f}, trim);
}

}  // namespace

GameObject& build_preview_turntable(Scene& scene, GameObject& stage) {
    GameObject& table = scene.create("ShopTurntable", &stage);
    table.transform().set_local_position(kTableAt);
    // The models are life-size; the stage stands a few metres from the menu's camera.
    table.transform().set_local_scale(glm::vec3(kModelScale));
    table.add_component<PreviewTurntable>();
    return table;
}

GameObject& build_preview_model(Scene& scene, GameObject& turntable, std::string name, int category,
                                float tint) {
    GameObject& model = scene.create(std::move(name), &turntable);
    // All models share the turntable's centre, so two active ones would overlap.
    model.set_active(false);
    // The fmod keeps the shade from 0.15 up to just under 0.35: a tint of 0.5 gives 0.25, while
    // 1.0 wraps round to 0.15.
    const float shade = 0.15f + 0.2f * std::fmod(std::abs(tint), 1.0f);
    const glm::vec4 metal{shade, shade, shade + 0.03f, 1.0f};
    const glm::vec4 trim{0.35f + tint * 0.3f, 0.28f, 0.18f, 1.0f};
    // Grenades must leave before gun_parts, where category 4 would fall into the default gun
    // shape.
    if (category == 4) {
        part(scene, model, "Shell", MeshShape::Sphere, glm::vec3(0.22f), {0, 0, 0},
             {0.25f + tint * 0.4f, 0.35f, 0.2f, 1.0f});
        part(scene, model, "Lever", MeshShape::Box, {0.04f, 0.12f, 0.05f}, {0, 0.13f, 0.03f},
             metal);
        return model;
    }
    gun_parts(scene, model, category, metal, trim);
    return model;
}

}  // namespace sp
