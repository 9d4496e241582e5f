// The team score board, the touch controls and the full-screen overlays of the HUD.
#include <algorithm>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "frontend/OffObject_Delay.h"
#include "frontend/filler.h"
#include "scenes/hud/fit_between.h"
#include "scenes/hud/hud_builder.h"
#include "scenes/hud/hud_style.h"
#include "scenes/hud/text_mirror.h"
#include "scenes/hud/tutorial_overlay.h"
#include "scenes/hud/ui_factory.h"
#include "weapons/zoombuttonhideronoff.h"

namespace sp {

using namespace ui_anchor;

namespace {

Ref<RectTransform> part_rect(GameObject& root, const char* path) {
    Transform* t = root.transform().find(path);
    return t ? Ref<RectTransform>(t->game_object().get_component<RectTransform>())
             : Ref<RectTransform>();
}

// The touch zoom is the sniper's zoom button ("Aim1"); it moves no "Zoom" axis.
class GoneOnTouchZoom : public Component {
  protected:
    void update() override {
        if (input().get_button("Aim1")) game_object().set_active(false);
    }
};

// A fake bar starts empty at each showing.
class EmptyWhenHidden : public Component {
  protected:
    void on_disable() override {
        if (Image* bar = get_component<Image>()) bar->set_fill_amount(0.0f);
    }
};

// A score text that pulses through `state` and settles back to "Idle".
Animator& add_score_animator(GameObject& go, const char* state) {
    auto& animator = go.add_component<Animator>();
    animator.add_state("Idle", 1.0f, true);
    animator.add_state(state, 0.5f);
    animator.add_exit_transition(state, "Idle");
    animator.default_state = "Idle";
    return animator;
}

Button& control_button(Scene& scene, const char* name, GameObject& parent, glm::vec2 size,
                       glm::vec2 inset, const char* label, glm::vec4 color = hud_style::kButton) {
    Button& button = ui_button(scene, name, parent, {kBottomRight, size, inset}, label, color);
    // Four-letter words at the usual size fill a square button to its edges and wrap once the
    // canvas scales them up.
    if (std::string_view(label).size() >= 4)
        if (Transform* t = button.transform().find("Label"))
            if (auto* text = t->game_object().get_component<Text>())
                text->font_size = std::min(text->font_size, static_cast<int>(size.x * 0.27f));
    return button;
}

void build_joystick(Scene& scene, GameObject& touch) {
    Image& base = ui_image(scene, "Joystick", touch, {kBottomLeft, {220, 220}, {60, 50}},
                           hud_style::kButton, "joystick_base");
    base.raycast_target = true;
    ui_image(scene, "Knob", base.game_object(), {kCenter, {90, 90}, {0, 0}}, hud_style::kWhite,
             "joystick_knob");
}

void build_fire_buttons(Scene& scene, GameObject& touch, GameManager& director, PlayerHud& player) {
    GameObject& group = ui_node(scene, "FireButtons", touch, {kBottomRight, {420, 320}, {-30, 30}});
    // Beside its group rather than in it: the controls tutorial lifts it alone.
    control_button(scene, "FireButton", touch, {150, 150}, {-30, 30}, "FIRE", hud_style::kFire);
    player.aim_button =
        control_button(scene, "AimButton", group, {100, 100}, {-170, 10}, "AIM").game_object();
    control_button(scene, "ReloadButton", group, {90, 90}, {-20, 170}, "R");
    control_button(scene, "JumpButton", group, {90, 90}, {-290, 0}, "JUMP");
    Button& crouch = control_button(scene, "CrouchButton", group, {90, 90}, {-290, 110}, "DOWN");
    player.crouch_button = crouch.get_component<Image>();
    Button& stand = control_button(scene, "StandButton", group, {90, 90}, {-290, 210}, "UP");
    stand.game_object().set_active(false);
    player.stand_button = stand.game_object();
    // Shown while a sniper is held, in the aim button's place (the sniper finds it by name and
    // hides the aim button); it brings the zoom cover.
    Button& zoom = control_button(scene, "ZoomFireButton", group, {110, 110}, {-170, 10}, "ZOOM",
                                  hud_style::kFire);
    zoom.game_object().set_active(false);
    zoom.game_object().add_component<zoombuttonhideronoff>();
    director.FireButtons = group;

    Button& grenade = control_button(scene, "GrenadeButton", touch, {90, 90}, {-150, 250}, "G");
    director.granedcount =
        ui_text(scene, "Count", grenade.game_object(), {kTopRight, {36, 28}, {4, 4}}, "0", 18);
    grenade.game_object().set_active(false);  // shown while grenades are owned
    director.grnadebutton = grenade.game_object();
    // The text under the ammo counter shows the button's count, whoever wrote either last.
    if (Text* label = director.grenadeTextCount.get()) {
        auto& mirror = label->game_object().add_component<TextMirror>();
        mirror.source = director.granedcount;
        mirror.target = Ref<Text>(*label);
        mirror.prefix = "Grenades : ";
    }

    // Above the reload button: the stand button needs the place beside the grenade.
    Button& medkit = control_button(scene, "MedkitButton", touch, {90, 90}, {-50, 300}, "+");
    director.healthbtn = medkit.game_object();
}

}  // namespace

void build_team_score(Scene& scene, GameObject& canvas, GameManager& director) {
    GameObject& board = ui_node(scene, "TdmScore", canvas, {kTop, {440, 96}, {0, -12}});
    ui_backdrop(scene, board, hud_style::kPanel);
    Text& ours = ui_text(scene, "PlayerPoints", board, {kLeft, {120, 60}, {10, 10}}, "0", 40,
                         TextAnchor::MiddleCenter, hud_style::kOurTeam);
    director.playerPointsText = ours;
    director.playerPointsAnim = add_score_animator(ours.game_object(), "OurScore");
    Text& theirs = ui_text(scene, "EnemyPoints", board, {kRight, {120, 60}, {-10, 10}}, "0", 40,
                           TextAnchor::MiddleCenter, hud_style::kTheirTeam);
    director.enemyPointsText = theirs;
    director.enemyPointsAnim = add_score_animator(theirs.game_object(), "Them");
    director.tdmCurrentStatus =
        ui_text(scene, "TdmStatus", board, {kCenter, {180, 40}, {0, 12}}, "Draw", 28);
    Text& label =
        ui_text(scene, "LevelIsTdm", board, {kBottom, {300, 26}, {0, 4}}, "TEAM DEATHMATCH", 18);
    label.game_object().set_active(false);
    director.levelis_tdm = label.game_object();
    Text& target = ui_text(scene, "LevelPointsTdm", canvas, {kTop, {300, 26}, {0, -112}},
                           "First team to 200 points wins", 18);
    target.game_object().set_active(false);
    director.level_points_tdm = target.game_object();
    board.set_active(false);  // shown by the team deathmatch start
    director.tdmScore = board;
}

void build_controls(Scene& scene, GameObject& canvas, GameManager& director, PlayerHud& player) {
    GameObject& controls = ui_panel(scene, "Controls", canvas);
    director.controls = controls;
    GameObject& touch = ui_panel(scene, "TouchControls", controls);
    director.cf2_penal = touch;
    build_joystick(scene, touch);
    build_fire_buttons(scene, touch, director, player);
    Button& sprint = ui_button(scene, "SprintButton", touch, {kBottomLeft, {90, 90}, {300, 230}},
                               "RUN", hud_style::kButton);
    sprint.game_object().set_active(false);
    player.sprint_button = sprint.game_object();
    build_tutorial_overlay(scene, touch, director);  // over the touch controls

    // The weapon rig puts its gun buttons here, between the stick and the jump button.
    GameObject& bar = ui_panel(scene, "GunBar", controls);
    GameObject& guns = ui_node(scene, "GunButtons", bar, {kBottom, {520, 90}, {0, 16}});
    auto& fit = guns.add_component<FitBetween>();
    fit.left = part_rect(touch, "Joystick");
    fit.right = part_rect(touch, "FireButtons/JumpButton");
}

void build_overlays(Scene& scene, GameObject& canvas, GameManager& director, PlayerHud& player) {
    Image& cross = ui_image(scene, "Crosshair", canvas, {kCenter, {48, 48}, {0, 0}},
                            hud_style::kWhite, "crosshair");
    cross.raycast_target = false;
    director.crosshair = cross.game_object();
    Image& aim = ui_image(scene, "AimingDirection", canvas, {kCenter, {28, 28}, {0, 44}},
                          hud_style::kWarning, "aim_arrow");
    aim.raycast_target = false;
    aim.game_object().set_active(false);
    director.AimingDirection = aim.game_object();

    auto overlay = [&](const char* name, const char* sprite) -> GameObject& {
        GameObject& go = ui_panel(scene, name, canvas, false);
        auto& image = go.add_component<Image>();
        image.sprite = sprite;
        image.raycast_target = false;
        return go;
    };
    director.sniper1scoper = overlay("SniperScope1", "scope_round");
    director.sniper2scope = overlay("SniperScope2", "scope_cross");
    director.zoomer_hideer_image = overlay("ZoomHider", "scope_mask");
    // Goes as soon as the player zooms, with the wheel or the sniper's zoom button.
    director.zoomer_hideer_image->add_component<OffObject_Delay>().OtherWorking = true;
    director.zoomer_hideer_image->add_component<GoneOnTouchZoom>();

    // Shown while a medkit heals; the director hides it again, so nothing else may live in it.
    GameObject& healing = ui_panel(scene, "ControlsUI", canvas, false);
    ui_text(scene, "HealingText", healing, {kCenter, {400, 50}, {0, -90}}, "HEALING...", 30,
            TextAnchor::MiddleCenter, hud_style::kHealth);
    director.controlsUI = healing;

    // Transparent until the player is hurt.
    auto& flash = ui_panel(scene, "PainFlash", canvas).add_component<Image>();
    flash.color = {0.8f, 0.0f, 0.0f, 0.0f};
    flash.raycast_target = false;
    player.pain_flash = flash;

    GameObject& respawn = ui_panel(scene, "RespawnImage", canvas, false);
    ui_backdrop(scene, respawn, hud_style::kDim);
    ui_text(scene, "RespawnText", respawn, {kCenter, {600, 60}, {0, 0}}, "Respawning...", 40);
    // A bar that fills over the second the respawn takes, from empty each time.
    ui_image(scene, "RespawnTrack", respawn, {kCenter, {408, 20}, {0, -56}}, hud_style::kButton);
    Image& bar =
        ui_image(scene, "RespawnBar", respawn, {kCenter, {400, 12}, {0, -56}}, hud_style::kGold);
    bar.type = ImageType::Filled;
    bar.fill_method = FillMethod::Horizontal;
    bar.set_fill_amount(0.0f);
    bar.game_object().add_component<filler>().fillSeconds = 1.0f;
    bar.game_object().add_component<EmptyWhenHidden>();
    director.respawnImage = respawn;
}

}  // namespace sp
