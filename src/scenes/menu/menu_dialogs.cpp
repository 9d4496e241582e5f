// The menu's dialogs: settings with its three sliders, the statistics view with the avatar
// choice, the first-run name prompt and the exit confirmation.
#include <array>

#include "engine/core/engine.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "frontend/Slider_velue_plus_minus.h"
#include "scenes/hud/ui_factory.h"
#include "scenes/menu/menu_parts.h"

namespace sp {

using namespace ui_anchor;
using namespace menu_style;

namespace {

constexpr std::array<glm::vec4, 4> kAvatarColors = {{
    {0.85f, 0.45f, 0.2f, 1.0f},
    {0.3f, 0.55f, 0.85f, 1.0f},
    {0.35f, 0.7f, 0.35f, 1.0f},
    {0.7f, 0.35f, 0.7f, 1.0f},
}};

// A slider row: its label, the minus and plus steppers and the track between them. `saved`
// picks the stored setting the steppers' component starts the slider from.
Slider& labelled_slider(MenuScene& m, GameObject& box, const char* name, float y,
                        void (MainMenuManager::*op)(float), bool Slider_velue_plus_minus::*saved) {
    GameObject& row = ui_node(m.scene, name, box, {kTop, {560, 56}, {0, y}});
    ui_text(m.scene, "Label", row, {kLeft, {200, 56}, {0, 0}}, name, 24, TextAnchor::MiddleLeft,
            kText);
    GameObject& track = ui_node(m.scene, "Slider", row, {kRight, {250, 28}, {-50, 0}});
    track.add_component<Image>().color = kShade;
    Image& fill = ui_image(m.scene, "Fill", track, {kLeft, {250, 28}, {0, 0}}, kAccent);
    fill.type = ImageType::Filled;
    fill.fill_method = FillMethod::Horizontal;
    fill.raycast_target = false;
    auto& slider = track.add_component<Slider>();
    slider.on_value_changed.add_listener([menu = Ref<MainMenuManager>(m.menu), op](float v) {
        if (MainMenuManager* mm = menu.get()) (mm->*op)(v);
    });
    auto& steps = track.add_component<Slider_velue_plus_minus>();
    steps.*saved = true;
    Button& minus = ui_button(m.scene, "Minus", row, {kRight, {40, 40}, {-310, 0}}, "-", kButton);
    Button& plus = ui_button(m.scene, "Plus", row, {kRight, {40, 40}, {0, 0}}, "+", kButton);
    bind(minus, steps, &Slider_velue_plus_minus::minus);
    bind(plus, steps, &Slider_velue_plus_minus::plus);
    return slider;
}

// The fill follows the slider, whether a drag or the saved setting moved it.
class SliderFill : public Component {
  public:
    Ref<Slider> slider;
    Ref<Image> fill;

