#pragma once
// The match HUD: one overlay canvas with every widget the match director names, laid out on
// the 1280 x 720 reference. Widgets the director shows later start hidden.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match/GameManager.h"

namespace sp {

// The widgets the player controller is configured with.
struct PlayerHud {
    Ref<GameObject> canvas;  // receives the hit-direction arrows
    Ref<Text> health_text;
    Ref<Image> pain_flash;
    Ref<Image> crouch_button;
    Ref<GameObject> stand_button;   // shown only while crouched
    Ref<GameObject> sprint_button;  // shown only while moving forward
    Ref<GameObject> aim_button;
};

// Builds the HUD canvas and fills the director's HUD, panel and loading fields.
PlayerHud build_hud(Scene& scene, GameManager& director);

// Parts of build_hud, one per screen area (hud_builder.cpp, hud_controls.cpp, hud_panels.cpp,
// hud_settings.cpp).
void build_status_widgets(Scene& scene, GameObject& canvas, GameManager& director,
                          PlayerHud& player);
void build_team_score(Scene& scene, GameObject& canvas, GameManager& director);
void build_controls(Scene& scene, GameObject& canvas, GameManager& director, PlayerHud& player);
void build_overlays(Scene& scene, GameObject& canvas, GameManager& director, PlayerHud& player);
void build_match_panels(Scene& scene, GameObject& canvas, GameManager& director);
// The pause button goes under every panel, so their backdrops take its touches while they show.
void build_pause_button(Scene& scene, GameObject& canvas, GameManager& director);
void build_pause_and_settings(Scene& scene, GameObject& canvas, GameManager& director);
void build_loading_dialog(Scene& scene, GameManager& director);

}  // namespace sp
