// The menu's dialogs: settings with its three sliders, the statistics view with the avatar
// choice and the first-run name prompt.
#include <array>

#include "engine/core/engine.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "frontend/Slider_velue_plus_minus.h"
#include "frontend/profileController.h"
#include "scenes/hud/slider_fill.h"
#include "scenes/hud/ui_factory.h"
#include "scenes/menu/menu_dialog.h"
#include "scenes/menu/menu_parts.h"

namespace sp {

using namespace ui_anchor;
using namespace menu_style;

namespace {

// The array's size sets how many avatars are offered, and an entry's index also names its picture,
// "avatar_0" to "avatar_3". A new colour therefore needs a picture of the matching name.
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
    // Measured from the row's right edge, plus takes 0 to 40, the track 50 to 300 and minus 310 to
    // 350. That leaves 210 of the 560 for the label, which is 200 wide.
    GameObject& row = ui_node(m.scene, name, box, {kTop, {560, 56}, {0, y}});
    ui_text(m.scene, "Label", row, {kLeft, {200, 56}, {0, 0}}, name, 24, TextAnchor::MiddleLeft,
            kText);
    GameObject& track = ui_node(m.scene, "Slider", row, {kRight, {250, 28}, {-50, 0}});
    track.add_component<Image>().color = kShade;
    // Has to stay the track's first child: build_settings fetches it with child(0) to hook up
    // SliderFill.
    Image& fill = ui_image(m.scene, "Fill", track, {kLeft, {250, 28}, {0, 0}}, kAccent);
    fill.type = ImageType::Filled;
    fill.fill_method = FillMethod::Horizontal;
    // The fill lies over the track, so it must let pointer hits through to the object that holds
    // the Slider.
    fill.raycast_target = false;
    auto& slider = track.add_component<Slider>();
    // `op` is the menu method for this one setting; it gets the new value on each change while the
    // menu exists.
    slider.on_value_changed.add_listener([menu = Ref<MainMenuManager>(m.menu), op](float v) {
        if (MainMenuManager* mm = menu.get()) (mm->*op)(v);
    });
    auto& steps = track.add_component<Slider_velue_plus_minus>();
    // `saved` points at a bool member, so this raises just one flag on the component: the SOUND
    // row passes &Steps::sounds, for example, and leaves the other two as they were.
    steps.*saved = true;
    Button& minus = ui_button(m.scene, "Minus", row, {kRight, {40, 40}, {-310, 0}}, "-", kButton);
    Button& plus = ui_button(m.scene, "Plus", row, {kRight, {40, 40}, {0, 0}}, "+", kButton);
    bind(minus, steps, &Slider_velue_plus_minus::minus);
    bind(plus, steps, &Slider_velue_plus_minus::plus);
    return slider;
}

void build_settings(MenuScene& m) {
    Dialog d = menu_dialog(m.scene, "SoundPanel", m.overlay, {640, 380}, "SETTINGS");
    using Steps = Slider_velue_plus_minus;
    m.menu.soundsliderobj =
        labelled_slider(m, d.box, "SOUND", -90, &MainMenuManager::soundslider, &Steps::sounds);
    m.menu.musicsliderobj =
        labelled_slider(m, d.box, "MUSIC", -160, &MainMenuManager::musicslider, &Steps::music);
    m.menu.sensitivitysliderobj = labelled_slider(
        m, d.box, "SENSITIVITY", -230, &MainMenuManager::senstivityslider, &Steps::senstivity);
    // Runs after all three sliders are stored in the menu, as it reads them back from there. Each
    // track gets a SliderFill that links the slider to its fill image.
    for (const Ref<Slider>& s :
         {m.menu.soundsliderobj, m.menu.musicsliderobj, m.menu.sensitivitysliderobj}) {
        auto& follow = s->game_object().add_component<SliderFill>();
        follow.slider = s;
        follow.fill = s->game_object().transform().child(0)->game_object().get_component<Image>();
    }
    Button& close =
        ui_button(m.scene, "CloseSettings", d.box, {kBottom, {200, 56}, {0, 20}}, "DONE", kPlay);
    // DONE goes through the menu's toggleSetting instead of hiding the panel itself, so the menu
    // stays in charge of the dialog's state.
    bind(close, m.menu, &MainMenuManager::toggleSetting);
    m.menu.SoundPanel = d.panel;
}

// Returns the value text, not the row, for the caller to store in the menu; it reads "0" until the
// menu writes a figure. `label` doubles as the row's object name.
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
        // Two columns, filled row by row: i % 2 picks x = -85 or 85 and i / 2 steps y down by 70
        // from -40. Avatar 3 lands at (85, -110). Buttons of 150 by 62 leave gaps of 20 across and
        // 8 down.
        const glm::vec2 at{static_cast<float>((i % 2) * 170 - 85),
                           static_cast<float>(-40 - (i / 2) * 70)};
        Button& button =
            ui_button(m.scene, concat("Avatar ", i), row, {kTop, {150, 62}, at}, "", kCard);
        GameObject& go = button.game_object();
        // Eight units larger than "Unselected" both ways, which makes a rim of 4 on each side. It
        // starts hidden, as no choice is known while building.
        ui_image(m.scene, "Selected", go, {kCenter, {150, 62}, {0, 0}}, kSelected)
            .game_object()
            .set_active(false);
        ui_image(m.scene, "Unselected", go, {kCenter, {142, 54}, {0, 0}}, kCard);
        ui_image(m.scene, "Picture", go, {kCenter, {50, 50}, {0, 0}},
                 kAvatarColors[static_cast<size_t>(i)], picture);
        // Both handlers get the same index, and that index must match the avatar's place in the
        // two lists below.
        bind(button, menu, &MainMenuManager::avtaarbtn, i);
        bind(button, menu, &MainMenuManager::SelectAvatar, i);
        // avatars holds the buttons and avataars the picture names; they are filled in step so
        // that index i means the same avatar in both.
        menu.avatars.emplace_back(go);
        menu.avataars.push_back(picture);
    }
}

