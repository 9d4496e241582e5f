/*
 * Gives a built sniper rifle its two-part shot and links it to the HUD. The catalogue's single
 * fire clip is divided into a shot and a bolt cycle, and the casing's delay is derived from the
 * cycle. The HUD part searches the scene by name, limited to objects under one root, and stores
 * what it finds on the shooter; a missing button leaves an empty ref there.
 */
#include "scenes/guns/sniper_parts.h"

#include <algorithm>
#include <string_view>

#include "engine/anim/animation.h"
#include "engine/util/log.h"
#include "scenes/hud/hud_style.h"
#include "scenes/hud/ui_factory.h"

namespace sp {

using namespace ui_anchor;

namespace {

// The catalogue's fire clip is the whole shot cycle: the shot, then the hand on the bolt.
constexpr float kShotShare = 0.4f;
constexpr float kCycleShare = 0.6f;
constexpr float kShortestClip = 0.05f;
constexpr float kCasingAt = 0.5f;  // of the hand cycling
constexpr float kPoseSpeed = 1.0f;

// Walks up the parents from the object itself, so the root counts as inside its own tree.
bool inside(const GameObject& object, const GameObject& root) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->game_object() == &root) return true;
    return false;
}

// The first object of that name under `root` (inactive ones too), or null.
GameObject* find_under(const Scene& scene, const GameObject& root, std::string_view name) {
    for (const auto& object : scene.objects())
        if (!object->destroying() && object->name() == name && inside(*object, root))
            return object.get();
    return nullptr;
}

// Requires no parent, so a nested object that happens to share the name is not taken for the root.
GameObject* find_root(const Scene& scene, std::string_view name) {
    for (const auto& object : scene.objects())
        if (!object->destroying() && object->name() == name && !object->transform().parent())
            return object.get();
    return nullptr;
}

// A fire clip of 1.5 s gives a 0.6 s shot and a 0.9 s cycle, with the casing out 0.45 s into the
// cycle. Each part is held to at least 0.05 s, so a very short or zero fire clip still yields
// usable lengths. Without an Animation the ejection settings stay as they were.
void split_fire_clip(GameObject& gun, sniper& shooter, const GunData& data) {
    auto* animation = gun.get_component<Animation>();
    if (!animation) {
        log("add_sniper_parts: gun '", gun.name(), "' has no clip player; no hand cycling clip");
        return;
    }
    const float cycle = std::max(kShortestClip, data.fire_clip * kCycleShare);
    animation->add_clip(shooter.fireAnim, std::max(kShortestClip, data.fire_clip * kShotShare));
    animation->add_clip(shooter.ejectshellAnim, cycle);
    shooter.useshellejection = true;
    shooter.shellejectdelay = cycle * kCasingAt;
}

GameObject& zoom_fire_button(Scene& scene, GameObject& hud, const GameObject* zoom) {
    // A second sniper reuses the first one's button, so the HUD never gets two from here.
    if (GameObject* made = find_under(scene, hud, "ZoomFireButton")) return *made;
    // Made as a sibling of the zoom button so both share a layer; the HUD root serves when there
    // is no zoom button.
    GameObject* parent =
        zoom && zoom->transform().parent() ? &zoom->transform().parent()->game_object() : &hud;
    Button& button = ui_button(scene, "ZoomFireButton", *parent,
                               {kBottomRight, {110, 110}, {-170, 130}}, "ZOOM", hud_style::kFire);
    button.game_object().set_active(false);  // shown while a sniper is held
    return button.game_object();
}

void hook_buttons(Scene& scene, sniper& shooter) {
    GameObject* hud = find_root(scene, "HUD");
    if (!hud) {
        log("add_sniper_parts: no \"HUD\" object; the sniper swaps no buttons");
        return;
    }
    GameObject* zoom = find_under(scene, *hud, "AimButton");
    if (!zoom) log("add_sniper_parts: the HUD has no \"AimButton\"; no zoom button to replace");
    shooter.zoombtn = zoom;
    shooter.previous_zoombtn = find_under(scene, *hud, "PreviousZoomButton");
    shooter.autoshootbtn = find_under(scene, *hud, "AutoShootButton");
    shooter.zoomfirebtn = zoom_fire_button(scene, *hud, zoom);
}

}  // namespace

void add_sniper_parts(Scene& scene, GameObject& gun, sniper& shooter, const GunData& data) {
    split_fire_clip(gun, shooter, data);
    shooter.speed = kPoseSpeed;
    hook_buttons(scene, shooter);
}

}  // namespace sp
