// The always-on status widgets: health, level, objective, ammo, streaks and kill notices.
#include "scenes/hud/hud_builder.h"

#include "frontend/disableobj.h"
#include "scenes/hud/hud_style.h"
#include "scenes/hud/ui_factory.h"

namespace sp {

using namespace ui_anchor;

// The builders talk to each other through the director's fields, so the order matters beyond
// drawing. build_status_widgets sets grenadeTextCount, which build_controls reads to attach the
// grenade count mirror; build_controls sets healthbtn, which build_match_panels reads to wire the
// medkit button. Both readers test for null and skip the wiring, so a wrong order would give no
// error, just a dead label or button.
PlayerHud build_hud(Scene& scene, GameManager& director) {
    PlayerHud player;
    GameObject& canvas = ui_canvas(scene, "HUD", nullptr);
    player.canvas = canvas;
    // Later siblings draw on top: status first, then the touch controls, then the panels.
    build_status_widgets(scene, canvas, director, player);
    build_team_score(scene, canvas, director);
    build_controls(scene, canvas, director, player);
    build_overlays(scene, canvas, director, player);
    build_match_panels(scene, canvas, director);
    build_loading_dialog(scene, director);
    return player;
}

namespace {

// The health display is split between two owners: the panel and the bar go to the director, the
// number to the player controller through PlayerHud.
void build_health(Scene& scene, GameObject& canvas, GameManager& director, PlayerHud& player) {
    GameObject& panel = ui_node(scene, "HealthPanel", canvas, {kTopLeft, {300, 40}, {20, -20}});
    ui_backdrop(scene, panel, hud_style::kPanel);
    // The bar and the number share one rectangle, and the number is created later so that it draws
    // over the bar. In the 300-wide panel the "+" takes 4 to 34 and the bar 34 to 294.
    Image& bar =
        ui_image(scene, "HealthBar", panel, {kLeft, {260, 28}, {34, 0}}, hud_style::kHealth);
    bar.type = ImageType::Filled;
    bar.fill_method = FillMethod::Horizontal;
    ui_text(scene, "HealthLabel", panel, {kLeft, {30, 28}, {4, 0}}, "+", 24);
    player.health_text = ui_text(scene, "HealthText", panel, {kLeft, {260, 28}, {34, 0}}, "100", 20,
                                 TextAnchor::MiddleCenter);
    director.healthPanel = panel;
    director.healthSlider = bar;
}

// The director is given the two texts but not their panels, so each text has to stay a direct
// child of the panel that is to be shown with it.
void build_objective(Scene& scene, GameObject& canvas, GameManager& director) {
    // The director shows these panels (the parents of the texts) when the level is set.
    GameObject& level = ui_node(scene, "LevelPanel", canvas, {kTopLeft, {160, 36}, {20, -68}});
    level.set_active(false);
    director.levelNumber = ui_text(scene, "LevelNumber", level, {kLeft, {160, 36}, {0, 0}},
                                   "LV : 1", 24, TextAnchor::MiddleLeft);

    // The icon and the count meet without overlapping: the icon spans 10 to 50 from the left, and
    // the count starts at 240 - 10 - 180 = 50.
    GameObject& objective = ui_node(scene, "ObjectivePanel", canvas, {kTop, {240, 56}, {0, -14}});
    objective.set_active(false);
    ui_backdrop(scene, objective, hud_style::kPanel);
    ui_image(scene, "ObjectiveIcon", objective, {kLeft, {40, 40}, {10, 0}}, hud_style::kWhite,
             "icon_target");
    director.objcount =
        ui_text(scene, "ObjCount", objective, {kRight, {180, 56}, {-10, 0}}, " 0 / 0", 32);
}

void build_ammo(Scene& scene, GameObject& canvas, GameManager& director) {
    GameObject& panel = ui_node(scene, "AmmoPanel", canvas, {kTopRight, {210, 48}, {-20, -200}});
    ui_backdrop(scene, panel, hud_style::kPanel);
    director.ammo_text = ui_text(scene, "AmmoText", panel, {kCenter, {210, 48}, {0, 0}}, "0/0", 30);
    // A sibling of the ammo panel rather than its child, so it is switched on and off by itself.
    // The director gets the object, not the Text, because the wording is fixed here.
    Text& change =
        ui_text(scene, "ChangeGunText", canvas, {kTopRight, {280, 30}, {-20, -252}},
                "Out of ammo! Change your gun", 18, TextAnchor::MiddleRight, hud_style::kWarning);
    change.game_object().set_active(false);
    director.changeguntext = change.game_object();
    // build_fire_buttons later puts a TextMirror on this text, so this field must be filled before
    // the controls are built.
    director.grenadeTextCount =
        ui_text(scene, "GrenadeCountText", canvas, {kTopRight, {210, 30}, {-20, -286}},
                "Grenades : 0", 18, TextAnchor::MiddleRight);
    director.picked_ammo_text =
        ui_text(scene, "PickedAmmoText", canvas, {kCenter, {420, 36}, {0, -130}}, "", 22);
    // Each pick-up message goes two seconds after it is shown.
    director.picked_ammo_text->game_object().add_component<disableobj>().dissabletime = 2.0f;
}

// The badges under the top edge are stacked by hand: the kill notice covers 106 to 142 units down,
// the headshot 150 to 220 and the kill shot 226 to 296. Changing one height means moving those
// below it.
void build_streaks(Scene& scene, GameObject& canvas, GameManager& director) {
    // Under the level number, away from the ammo column on the right.
    GameObject& streak = ui_node(scene, "KillStreak", canvas, {kTopLeft, {200, 90}, {20, -116}});
    // The director writes the count into the first child's Text.
    ui_text(scene, "StreakCount", streak, {kTop, {200, 56}, {0, 0}}, "3", 44,
            TextAnchor::MiddleCenter, hud_style::kGold);
    // Created after the count, which has to remain child 0 of the streak.
    ui_text(scene, "StreakLabel", streak, {kBottom, {200, 30}, {0, 0}}, "KILL STREAK", 20);
    streak.set_active(false);
    director.kill_Streak_Obj = streak;

    Image& head = ui_image(scene, "HeadShot", canvas, {kTop, {260, 70}, {0, -150}},
                           hud_style::kWhite, "headshot");
    ui_text(scene, "Label", head.game_object(), {kCenter, {260, 70}, {0, 0}}, "HEADSHOT", 30,
            TextAnchor::MiddleCenter, hud_style::kWarning);
    head.game_object().set_active(false);
    director.headShotImage = head.game_object();

    Image& kill = ui_image(scene, "KillShot", canvas, {kTop, {260, 70}, {0, -226}},
                           hud_style::kWhite, "killshot");
    ui_text(scene, "Label", kill.game_object(), {kCenter, {260, 70}, {0, 0}}, "KILL SHOT", 30,
            TextAnchor::MiddleCenter, hud_style::kGold);
    kill.game_object().set_active(false);
    director.KillShotImage = kill.game_object();

    // Mind the two similar fields: killTextName holds the Text that carries the words,
    // killNameText the panel object around it.
    GameObject& notice = ui_node(scene, "KillName", canvas, {kTop, {460, 36}, {0, -106}});
    ui_backdrop(scene, notice, hud_style::kPanel);
    director.killTextName =
        ui_text(scene, "KillNameText", notice, {kCenter, {460, 36}, {0, 0}}, "", 20);
    notice.set_active(false);
    director.killNameText = notice;
}

}  // namespace

// The helpers' `canvas` parameter is the Status group here, not the HUD canvas, so a widget they
// add goes away and comes back with the group.
void build_status_widgets(Scene& scene, GameObject& canvas, GameManager& director,
                          PlayerHud& player) {
    // One group, so the cutscene can take them all off the screen and give them back as the
    // match left them.
    GameObject& status = ui_panel(scene, "Status", canvas);
    build_health(scene, status, director, player);
    build_objective(scene, status, director);
    build_ammo(scene, status, director);
    build_streaks(scene, status, director);
    // The minimap heads the right-hand column: it ends 20 + 170 = 190 units down, and the ammo
    // panel starts at 200.
    Image& minimap = ui_image(scene, "Minimap", status, {kTopRight, {170, 170}, {-20, -20}},
                              hud_style::kPanel, "minimap");
    director.minimap = minimap.game_object();
}

}  // namespace sp