  protected:
    void update() override {
        if (slider && fill) fill->set_fill_amount(slider->normalized_value());
    }
};

void build_settings(MenuScene& m) {
    Dialog d = ui_dialog(m.scene, "SoundPanel", m.overlay, {640, 380}, "SETTINGS");
    using Steps = Slider_velue_plus_minus;
    m.menu.soundsliderobj =
        labelled_slider(m, d.box, "SOUND", -90, &MainMenuManager::soundslider, &Steps::sounds);
    m.menu.musicsliderobj =
        labelled_slider(m, d.box, "MUSIC", -160, &MainMenuManager::musicslider, &Steps::music);
    m.menu.sensitivitysliderobj = labelled_slider(
        m, d.box, "SENSITIVITY", -230, &MainMenuManager::senstivityslider, &Steps::senstivity);
    for (const Ref<Slider>& s :
         {m.menu.soundsliderobj, m.menu.musicsliderobj, m.menu.sensitivitysliderobj}) {
        auto& follow = s->game_object().add_component<SliderFill>();
        follow.slider = s;
        follow.fill = s->game_object().transform().child(0)->game_object().get_component<Image>();
    }
    Button& close =
        ui_button(m.scene, "CloseSettings", d.box, {kBottom, {200, 56}, {0, 20}}, "DONE", kPlay);
    bind(close, m.menu, &MainMenuManager::toggleSetting);
    m.menu.SoundPanel = d.panel;
}

Text& stat_row(MenuScene& m, GameObject& box, const char* label, float y) {
    GameObject& row = ui_node(m.scene, label, box, {kTopLeft, {380, 36}, {30, y}});
    ui_text(m.scene, "Label", row, {kLeft, {260, 36}, {0, 0}}, label, 22, TextAnchor::MiddleLeft,
            kMuted);
    return ui_text(m.scene, "Value", row, {kRight, {120, 36}, {0, 0}}, "0", 22,
                   TextAnchor::MiddleRight, kGold);
}

void build_avatar_choice(MenuScene& m, GameObject& box) {
    MainMenuManager& menu = m.menu;
    GameObject& row = ui_node(m.scene, "Avatars", box, {kTopRight, {330, 170}, {-30, -150}});
    ui_text(m.scene, "Label", row, {kTop, {330, 30}, {0, 0}}, "AVATAR", 22,
            TextAnchor::MiddleCenter, kMuted);
    for (int i = 0; i < static_cast<int>(kAvatarColors.size()); ++i) {
        const std::string picture = concat("avatar_", i);
        const glm::vec2 at{static_cast<float>((i % 2) * 170 - 85),
                           static_cast<float>(-40 - (i / 2) * 70)};
        Button& button =
            ui_button(m.scene, concat("Avatar ", i), row, {kTop, {150, 62}, at}, "", kCard);
        GameObject& go = button.game_object();
        ui_image(m.scene, "Selected", go, {kCenter, {150, 62}, {0, 0}}, kSelected)
            .game_object()
            .set_active(false);
        ui_image(m.scene, "Unselected", go, {kCenter, {142, 54}, {0, 0}}, kCard);
        ui_image(m.scene, "Picture", go, {kCenter, {50, 50}, {0, 0}},
                 kAvatarColors[static_cast<size_t>(i)], picture);
        bind(button, menu, &MainMenuManager::avtaarbtn, i);
        bind(button, menu, &MainMenuManager::SelectAvatar, i);
        menu.avatars.emplace_back(go);
        menu.avataars.push_back(picture);
    }
}

void build_profile_view(MenuScene& m) {
    MainMenuManager& menu = m.menu;
    Dialog d = ui_dialog(m.scene, "ProfileViewPanel", m.overlay, {800, 520}, "PROFILE");
    GameObject& field = ui_node(m.scene, "NameInput", d.box, {kTopLeft, {380, 50}, {30, -80}});
    field.add_component<Image>().color = kCard;
    auto& input = field.add_component<InputField>();
    input.set_character_limit(16);
    input.text_component = ui_text(m.scene, "Text", field, {kCenter, {360, 50}, {0, 0}}, "", 24,
                                   TextAnchor::MiddleLeft, kText);
    menu.namePlaceHolder = ui_text(m.scene, "Placeholder", field, {kCenter, {360, 50}, {0, 0}},
                                   "Enter your name", 24, TextAnchor::MiddleLeft, kMuted);
    input.placeholder = menu.namePlaceHolder;
    menu.playerName = input;
    menu.playerNameText =
        ui_text(m.scene, "PlayerNameText", d.box, {kTopLeft, {380, 36}, {30, -136}}, "", 26,
                TextAnchor::MiddleLeft, kAccent);
    menu.headshotText = stat_row(m, d.box, "HEADSHOTS", -190);
    menu.enemiesKilledText = stat_row(m, d.box, "ENEMIES KILLED", -230);
    menu.TDMGameWins = stat_row(m, d.box, "TEAM WINS", -270);
    menu.WinLooseRatio = stat_row(m, d.box, "WIN RATIO", -310);
    menu.MaxKillStreak = stat_row(m, d.box, "MAX KILL STREAK", -350);
    menu.playerDeaths = stat_row(m, d.box, "DEATHS", -390);
    build_avatar_choice(m, d.box);
    Button& save = ui_button(m.scene, "SaveProfile", d.box, {kBottomRight, {200, 56}, {-30, 24}},
                             "SAVE", kPlay);
    bind(save, menu, &MainMenuManager::SetProfile);
    menu.profileViewPanel = d.panel;
}

void build_first_profile(MenuScene& m) {
    Dialog d = ui_dialog(m.scene, "ProfilePanel", m.overlay, {600, 300}, "WELCOME, SOLDIER");
    GameObject& field = ui_node(m.scene, "HeaderNameInput", d.box, {kCenter, {420, 56}, {0, 0}});
    field.add_component<Image>().color = kCard;
    auto& input = field.add_component<InputField>();
    input.set_character_limit(16);
    input.text_component = ui_text(m.scene, "Text", field, {kCenter, {400, 56}, {0, 0}}, "", 26,
                                   TextAnchor::MiddleLeft, kText);
    input.placeholder = ui_text(m.scene, "Placeholder", field, {kCenter, {400, 56}, {0, 0}},
                                "Your name", 26, TextAnchor::MiddleLeft, kMuted);
    input.on_end_edit.add_listener([menu = Ref<MainMenuManager>(m.menu)](std::string text) {
        if (MainMenuManager* mm = menu.get()) mm->inputname(std::move(text));
    });
    Button& ok = ui_button(m.scene, "ProfileOk", d.box, {kBottom, {200, 56}, {0, 20}}, "OK", kPlay);
    ok.on_click.add_listener([panel = Ref<GameObject>(d.panel)] {
        if (panel) panel->set_active(false);
    });
    m.menu.profilepnl = d.panel;
}

void build_exit_prompt(MenuScene& m) {
    Dialog d = ui_dialog(m.scene, "ExitPanel", m.overlay, {620, 300}, "EXIT GAME");
    ui_text(m.scene, "Question", d.box, {kCenter, {560, 60}, {0, 10}},
            "DO YOU WANT TO QUIT THE GAME?", 26, TextAnchor::MiddleCenter, kText);
    Button& yes = ui_button(m.scene, "ExitYes", d.box, {kBottom, {200, 56}, {-120, 24}}, "YES",
                            menu_style::kEnemy);
    yes.on_click.add_listener([] { application().quit(); });
    Button& no =
        ui_button(m.scene, "ExitNo", d.box, {kBottom, {200, 56}, {120, 24}}, "NO", kButton);
    Ref<GameObject> panel = d.panel;
    no.on_click.add_listener([panel] {
        if (panel) panel->set_active(false);
    });
    if (m.menu.ExitBtn)
        if (auto* exit = m.menu.ExitBtn->get_component<Button>())
            exit->on_click.add_listener([panel] {
                if (panel) panel->set_active(true);
            });
}

}  // namespace

void build_menu_dialogs(MenuScene& m) {
    build_settings(m);
    build_profile_view(m);
    build_first_profile(m);
    build_exit_prompt(m);
}

}  // namespace sp
