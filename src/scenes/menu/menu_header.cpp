// The menu's top bar (name, avatar, level bar, currency, settings), the main panel with its
// buttons, and the exit and back buttons the menu swaps every frame.
#include "engine/core/engine.h"
#include "kit/dailyreward/daily_reward_panel.h"
#include "scenes/hud/ui_factory.h"
#include "scenes/menu/menu_parts.h"

namespace sp {

using namespace ui_anchor;
using namespace menu_style;

namespace {

// Builds the parts of the menu that frame everything else: the top bar, the main panel's buttons
// and links, and the exit and back buttons. Clicks are bound to the menu manager, and widgets
// whose content changes, such as the avatar, name, level bar and currency amounts, are stored in
// it so that it can update them. The three public builders do not depend on each other, but the
// pop-up builder later looks up the link buttons by name and reads the stored exit button. This
// helper makes a button with its label in bold, if it has a label.
Button& menu_button(MenuScene& m, const char* name, GameObject& parent, const UiBox& box,
                    const char* label, glm::vec4 color) {
    Button& button = ui_button(m.scene, name, parent, box, label, color);
    if (auto* text = button.game_object().get_component_in_children<Text>())
        text->font_style = FontStyle::Bold;
    return button;
}

// Opens the statistics view filled in; its own save button stores the name and closes it.
void open_profile_view(Button& button, MainMenuManager& menu) {
    button.on_click.add_listener([ref = Ref<MainMenuManager>(menu)] {
        MainMenuManager* m = ref.get();
        if (!m) return;
        // The data is filled in before the panel is switched on, so the view does not open with
        // old values.
        m->SetProfileData();
        if (m->profileViewPanel) m->profileViewPanel->set_active(true);
    });
}

void build_profile_corner(MenuScene& m, GameObject& bar) {
    MainMenuManager& menu = m.menu;
    // The whole corner is one button: avatar, name and level bar are its children, and a click
    // opens the profile view.
    Button& profile =
        ui_button(m.scene, "ProfileButton", bar, {kLeft, {380, 76}, {12, 0}}, "", kCard);
    open_profile_view(profile, menu);
    GameObject& button = profile.game_object();
    Image& frame = ui_image(m.scene, "AvatarFrame", button, {kLeft, {68, 68}, {4, 0}}, kAccent);
    menu.avatar = ui_image(m.scene, "Avatar", frame.game_object(), {kCenter, {60, 60}, {0, 0}},
                           glm::vec4(1.0f), "avatar_0");
    menu.profilebtnnametxt = ui_text(m.scene, "Name", button, {kTopLeft, {290, 34}, {84, -4}}, "",
                                     24, TextAnchor::MiddleLeft, kText);
    ui_text(m.scene, "LevelLabel", button, {kBottomLeft, {70, 24}, {84, 8}}, "LEVEL", 16,
            TextAnchor::MiddleLeft, kMuted);
    ui_image(m.scene, "LevelBarBack", button, {kBottomLeft, {210, 14}, {150, 13}}, kShade);
    // Lies in the same box as the dark bar made just before it, so the fill covers it from one
    // side. The amount sets the visible share: 0.5 would show 105 of the 210 units.
    Image& fill = ui_image(m.scene, "LevelBar", button, {kBottomLeft, {210, 14}, {150, 13}}, kDone);
    fill.type = ImageType::Filled;
    fill.fill_method = FillMethod::Horizontal;
    fill.set_fill_amount(0.0f);
    menu.playerlevel = fill;
}

void build_wallet(MenuScene& m, GameObject& bar) {
    MainMenuManager& menu = m.menu;
    // Builds one currency box and returns only its amount text, the part the menu has to rewrite.
    // Offsets run from the bar's right edge: gems cover -300 to -100 and coins -520 to -320,
    // leaving 20 between them, with the settings button and the plus button 10 away on either
    // side.
    auto purse = [&](const char* name, float x, const char* icon, glm::vec4 color) -> Text& {
        GameObject& box = ui_node(m.scene, name, bar, {kRight, {200, 52}, {x, 0}});
        box.add_component<Image>().color = kShade;
        ui_image(m.scene, "Icon", box, {kLeft, {40, 40}, {6, 0}}, color, icon);
        return ui_text(m.scene, "Amount", box, {kRight, {140, 52}, {-12, 0}}, "0", 26,
                       TextAnchor::MiddleRight, color);
    };
    menu.playerCoins = purse("Coins", -320, "coin", kGold);
    menu.Playerdimonds = purse("Gems", -100, "gem", kGem);
    Button& more = menu_button(m, "AddCurrency", bar, {kRight, {52, 52}, {-530, 0}}, "+", kPlay);
    bind(more, menu, &MainMenuManager::coins_shop_button);
    Button& settings =
        menu_button(m, "SettingsButton", bar, {kRight, {70, 52}, {-20, 0}}, "SET", kButton);
    bind(settings, menu, &MainMenuManager::toggleSetting);
}

}  // namespace

void build_menu_header(MenuScene& m) {
    GameObject& bar = ui_node(m.scene, "Header", m.canvas, {kTop, {1280, 92}, {0, 0}});
    // Across the whole width, however wide the screen makes the canvas.
    auto& across = *bar.get_component<RectTransform>();
    // With the anchors at both edges, size_delta.x is added to the parent's width, so it must be
    // 0; the 1280 given above would make the bar that much too wide.
    across.anchor_min.x = 0.0f;
    across.anchor_max.x = 1.0f;
    across.size_delta.x = 0.0f;
    bar.add_component<Image>().color = kBar;
    build_profile_corner(m, bar);
    build_wallet(m, bar);
    m.menu.header = bar;
}

void build_main_panel(MenuScene& m) {
    MainMenuManager& menu = m.menu;
    GameObject& panel = ui_panel(m.scene, "MainMenuPanel", m.canvas);
    ui_text(m.scene, "Title", panel, {kTopLeft, {640, 90}, {40, -110}}, "STRIKEPOINT", 72,
            TextAnchor::MiddleLeft, kAccent)
        .font_style = FontStyle::Bold;
    ui_text(m.scene, "Subtitle", panel, {kTopLeft, {640, 36}, {44, -190}},
            "Take back the streets, one level at a time", 22, TextAnchor::MiddleLeft, kMuted);

    // Buttons hang from the column's top by fixed offsets: PLAY ends at -110, the store starts at
    // -130 and ends at -206, the shop starts at -222. A change of height means moving everything
    // below it.
    GameObject& column = ui_node(m.scene, "Buttons", panel, {kRight, {360, 470}, {-40, -40}});
    Button& play = menu_button(m, "PlayButton", column, {kTop, {360, 110}, {0, 0}}, "PLAY", kPlay);
    bind(play, menu, &MainMenuManager::PlayLevelBased);
    Button& store =
        menu_button(m, "StoreButton", column, {kTop, {360, 76}, {0, -130}}, "GUN STORE", kButton);
    bind(store, menu, &MainMenuManager::OpenStore);
    Button& shop =
        menu_button(m, "ShopButton", column, {kTop, {360, 76}, {0, -222}}, "SHOP", kButton);
    bind(shop, menu, &MainMenuManager::coins_shop_button);
    // Two half-width buttons share this row: 174 wide and centred at -93 and 93, they fill the
    // column's 360 with a gap of 12.
    Button& stats =
        menu_button(m, "StatsButton", column, {kTop, {174, 76}, {-93, -314}}, "PROFILE", kButton);
    open_profile_view(stats, menu);
    Button& daily =
        menu_button(m, "DailyButton", column, {kTop, {174, 76}, {93, -314}}, "DAILY", kAccent);
    // The object ends up with this name, not the one it was created with, so a lookup must use
    // "DailyRewardButton". No click is bound here.
    daily.game_object().set_name("DailyRewardButton");

    // The pop-up manager answers the first three (and the exit button) with its confirmation.
    // Clear of the exit button (16..146) by as much as the links are of each other.
    GameObject& links = ui_node(m.scene, "Links", panel, {kBottomLeft, {1010, 56}, {161, 24}});
    // The object names of these links serve as lookup paths for the pop-up builder, so keep them
    // the same in both places.
    menu_button(m, "RateUs", links, {kLeft, {190, 52}, {0, 0}}, "RATE US", kCard);
    menu_button(m, "MoreGames", links, {kLeft, {190, 52}, {205, 0}}, "MORE GAMES", kCard);
    menu_button(m, "Privacy", links, {kLeft, {190, 52}, {410, 0}}, "PRIVACY", kCard);
    Button& suite =
        menu_button(m, "FreeGames", links, {kLeft, {190, 52}, {615, 0}}, "FREE GAMES", kCard);
    bind(suite, menu, &MainMenuManager::showSuite);
    // Has no action of its own here; build_promotion finds it by name and makes it open the
    // promotion panel.
    menu_button(m, "NewGame", links, {kLeft, {190, 52}, {820, 0}}, "NEW GAME!", kAccent);
    // build_menu_popups searches from this reference, so it must be set before that builder runs.
    menu.mainMenuPanel = panel;
}

void build_navigation(MenuScene& m) {
    MainMenuManager& menu = m.menu;
    Button& back = menu_button(m, "BackButton", m.overlay, {kBottomLeft, {130, 56}, {16, 18}},
                               "BACK", kButton);
    bind(back, menu, &MainMenuManager::BackButton);
    // Back and exit occupy the same box, so only one may show at a time; the menu starts with exit
    // visible.
    back.game_object().set_active(false);
    menu.backBtn = back.game_object();
    Button& exit =
        menu_button(m, "ExitButton", m.overlay, {kBottomLeft, {130, 56}, {16, 18}}, "EXIT", kCard);
    menu.ExitBtn = exit.game_object();
}

}  // namespace sp
