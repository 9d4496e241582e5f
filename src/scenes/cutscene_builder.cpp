/*
 * Builds the objects behind the opening cutscene and hands each one to the director through its
 * fields. The player and enemy spots are chosen first, because the camera, gun, guide and marker
 * are all placed relative to them. A map with its own cutscene spot gets everything; other maps
 * stop after the camera. Whatever hangs under "Cutscene" shows and hides with that one object,
 * while the guide and marker live under a separate root.
 */
#include "scenes/cutscene_builder.h"

#include "engine/anim/animator.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh_visual.h"
#include "scenes/hud/hides_while_shown.h"
#include "scenes/hud/hud_style.h"
#include "scenes/hud/ui_factory.h"
#include "scenes/templates/bot_templates.h"
#include "scenes/templates/templates.h"

namespace sp {

using namespace ui_anchor;

namespace {

constexpr float kWalkSeconds = 1.2f;  // one stride cycle

// A camera above and behind the player's cutscene spot, looking at the enemies' street.
void cutscene_camera(Scene& scene, GameObject& cutscene, glm::vec3 from, glm::vec3 at) {
    GameObject& go = scene.create("CutsceneCamera", &cutscene);
    // Three units up, then back from the enemies by a quarter of the distance: with the player at
    // z 0 and the enemies at z 20, the camera stands at height 3 and z -5.
    go.transform().set_position(from + glm::vec3(0.0f, 3.0f, 0.0f) + (from - at) * 0.25f);
    go.transform().look_at(at + glm::vec3(0.0f, 1.0f, 0.0f));
    go.add_component<Camera>();
}

// The canvas is a child of the cutscene, so bars and caption vanish with it; the director also
// gets the canvas itself.
void letterbox(Scene& scene, GameObject& cutscene, GameManager& director) {
    GameObject& canvas = ui_canvas(scene, "CutsceneUI", &cutscene, 50);
    ui_image(scene, "TopBar", canvas, {kTop, {1280, 90}, {0, 0}}, hud_style::kDim);
    ui_image(scene, "BottomBar", canvas, {kBottom, {1280, 90}, {0, 0}}, hud_style::kDim);
    ui_text(scene, "Caption", canvas, {kBottom, {1100, 60}, {0, 15}},
            "Darev is surrounded by enemies. Get him out, Zuvudu.", 26);
    director.UItoof = canvas;
}

void guide_figure(Scene& scene, GameObject& parent, glm::vec3 at, GameManager& director) {
    GameObject& guide = scene.create("Guide", &parent);
    guide.transform().set_position(at);
    // The centre is half the capsule's 1.75 height, which puts the feet at the object's origin, so
    // the guide stands on the point it is given.
    guide
        .add_component<MeshVisual>(MeshShape::Capsule, glm::vec3(0.7f, 1.75f, 0.7f),
                                   glm::vec4(0.2f, 0.3f, 0.55f, 1.0f))
        .center = {0.0f, 0.875f, 0.0f};
    auto& animator = guide.add_component<Animator>();
    animator.add_state("Idle", 2.0f, true);
    animator.add_state("Walk", kWalkSeconds, true);
    animator.default_state = "Idle";
    director.girlsanimator = animator;
}

// The HUD's status widgets go while the cutscene shows; the director switches only the
// controls and the crosshair. Added to the hidden cutscene, so nothing is hidden at build.
void hide_status_during(Scene& scene, GameObject& cutscene) {
    // Found by name, so the HUD must exist before the cutscene is built; without it or its
    // "Status" child the widgets are simply left alone.
    GameObject* hud = scene.find("HUD");
    Transform* status = hud ? hud->transform().find("Status") : nullptr;
    if (!status) return;
    cutscene.add_component<HidesWhileShown>().target = status->game_object();
}

}  // namespace

void build_cutscene(Scene& scene, const BuiltMap& map, GameManager& director) {
    // The player spot alone decides for both: a map that has it must list at least one cutscene
    // enemy spot too, and a map without it needs a player start and an enemy spawn, since the
    // first entries are read unchecked.
    const bool full = static_cast<bool>(map.cutscene_playerpos);
    director.playerpos = full ? map.cutscene_playerpos : map.player_start.front();
    director.enemypos = full ? map.cutscene_enemypos : map.enemy_spawn;
    director.runnerenemy = enemy_soldier_templates().front();

    GameObject& cutscene = scene.create("Cutscene");
    const glm::vec3 from = director.playerpos->transform().position();
    const glm::vec3 at = director.enemypos.front()->transform().position();
    cutscene_camera(scene, cutscene, from, at);
    director.cutscene = cutscene;
    // The short path leaves the director's gun, UItoof, girlsanimator and objectstoon unassigned
    // here.
    if (!full) {
        cutscene.set_active(false);
        hide_status_during(scene, cutscene);
        return;
    }
    GameObject& gun = scene.create("CutsceneGun", &cutscene);
    gun.transform().set_position(from + glm::vec3(0.4f, 1.2f, 0.6f));
    gun.add_component<MeshVisual>(MeshShape::Box, glm::vec3(0.08f, 0.15f, 0.7f),
                                  glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
    director.gun = gun;
    letterbox(scene, cutscene, director);

    // A root of its own, so hiding the cutscene does not take the guide and the marker along.
    GameObject& props = scene.create("CutsceneProps");
    guide_figure(scene, props, from + glm::vec3(0.0f, 0.0f, 2.0f), director);
    GameObject& marker = scene.create("ObjectiveMarker", &props);
    marker.transform().set_position(at + glm::vec3(0.0f, 3.0f, 0.0f));
    marker.add_component<MeshVisual>(MeshShape::Sphere, glm::vec3(0.5f), hud_style::kGold)
        .cast_shadows = false;
    marker.set_active(false);  // shown once the cutscene is over
    director.objectstoon = {Ref<GameObject>(marker)};
    cutscene.set_active(false);
    hide_status_during(scene, cutscene);
}

}  // namespace sp
