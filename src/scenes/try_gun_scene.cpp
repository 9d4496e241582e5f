/*
 * Assembles the gun trial from a match rig whose director is switched off, a fixed practice yard,
 * a TargetRange for the dummies and a GameManager1 for the timer and panels. Later steps use
 * objects made by earlier ones, so their order matters. The UI helpers fill the controller's
 * fields as they create widgets, and the widgets call back into it through Ref handles.
 */
#include "scenes/try_gun_scene.h"

#include "engine/ui/scene_refs.h"
#include "engine/ui/slider.h"
#include "kit/shooter/grenade_thrower.h"
#include "match/GameManager1.h"
#include "match/TargetRange.h"
#include "player/playerrotate.h"
#include "scenes/hud/hud_style.h"
#include "scenes/hud/ui_factory.h"
#include "scenes/match_rig.h"
#include "scenes/templates/bot_templates.h"

namespace sp {

using namespace ui_anchor;

// Nothing here checks the spawns against the boxes, so moving either means comparing the
// coordinates by hand.
MapData try_gun_range() {
    MapData range;
    range.file = "(built in)";
    range.name = "Practice Yard";
    range.width = 36.0f;
    range.depth = 56.0f;
    range.wall_height = 5.0f;
    range.wall_thickness = 1.0f;
    range.wall_color = {0.55f, 0.55f, 0.5f, 1.0f};
    range.ground_color = {0.45f, 0.47f, 0.4f, 1.0f};
    range.light = {{1.0f, 0.96f, 0.88f, 1.0f}, 1.1f, 50.0f, 30.0f};
    const glm::vec4 crate{0.55f, 0.42f, 0.26f, 1.0f};
    const glm::vec4 concrete{0.6f, 0.6f, 0.58f, 1.0f};
    // Each centre height is half the box's height, which stands the box on the ground at y = 0:
    // the low wall is 1.2 high and sits at 0.6, the berm 3.0 high at 1.5. Change both numbers
    // together.
    range.boxes = {
        {"Firing line", {0.0f, 0.5f, -17.0f}, {10.0f, 1.0f, 0.6f}, 0.0f, concrete, ""},
        {"Crate", {-7.0f, 0.75f, 0.0f}, {1.5f, 1.5f, 1.5f}, 0.0f, crate, ""},
        {"Crate", {8.0f, 0.75f, 4.0f}, {1.5f, 1.5f, 1.5f}, 20.0f, crate, ""},
        {"Low wall", {0.0f, 0.6f, 9.0f}, {6.0f, 1.2f, 0.6f}, 0.0f, concrete, ""},
        {"Crate", {-4.0f, 0.75f, 17.0f}, {1.5f, 1.5f, 1.5f}, -15.0f, crate, ""},
        {"Back berm", {0.0f, 1.5f, 25.0f}, {30.0f, 3.0f, 2.0f}, 0.0f, concrete, ""},
    };
    range.player_start = {{{0.0f, 0.0f, -21.0f}, 0.0f}};
    // The targets start between z = 3 and 21, beyond the firing line at -17 and short of the berm
    // at 25. Their yaw of 180 turns them the opposite way from the player, who starts at z = -21
    // with yaw 0.
    range.enemy_spawn = {{{-9.0f, 0.0f, 3.0f}, 180.0f},
                         {{5.0f, 0.0f, 7.0f}, 180.0f},
                         {{-2.0f, 0.0f, 13.0f}, 180.0f},
                         {{10.0f, 0.0f, 15.0f}, 180.0f},
                         {{2.0f, 0.0f, 21.0f}, 180.0f}};
    range.levelPoints = {100};
    return range;
}

namespace {

// The listener holds a Ref and asks it at click time, so a click after the controller is gone does
// nothing. `step` is copied into the listener, so anything it captures must still be valid when
// the click comes.
template <class Step>
void on_click(Button& button, GameManager1& controller, Step step) {
    button.on_click.add_listener([ref = Ref<GameManager1>(controller), step] {
        if (GameManager1* c = ref.get()) step(*c);
    });
}

Slider& sensitivity_slider(Scene& scene, GameObject& box) {
    ui_text(scene, "SensitivityLabel", box, {kCenter, {400, 34}, {0, 40}}, "Camera sensitivity",
            24);
    GameObject& row = ui_node(scene, "CameraSensitivity", box, {kCenter, {400, 40}, {0, 0}});
    row.add_component<Image>().color = hud_style::kButton;
    auto& slider = row.add_component<Slider>();
    slider.set_min_value(0.5f);
    slider.set_max_value(10.0f);
    // Set without notifying, so the starting value does not pass for a change made by the player.
    slider.set_value_without_notify(3.0f);
    return slider;
}

void build_pause_panel(Scene& scene, GameObject& canvas, GameManager1& controller) {
    auto [panel, box] = ui_dialog(scene, "TrialPausePanel", canvas, {560, 340}, "PAUSED");
    Slider& slider = sensitivity_slider(scene, box);
    // The new value is ignored because SetCameraSensitivity takes no argument; the controller gets
    // the slider itself just below.
    slider.on_value_changed.add_listener([ref = Ref<GameManager1>(controller)](float) {
        if (ref) ref->SetCameraSensitivity();
    });
    controller.cameraSensitivitySlider = slider;
    // One row per button, each with the controller method it calls. The offsets are 180 apart and
    // the buttons 160 wide, which leaves a gap of 20 between neighbours.
    const struct {
        const char* name;
        const char* label;
        float x;
        void (GameManager1::*step)();
    } buttons[] = {{"ResumeButton", "RESUME", -180, &GameManager1::GameResume},
                   {"RestartButton", "RESTART", 0, &GameManager1::restart},
                   {"QuitButton", "QUIT", 180, &GameManager1::ApplicationQuit}};
    for (const auto& b : buttons) {
        Button& button = ui_button(scene, b.name, box, {kBottom, {160, 60}, {b.x, 24}}, b.label,
                                   hud_style::kButton);
        // The method pointer is copied out of the row, because the table no longer exists when a
        // button is clicked.
        on_click(button, controller, [step = b.step](GameManager1& c) { (c.*step)(); });
    }
    controller.pausePanel = panel;
}

void build_trial_ui(Scene& scene, GameManager1& controller, GameObject& hud_canvas) {
    GameObject& canvas = ui_canvas(scene, "TrialCanvas", nullptr, 10);
    controller.timer = ui_text(scene, "Timer", canvas, {kTop, {240, 60}, {0, -16}}, "00:40", 44,
                               TextAnchor::MiddleCenter, hud_style::kGold);
    auto [complete, box] = ui_dialog(scene, "TrialCompletePanel", canvas, {600, 260}, "TIME IS UP");
    ui_text(scene, "Hint", box, {kCenter, {540, 80}, {0, -10}},
            "Buy this gun in the shop to take it into battle", 24);
    controller.completepenal = complete;
    build_pause_panel(scene, canvas, controller);
    // The HUD's pause button pauses the trial instead of a match.
    if (Transform* found = hud_canvas.transform().find("PauseButton"))
        if (auto* pause = found->game_object().get_component<Button>()) {
            // The old listeners must go first, or a click would run them as well as the trial's
            // pause.
            pause->on_click.remove_all_listeners();
            on_click(*pause, controller, [](GameManager1& c) {
                c.GamePause();
                c.LoadCameraSensitivity();
            });
        }
}

}  // namespace

void build_try_gun_scene(Scene& scene) {
    const MapData range = try_gun_range();
    MatchRig rig = build_match_rig(scene);
    // Present for the HUD and the loading dialog only: a trial is not a match.
    rig.director.set_enabled(false);
    set_shown(rig.director.grnadebutton, false);
    // The trial is the gun alone: no grenade of the player's stock is thrown in it.
    if (Transform* hand = rig.player.weapons->transform().find("GrenadeThrower"))
        if (auto* thrower = hand->game_object().get_component<shooter::GrenadeThrower>())
            thrower->carried = [] { return 0; };
    GameObject& holder = scene.create("Maps");
    const BuiltMap map = build_map(scene, range, holder);
    wire_map(scene, rig.director, map, rig.player, false);

    auto& targets = scene.create("TargetRange").add_component<TargetRange>();
    targets.target = target_dummy_template();
    // Takes the spawn points from the built map, so this has to come after build_map.
    targets.points = map.enemy_spawn;

    auto& controller = scene.create("GameManager1").add_component<GameManager1>();
    controller.cameraManager = rig.player.player->get_component<playerrotate>();
    build_trial_ui(scene, controller, *rig.hud_canvas);
}

}  // namespace sp