void build_profile_view(MenuScene& m) {
    MainMenuManager& menu = m.menu;
    Dialog d = menu_dialog(m.scene, "ProfileViewPanel", m.overlay, {800, 520}, "PROFILE");
    GameObject& field = ui_node(m.scene, "NameInput", d.box, {kTopLeft, {380, 50}, {30, -80}});
    field.add_component<Image>().color = kCard;
    auto& input = field.add_component<InputField>();
    // The same limit as in the first-run prompt, so a name entered in one field also fits the
    // other.
    input.set_character_limit(16);
    input.text_component = ui_text(m.scene, "Text", field, {kCenter, {360, 50}, {0, 0}}, "", 24,
                                   TextAnchor::MiddleLeft, kText);
    // One text with two users: the input field takes it as its placeholder, and the menu keeps a
    // reference so that it can change the wording.
    menu.namePlaceHolder = ui_text(m.scene, "Placeholder", field, {kCenter, {360, 50}, {0, 0}},
                                   "Enter your name", 24, TextAnchor::MiddleLeft, kMuted);
    input.placeholder = menu.namePlaceHolder;
    menu.playerName = input;
    menu.playerNameText =
        ui_text(m.scene, "PlayerNameText", d.box, {kTopLeft, {380, 36}, {30, -136}}, "", 26,
                TextAnchor::MiddleLeft, kAccent);
    // The six rows step down by 40 from -190 to -390; at 36 high they leave gaps of 4.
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

// Where the first-run name prompt grows in, where it settles (up, clear of the phone's
// keyboard) and where it leaves to (up and away).
constexpr glm::vec3 kProfileSettle{0.0f, 90.0f, 0.0f};
// Paired with a scale of 0 in build_first_profile, so the prompt shrinks away as it rises.
constexpr glm::vec3 kProfileAway{0.0f, 720.0f, 0.0f};

// Makes an empty marker whose position and scale together describe a pose for profileController.
// It hangs under the overlay like the prompt itself, so both use the same local coordinates.
GameObject& place(MenuScene& m, const char* name, glm::vec3 at, float scale) {
    GameObject& go = m.scene.create(name, &m.overlay);
    go.transform().set_local_position(at);
    go.transform().set_local_scale(glm::vec3(scale));
    return go;
}

// The first-run name prompt: present at every start but shrunk to nothing; only on the very
// first run does it grow in (before the first-run set-up marks the game as run).
void build_first_profile(MenuScene& m) {
    Dialog d = menu_dialog(m.scene, "ProfilePanel", m.overlay, {600, 300}, "WELCOME, SOLDIER");
    ui_text(m.scene, "Ask", d.box, {kTop, {560, 30}, {0, -80}}, "WHAT SHALL WE CALL YOU?", 22,
            TextAnchor::MiddleCenter, kMuted);
    GameObject& field = ui_node(m.scene, "HeaderNameInput", d.box, {kCenter, {420, 56}, {0, 0}});
    field.add_component<Image>().color = kCard;
    auto& input = field.add_component<InputField>();
    input.set_character_limit(16);
    input.text_component = ui_text(m.scene, "Text", field, {kCenter, {400, 56}, {0, 0}}, "", 26,
                                   TextAnchor::MiddleLeft, kText);
    input.placeholder = ui_text(m.scene, "Placeholder", field, {kCenter, {400, 56}, {0, 0}},
                                "Your name", 26, TextAnchor::MiddleLeft, kMuted);
    // An empty field keeps the name the game gave.
    input.on_end_edit.add_listener([menu = Ref<MainMenuManager>(m.menu)](std::string text) {
        // The menu is checked first, then the text; an empty entry never reaches inputname.
        if (MainMenuManager* mm = menu.get(); mm && !text.empty()) mm->inputname(std::move(text));
    });
    Button& ok = ui_button(m.scene, "ProfileOk", d.box, {kBottom, {200, 56}, {0, 20}}, "OK", kPlay);
    auto& profile = d.panel.add_component<profileController>();
    // These two markers are the poses for settling at full size and for leaving at scale 0.
    profile._pos = place(m, "ProfileSettle", kProfileSettle, 1.0f);
    profile._backPos = place(m, "ProfileAway", kProfileAway, 0.0f);
    profile._Dn = ok.game_object();
    profile._done = ok.game_object();
    // The order matters: submit() hands over what is in the field before Done() starts sending the
    // prompt away. Both are checked, as either may be gone by then.
    ok.on_click.add_listener(
        [input = Ref<InputField>(input), profile = Ref<profileController>(profile)] {
            if (input) input->submit();
            if (profile) profile->Done();
        });
    // The shade overhangs the screen, so the settled and leaving panel still covers it all.
    if (Transform* shade = d.panel.transform().find("Backdrop"))
        if (auto* rect = shade->game_object().get_component<RectTransform>())
            rect->size_delta = kReferenceResolution * 2.0f;
    // Shrunk before it is activated, so the prompt can't flash up at full size. It has to be
    // active even on later runs, because its controller sits on this panel.
    d.panel.transform().set_local_scale(glm::vec3(0.0f));
    d.panel.set_active(true);
    // build_daily_reward looks up the controller through this field to chain the calendar after
    // the prompt; if the field is still empty there, that link is skipped.
    m.menu.profilepnl = d.panel;
}

}  // namespace

// Must run before build_daily_reward, which needs the name prompt made here. Each builder also
// stores its widgets in `m.menu`, where the menu's own methods find them.
void build_menu_dialogs(MenuScene& m) {
    build_settings(m);
    build_profile_view(m);
    build_first_profile(m);
    build_menu_popups(m);
}

}  // namespace sp
