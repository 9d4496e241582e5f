// Team deathmatch's line-up: the player's team and the enemy team fill up row by row, then the
// play button starts the countdown and the loading dialog with its bar.
#include <array>

#include "engine/core/engine.h"
#include "frontend/tdmmatchtutorial.h"
#include "scenes/hud/tutorial_hand.h"
#include "scenes/hud/ui_factory.h"
#include "scenes/menu/menu_parts.h"

namespace sp {

using namespace ui_anchor;
using namespace menu_style;

namespace {

// Builds the team deathmatch line-up as one panel with two columns of player rows, a countdown
// text, a play button, a pointing hand and a loading dialog. Nothing is animated here: the rows,
// the countdown text and the loading bar are handed to the level selection, which also receives
// the play click. The player's own row shows from the start, while the other rows are created
// hidden and stored from top to bottom. The loading dialog is created last so that it lies over
// the rest of the panel.
constexpr std::array<const char*, 2> kAllies = {"Sgt. Darev", "Cpl. Mirza"};
constexpr std::array<const char*, 4> kEnemies = {"Raider", "Stormer", "Hunter", "Viper"};

GameObject& team_column(MenuScene& m, GameObject& panel, const char* title, float x,
                        glm::vec4 color) {
    // The title serves as both object name and heading. Columns are 460 wide and centred at -260
    // and 260, which leaves 60 between them for the "VS" text.
    GameObject& column = ui_node(m.scene, title, panel, {kCenter, {460, 380}, {x, 10}});
    column.add_component<Image>().color = kCard;
    ui_text(m.scene, "Title", column, {kTop, {440, 56}, {0, -6}}, title, 30,
            TextAnchor::MiddleCenter, color)
        .font_style = FontStyle::Bold;
    return column;
}

GameObject& lineup_row(MenuScene& m, GameObject& column, const char* name, int slot,
                       glm::vec4 color) {
    // Rows are 56 high and 66 apart, leaving gaps of 10. Slot 3 starts at -70 - 198 = -268 and
    // ends at -324, inside the 380 high column; a fifth row would not fit.
    GameObject& row = ui_node(m.scene, name, column, {kTop, {420, 56}, {0, -70.0f - slot * 66.0f}});
    row.add_component<Image>().color = kShade;
    ui_image(m.scene, "Badge", row, {kLeft, {44, 44}, {8, 0}}, color, "soldier");
    ui_text(m.scene, "Name", row, {kLeft, {300, 56}, {64, 0}}, name, 24, TextAnchor::MiddleLeft,
            kText);
    ui_text(m.scene, "Ready", row, {kRight, {100, 56}, {-12, 0}}, "READY", 18,
            TextAnchor::MiddleRight, kDone);
    return row;
}

void build_loading(MenuScene& m, GameObject& panel) {
    LevelSelection& levels = m.levels;
    // Being a child of the line-up panel, the dialog can show only while that panel is active.
    GameObject& dialog = ui_panel(m.scene, "TdmLoading", panel, false);
    ui_backdrop(m.scene, dialog, kBar);
    ui_text(m.scene, "Title", dialog, {kCenter, {800, 60}, {0, 80}}, "LOADING BATTLE", 40,
            TextAnchor::MiddleCenter, kAccent);
    ui_image(m.scene, "BarBack", dialog, {kCenter, {700, 30}, {0, 0}}, kShade);
    Image& bar = ui_image(m.scene, "Bar", dialog, {kCenter, {700, 30}, {0, 0}}, kPlay);
    bar.type = ImageType::Filled;
    bar.fill_method = FillMethod::Horizontal;
    bar.set_fill_amount(0.0f);
    levels.loadingBar = bar;
    levels.LoadingDailog = dialog;
}

// Until the first team deathmatch starts, a hand taps the play button a moment after the
// line-up opens; touches pass through it to the button.
void build_play_pointer(MenuScene& m, GameObject& panel) {
    // The offset places the image's lower right corner. The play button spans -250 to -30 across
    // and 20 to 90 up, so its middle is (-140, 55); the hand covers -175 to -95 and -18 to 62,
    // which puts that point near its top. Move the two together.
    const glm::vec2 at{-95, -18};  // fingertip on the middle of the play button
    Image& hand = ui_image(m.scene, "TdmPlayPointer", panel, {kBottomRight, {80, 80}, at}, kGold,
                           "pointer_hand");
    hand.raycast_target = false;
    auto& gesture = hand.game_object().add_component<TutorialHand>();
    gesture.from = at;
    gesture.to = at + glm::vec2(0, -8);
    gesture.period = 0.8f;
    gesture.press = 0.15f;
    hand.game_object().set_active(false);
    // This component sits on the panel because the hand itself starts inactive.
    panel.add_component<tdmmatchtutorial>().tutorialimg = hand.game_object();
}

}  // namespace

void build_team_lineup(MenuScene& m) {
    LevelSelection& levels = m.levels;
    GameObject& panel = ui_panel(m.scene, "TdmStatsPanel", m.canvas, false);
    ui_backdrop(m.scene, panel, kSolidPanel);
    ui_text(m.scene, "Title", panel, {kTop, {800, 70}, {0, -24}}, "TEAM DEATHMATCH", 44,
            TextAnchor::MiddleCenter, kAccent)
        .font_style = FontStyle::Bold;
    GameObject& ours = team_column(m, panel, "YOUR TEAM", -260, kAlly);
    // The player's row is not stored with the team's holders, so it is never among the rows
    // revealed through them.
    lineup_row(m, ours, "You", 0, kAlly);
    for (size_t i = 0; i < kAllies.size(); ++i) {
        // Slot 0 belongs to the player, so the first ally takes slot 1, at -136.
        GameObject& row = lineup_row(m, ours, kAllies[i], static_cast<int>(i) + 1, kAlly);
        row.set_active(false);
        levels.teamAPlayerDataHolder.emplace_back(row);
    }
    GameObject& theirs = team_column(m, panel, "ENEMY TEAM", 260, kEnemy);
    for (size_t i = 0; i < kEnemies.size(); ++i) {
        GameObject& row = lineup_row(m, theirs, kEnemies[i], static_cast<int>(i), kEnemy);
        row.set_active(false);
        levels.teamBPlayerDataHolder.emplace_back(row);
    }
    ui_text(m.scene, "Versus", panel, {kCenter, {80, 60}, {0, 10}}, "VS", 40,
            TextAnchor::MiddleCenter, kGold);
    levels.startTimerText = ui_text(m.scene, "StartTimer", panel, {kBottom, {400, 50}, {0, 100}},
                                    "", 30, TextAnchor::MiddleCenter, kGold);
    Button& play = ui_button(m.scene, "TdmPlayButton", panel, {kBottomRight, {220, 70}, {-30, 20}},
                             "PLAY", kPlay);
    bind(play, levels, &LevelSelection::playtdmmode);
    build_play_pointer(m, panel);
    build_loading(m, panel);
    // Both controllers refer to the same panel object, so either one switching it on or off
    // changes what the other sees.
    levels.teamPanel = panel;
    m.menu.tdmstatspanel = panel;
}

}  // namespace sp
