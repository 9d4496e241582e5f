// The pause button, the two pause panels and the settings panel they open: sound, music and
// sensitivity sliders on the menu's saved keys, and the automatic-fire toggle.
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "frontend/MaxStreakShow.h"
#include "frontend/SettingsPanel.h"
#include "frontend/ShowHighScore.h"
#include "frontend/Slider_velue_plus_minus.h"
#include "scenes/hud/hud_builder.h"
#include "scenes/hud/hud_style.h"
#include "scenes/hud/hud_widgets.h"
#include "scenes/hud/slider_fill.h"
#include "scenes/hud/ui_factory.h"
#include "services/NativeBannerAdSCript.h"

namespace sp {

using namespace ui_anchor;

namespace {

using SliderStep = void (GameManager::*)(float);

// A row: label, minus stepper, track with its fill, plus stepper. `saved` names the stored
// setting the steppers' component starts the slider from.
Slider& settings_slider(Scene& scene, GameObject& box, const char* name, float y,
                        GameManager& director, SliderStep step,
                        bool Slider_velue_plus_minus::*saved) {
    // The row is 560 wide in a 640 box, which leaves 40 on both sides. Inside it the label spans 0
    // to 200, minus 210 to 250, the track 260 to 510 and plus 520 to 560, so resizing one part
    // means moving its neighbours.
    GameObject& row = ui_node(scene, name, box, {kTop, {560, 56}, {0, y}});
    ui_text(scene, "Label", row, {kLeft, {200, 56}, {0, 0}}, name, 24, TextAnchor::MiddleLeft);
    GameObject& track = ui_node(scene, "Slider", row, {kRight, {250, 28}, {-50, 0}});
    track.add_component<Image>().color = hud_style::kButton;
    // Same size as the track, so a fill amount of 1 covers it completely and 0.5 stops at 125 of
    // its 250 units. SliderFill below supplies the amount.
    Image& fill = ui_image(scene, "Fill", track, {kLeft, {250, 28}, {0, 0}}, hud_style::kGold);
    fill.type = ImageType::Filled;
    fill.fill_method = FillMethod::Horizontal;
    // The fill lies over the whole track, so it is kept out of pointer hits and leaves them to the
    // track's own image.
    fill.raycast_target = false;
    auto& slider = track.add_component<Slider>();
    // The director is held through a Ref and tested on each change, so a slider that outlives it
    // does nothing. `step` is a member function pointer, which lets one listener body serve all
    // three settings.
    slider.on_value_changed.add_listener([gm = Ref<GameManager>(director), step](float v) {
        if (GameManager* g = gm.get()) (g->*step)(v);
    });
    auto& follow = track.add_component<SliderFill>();
    follow.slider = slider;
    follow.fill = fill;
    auto& steps = track.add_component<Slider_velue_plus_minus>();
    // `saved` points to a bool member, so this raises the one flag the caller chose, such as
    // `sounds` for the SOUND row, and leaves the component's other flags at their defaults.
    steps.*saved = true;
    Button& minus =
        ui_button(scene, "Minus", row, {kRight, {40, 40}, {-310, 0}}, "-", hud_style::kButton);
    Button& plus =
        ui_button(scene, "Plus", row, {kRight, {40, 40}, {0, 0}}, "+", hud_style::kButton);
    // The steppers go through the component and not straight to the slider. The Ref makes a click
    // harmless once the component is gone.
    minus.on_click.add_listener([s = Ref<Slider_velue_plus_minus>(steps)] {
        if (s) s->minus();
    });
    plus.on_click.add_listener([s = Ref<Slider_velue_plus_minus>(steps)] {
        if (s) s->plus();
    });
    return slider;
}

Toggle& auto_fire_toggle(Scene& scene, GameObject& box, GameManager& director) {
    // The last slider row starts at 220 and is 56 high, ending at 276, so starting here at 290
    // keeps the same gap of 14 as between the sliders.
    GameObject& row = ui_node(scene, "AutoShootToggle", box, {kTop, {360, 56}, {0, -290}});
    auto& toggle = row.add_component<Toggle>();
    Image& check_box = ui_image(scene, "Box", row, {kLeft, {48, 48}, {0, 0}}, hud_style::kButton);
    // The check mark is a child of the box image and is handed to the toggle as its graphic,
    // separate from the box that stays in place around it.
    toggle.graphic = ui_image(scene, "Check", check_box.game_object(), {kCenter, {32, 32}, {0, 0}},
                              hud_style::kHealth, "check");
    ui_text(scene, "Label", row, {kRight, {300, 56}, {0, 0}}, "Auto fire", 26,
            TextAnchor::MiddleLeft);
    // The director keeps a reference to the toggle as well as being called by it, so the link runs
    // both ways.
    director.autoshottoggle = toggle;
    toggle.on_value_changed.add_listener([gm = Ref<GameManager>(director)](bool on) {
        if (gm) gm->AutoShootSettings(on);
    });
    return toggle;
}

SettingsPanel& build_settings(Scene& scene, GameObject& canvas, GameManager& director) {
    // This dialog is built before the settings, but its OK button acts on the toggle made further
    // down, so its click is wired at the end of the function.
    Dialog suggestion = ui_dialog(scene, "AutoShootPanel", canvas, {560, 260}, "AUTO FIRE");
    ui_text(scene, "Hint", suggestion.box, {kCenter, {500, 80}, {0, 0}},
            "Let the gun fire by itself when an enemy is in the crosshair", 22);
    Button& ok = ui_button(scene, "OkButton", suggestion.box, {kBottom, {160, 60}, {0, 20}}, "OK",
                           hud_style::kButton);
    // The director receives the full-screen panel, which ui_dialog leaves hidden. Nothing in this
    // function shows it.
    director.autoshootPanel = suggestion.panel;
    Image& pointer =
        ui_image(scene, "AutoShootPointer", canvas, {kBottomRight, {80, 80}, {-180, 200}},
                 hud_style::kGold, "pointer_hand");
    // ui_image makes active objects, unlike ui_dialog, so the pointer has to be hidden explicitly.
    pointer.game_object().set_active(false);
    director.autoShootpointer = pointer.game_object();

    // From the top of the 460 high box, the title ends at 70, the sliders start at 80, 150 and
    // 220, the toggle spans 290 to 346 and the back button 376 to 436. A further row needs a
    // taller box.
    Dialog settings = ui_dialog(scene, "SettingsPanel", canvas, {640, 460}, "SETTINGS");
    auto& panel = settings.panel.add_component<SettingsPanel>();
    using Steps = Slider_velue_plus_minus;
    // The director method and the `Steps` flag must belong to the same setting. A mismatched pair
    // would start the slider from one saved value and drive another.
    panel.soundSlider = settings_slider(scene, settings.box, "SOUND", -80, director,
                                        &GameManager::soundslider, &Steps::sounds);
    panel.musicSlider = settings_slider(scene, settings.box, "MUSIC", -150, director,
                                        &GameManager::musicslider, &Steps::music);
    panel.sensitivitySlider = settings_slider(scene, settings.box, "SENSITIVITY", -220, director,
                                              &GameManager::senstivityslider, &Steps::senstivity);
    Toggle& toggle = auto_fire_toggle(scene, settings.box, director);
    // Named like the other back buttons, so the keyboard's back key finds it too.
    Button& back = ui_button(scene, "BackButton", settings.box, {kBottom, {200, 60}, {0, 24}},
                             "BACK", hud_style::kButton);
    // The panel closes itself through Back, which takes no argument, so the panel to return to has
    // to come from the earlier Open call.
    back.on_click.add_listener([p = Ref<SettingsPanel>(panel)] {
        if (p) p->Back();
    });
    // The suggestion's OK switches automatic fire on through the toggle, as a tap on it would.
    ok.on_click.add_listener([t = Ref<Toggle>(toggle)] {
        if (t) t->set_is_on(true);
    });
    return panel;
}

// The records, read when the panel first opens.
void pause_records(Scene& scene, GameObject& box) {
    // Centred on the box, this line covers 8 to 42 above the middle and the high score row below
    // it covers 32 under to 2 over, which leaves 6 between them.
    ui_text(scene, "MaxStreak", box, {kCenter, {480, 34}, {0, 25}}, "", 24)
        .game_object()
        .add_component<MaxStreakShow>();
    GameObject& best = ui_node(scene, "HighScore", box, {kCenter, {300, 34}, {0, -15}});
    ui_text(scene, "Label", best, {kLeft, {200, 34}, {0, 0}}, "HIGH SCORE", 22,
            TextAnchor::MiddleLeft);
    ui_text(scene, "Value", best, {kRight, {100, 34}, {0, 0}}, "", 22, TextAnchor::MiddleRight,
            hud_style::kGold)
        .game_object()
        .add_component<ShowHighScore>();
}

// Resume, settings and home along the bottom of a pause panel; `suffix` tells the two apart.
void pause_buttons(Scene& scene, const Dialog& pause, GameManager& director, SettingsPanel& panel,
                   const std::string& suffix) {
    // The joined name is a temporary string that lives until this call ends, so its c_str()
    // pointer must not be kept. With the suffix "TDM" the name is "ResumeButtonTDM".
    panel_button(scene, ("ResumeButton" + suffix).c_str(), pause.box, {-180, 24}, "RESUME",
                 director, &GameManager::Resume);
    Button& open = ui_button(scene, "SettingsButton" + suffix, pause.box,
                             {kBottom, {160, 60}, {0, 24}}, "SETTINGS", hud_style::kButton);
    // Open is told which pause panel the click came from, which is how one settings panel can
    // serve both. Both Refs are tested, because either object may be gone by the time of the
    // click.
    open.on_click.add_listener(
        [p = Ref<SettingsPanel>(panel), from = Ref<GameObject>(pause.panel)] {
            if (p && from) p->Open(*from);
        });
    panel_button(scene, ("PauseHomeButton" + suffix).c_str(), pause.box, {180, 24}, "HOME",
                 director, &GameManager::Home);
}

}  // namespace

// On the 1280 wide reference canvas the button spans x 984 to 1074, and 20 to 80 below the top
// edge.
void build_pause_button(Scene& scene, GameObject& canvas, GameManager& director) {
    // Left of the minimap, clear of the team score board in the middle.
    Button& pause = ui_button(scene, "PauseButton", canvas, {kTopRight, {90, 60}, {-206, -20}},
                              "II", hud_style::kButton);
    on_click(pause, director, &GameManager::Pause);
}

// The team deathmatch panel shows the match's numbers; both open the same settings.
void build_pause_and_settings(Scene& scene, GameObject& canvas, GameManager& director) {
    // Built first, because the SETTINGS button of both pause panels needs a reference to it.
    SettingsPanel& settings = build_settings(scene, canvas, director);

    Dialog paused = ui_dialog(scene, "PausePanel", canvas, {600, 320}, "PAUSED");
    pause_records(scene, paused.box);
    pause_buttons(scene, paused, director, settings, "");
    // The outer panel is handed over and not the box, so switching it also switches the backdrop
    // and everything inside.
    director.pausePanel = paused.panel;
    paused.panel.add_component<NativeBannerAdSCript>().NativePos = BannerPosition::Bottom;

    Dialog tdm = ui_dialog(scene, "PausePanelTDM", canvas, {600, 360}, "PAUSED");
    // result_row returns the value text on the right, so the director can rewrite the number and
    // leave the label alone. The rows step down by 40, which this taller box makes room for.
    director.playerPointsTextPause = result_row(scene, tdm.box, "Your team", -80);
    director.enemyPointsTextPause = result_row(scene, tdm.box, "Enemy team", -120);
    director.headshotTextPause = result_row(scene, tdm.box, "Headshots", -160);
    pause_buttons(scene, tdm, director, settings, "TDM");
    director.pausePanelTDM = tdm.panel;
    tdm.panel.add_component<NativeBannerAdSCript>().NativePos = BannerPosition::Bottom;
}

}  // namespace sp
