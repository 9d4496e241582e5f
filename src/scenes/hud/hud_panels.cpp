// The instruction, end-of-match and medkit panels, the short notices and the loading dialog.
// Panel buttons call the director's operations.
#include "frontend/disableobj.h"
#include "scenes/hud/hud_builder.h"
#include "scenes/hud/hud_style.h"
#include "scenes/hud/hud_widgets.h"
#include "scenes/hud/ui_factory.h"
#include "services/advertising.h"

namespace sp {

using namespace ui_anchor;

// Adds a listener that calls one of the director's operations, which must take no arguments and
// return nothing. It has external linkage, unlike the helpers in the unnamed namespace below, so
// other HUD sources can use it too.
void on_click(Button& button, GameManager& director, void (GameManager::*step)()) {
    // The listener outlives this call, so it keeps a Ref and looks the director up at each click;
    // once the director is gone, a click does nothing.
    button.on_click.add_listener([ref = Ref<GameManager>(director), step] {
        if (GameManager* g = ref.get()) (g->*step)();
    });
}

// Makes a 160 x 60 button measured from the middle of the parent's bottom edge: a negative x lies
// left of the centre, and a positive y lifts the button.
void panel_button(Scene& scene, const char* name, GameObject& parent, glm::vec2 position,
                  const char* label, GameManager& director, void (GameManager::*step)()) {
    Button& button =
        ui_button(scene, name, parent, {kBottom, {160, 60}, position}, label, hud_style::kButton);
    on_click(button, director, step);
}

// Adds one line of a result table and returns the value text, for the caller to store in the
// director. `y` is measured down from the top of the box; rows are 34 high and callers step by 36,
// which leaves 2 units between them.
Text& result_row(Scene& scene, GameObject& box, const char* label, float y) {
    // The label doubles as the row's object name. The two texts fill the row exactly: 320 + 200 =
    // 520.
    GameObject& row = ui_node(scene, label, box, {kTop, {520, 34}, {0, y}});
    ui_text(scene, "Label", row, {kLeft, {320, 34}, {0, 0}}, label, 22, TextAnchor::MiddleLeft);
    return ui_text(scene, "Value", row, {kRight, {200, 34}, {0, 0}}, "0", 22,
                   TextAnchor::MiddleRight, hud_style::kGold);
}

namespace {

// Plays a rewarded video; the director's reward runs when it was watched, if the director lives.
void on_rewarded_click(Button& button, GameManager& director, void (GameManager::*reward)()) {
    // The click just asks for the video; the reward sits in a second callback. That one copies the
    // Ref and the method pointer, and tests the director when the reward is due, since it may have
    // gone since the click.
    button.on_click.add_listener([ref = Ref<GameManager>(director), reward] {
        engine().service<Advertising>().show_rewarded_video([ref, reward] {
            if (GameManager* g = ref.get()) (g->*reward)();
        });
    });
}

// The object must have a parent, as the pointer is used untested. It turns the box from
// build_tdm_panel back into the panel the director shows and hides.
GameObject& parent_of(GameObject& object) {
    return object.transform().parent()->game_object();
}

// Mission text and reward line share one hidden panel, so the director can fill both texts before
// showing it.
void build_instructions(Scene& scene, GameObject& canvas, GameManager& director) {
    GameObject& panel = ui_node(scene, "InstructionPanel", canvas, {kCenter, {780, 300}, {0, 40}});
    panel.add_component<Image>().color = hud_style::kDim;
    ui_text(scene, "Title", panel, {kTop, {780, 56}, {0, -8}}, "MISSION", 36,
            TextAnchor::MiddleCenter, hud_style::kGold);
    director.Instructions = ui_text(scene, "Instructions", panel, {kCenter, {720, 150}, {0, 0}}, "",
                                    22, TextAnchor::MiddleCenter);
    director.rewardtxt = ui_text(scene, "RewardInfo", panel, {kBottom, {720, 40}, {0, 14}}, "", 20);
    panel.set_active(false);
    director.instructionpnl = panel;
}

// Two separate steps of a win: a plain "MISSION COMPLETE" screen and the dialog where the prize is
// claimed. The dialog is created second, so it draws over the first.
void build_reward_panel(Scene& scene, GameObject& canvas, GameManager& director) {
    GameObject& victory = ui_panel(scene, "VictoryPanel", canvas, false);
    ui_text(scene, "VictoryText", victory, {kCenter, {800, 100}, {0, 60}}, "MISSION COMPLETE", 64,
            TextAnchor::MiddleCenter, hud_style::kGold);
    director.victorypenal = victory;

    Dialog reward = ui_dialog(scene, "RewardPanel", canvas, {720, 440}, "VICTORY");
    director.rewardText = ui_text(scene, "RewardText", reward.box, {kTop, {660, 120}, {0, -70}}, "",
                                  22, TextAnchor::MiddleCenter);
    // 0 grenade, 1 medkit, 2 the doubled prize, 3 grenade and medkit.
    const char* const sprites[] = {"grenade", "medkit", "medkit_double", "grenade_medkit"};
    // The director's list is indexed by prize, so the order of the sprites is part of the
    // contract. All four pictures lie in the same spot and start hidden; showing one means hiding
    // the one before.
    for (const char* sprite : sprites) {
        Image& image = ui_image(scene, sprite, reward.box, {kCenter, {120, 120}, {0, -40}},
                                hud_style::kWhite, sprite);
        image.game_object().set_active(false);
        // This appends, so the indices hold if the list was empty beforehand. With two entries
        // already there, the grenade would land at 2 instead of 0.
        director.rewardsImg.emplace_back(image.game_object());
    }
    panel_button(scene, "ClaimButton", reward.box, {0, 24}, "CLAIM", director,
                 &GameManager::ClaimReward);
    director.rewardPanel = reward.panel;
}

// The win and lose panels get the same three buttons, and `win` selects which director operations
// they call. The row sits 100 units above the bottom of the box, clear of the exits row, which
// ends at 24 + 64 = 88.
void build_doubling(Scene& scene, GameObject& box, GameManager& director, bool win) {
    GameObject& row = ui_node(scene, "Doubling", box, {kBottom, {600, 60}, {0, 100}});
    using Step = void (GameManager::*)();
    // These go to panel_button, so a click calls the director directly; no video is requested
    // here, unlike on the medkit dialog's button.
    const Step coins = win ? &GameManager::windoublcoins : &GameManager::gameloose_coins_double;
    const Step gems = win ? &GameManager::rewarddoublegems : &GameManager::gameloose_gems_double;
    const Step prize = win ? &GameManager::windoublereward : &GameManager::looserewarddouble;
    panel_button(scene, "DoubleCoins", row, {-190, 0}, "2X COINS", director, coins);
    panel_button(scene, "DoubleGems", row, {0, 0}, "2X GEMS", director, gems);
    panel_button(scene, "DoubleReward", row, {190, 0}, "2X REWARD", director, prize);
}

// The exits row; with `next`, its child 0 holds the next-level button one level down, so the
// win panel reaches it by the child indices 0, 7, 0, 0.
void build_exits(Scene& scene, GameObject& box, GameManager& director, bool next) {
    // Buttons are 160 wide and 190 apart, which leaves 30 units between neighbours.
    GameObject& row = ui_node(scene, "Exits", box, {kBottom, {600, 64}, {0, 24}});
    if (next) {
        // The slot must be created before the other two buttons to be child 0. Its x of 190 still
        // puts it on the right, so the player sees HOME, RESTART, NEXT.
        GameObject& slot = ui_node(scene, "NextSlot", row, {kCenter, {160, 64}, {190, 0}});
        panel_button(scene, "NextButton", slot, {0, 0}, "NEXT", director, &GameManager::Next_Level);
    }
    panel_button(scene, "HomeButton", row, {-190, 0}, "HOME", director, &GameManager::Home);
    panel_button(scene, "RestartButton", row, {0, 0}, "RESTART", director, &GameManager::Restart);
}

// Built by hand rather than with ui_dialog(): the box must be the panel's child 0.
void build_win_panel(Scene& scene, GameObject& canvas, GameManager& director) {
    GameObject& panel = ui_panel(scene, "WinPanel", canvas, false);
    // The colour goes on an Image of the panel itself, so no backdrop object comes before the box
    // among the children.
    panel.add_component<Image>().color = hud_style::kPanel;
    GameObject& box = ui_node(scene, "Box", panel, {kCenter, {720, 520}, {0, 0}});
    box.add_component<Image>().color = hud_style::kDim;
    // The title is child 0 of the box and the five rows below are children 1 to 5, which puts the
    // doubling row at 6 and the exits at 7. Adding, removing or moving an object here shifts the
    // index path to the next-level button.
    ui_text(scene, "Title", box, {kTop, {720, 60}, {0, -10}}, "LEVEL COMPLETE", 40,
            TextAnchor::MiddleCenter, hud_style::kGold);
    director.coinsin_win = result_row(scene, box, "Coins", -80);
    director.rewardLvl = result_row(scene, box, "Reward", -116);
    director.headShotsBonusLvl = result_row(scene, box, "Headshot bonus", -152);
    director.killsLvl = result_row(scene, box, "Kills", -188);
    director.headshotsLvl = result_row(scene, box, "Headshots", -224);
    build_doubling(scene, box, director, true);  // child 6
    build_exits(scene, box, director, true);     // child 7
    director.gameWinPanel = panel;
}

// Losing shows three rows, with none for coins or reward, and passes false to both helpers: the
// losing doubling operations and no next-level button.
void build_lose_panel(Scene& scene, GameObject& canvas, GameManager& director) {
    Dialog lose = ui_dialog(scene, "LosePanel", canvas, {720, 440}, "MISSION FAILED");
    director.headShotsBonusLvlLose = result_row(scene, lose.box, "Headshot bonus", -80);
    director.killsLvlLose = result_row(scene, lose.box, "Kills", -116);
    director.headshotsLvlLose = result_row(scene, lose.box, "Headshots", -152);
    build_doubling(scene, lose.box, director, false);
    build_exits(scene, lose.box, director, false);
    director.gameLoosePanel = lose.panel;
}

// Points at the director's fields that one team result panel fills, so the same builder serves
// winning and losing. The six members have one type and are set by position, so swapped entries
// would still compile. Note that enemy_score comes before player_score, while the rows are built
// the other way round.
struct TdmTexts {
    Ref<Text>* player_points;
    Ref<Text>* headshots;
    Ref<Text>* enemy_points;
    Ref<Text>* enemy_kills;
    Ref<Text>* enemy_score;
    Ref<Text>* player_score;
};

// Writes through every pointer in `texts` without a test, so all six must be set. It returns the
// inner box rather than the panel, so that the caller can add more rows; parent_of then gives the
// panel.
GameObject& build_tdm_panel(Scene& scene, GameObject& canvas, GameManager& director,
                            const char* name, const char* title, const TdmTexts& texts) {
    Dialog panel = ui_dialog(scene, name, canvas, {720, 500}, title);
    *texts.player_points = result_row(scene, panel.box, "Your team kills", -80);
    *texts.headshots = result_row(scene, panel.box, "Headshots", -116);
    *texts.enemy_points = result_row(scene, panel.box, "Enemy team kills", -152);
    *texts.enemy_kills = result_row(scene, panel.box, "Your team losses", -188);
    *texts.player_score = result_row(scene, panel.box, "Your team score", -224);
    *texts.enemy_score = result_row(scene, panel.box, "Enemy team score", -260);
    build_exits(scene, panel.box, director, false);
    return panel.box;
}

void build_tdm_panels(Scene& scene, GameObject& canvas, GameManager& director) {
    GameManager& d = director;
    GameObject& win =
        build_tdm_panel(scene, canvas, d, "TdmWinPanel", "YOUR TEAM WINS",
                        {&d.playerPointsTextWin, &d.headshotTextWin, &d.enemyPointsTextWin,
                         &d.enemykillValues, &d.enemyScoreValue, &d.playerScoreValue});
    // A seventh row that just the winning side has. It continues the step of 36 from the last
    // shared row: -260 - 36 = -296.
    d.battleRewards = result_row(scene, win, "Battle reward", -296);
    d.gameWinPanelTDM = parent_of(win);
    GameObject& lose =
        build_tdm_panel(scene, canvas, d, "TdmLosePanel", "YOUR TEAM LOST",
                        {&d.playerPointsTextLose, &d.headshotTextLose, &d.enemyPointsTextLose,
                         &d.enemykillValuesLose, &d.enemyScoreValueLose, &d.playerScoreValueLose});
    d.gameLoosePanelTDM = parent_of(lose);
}

// Short notices over the panels: the doubling marks and the pick-up and health notices.
Ref<GameObject> notice(Scene& scene, GameObject& canvas, const char* name, const char* text,
                       float y) {
    // The text object is itself what the director switches on, so the words, the hidden start and
    // the timer all belong to one object.
    Text& label = ui_text(scene, name, canvas, {kTop, {600, 44}, {0, y}}, text, 28,
                          TextAnchor::MiddleCenter, hud_style::kGold);
    label.game_object().set_active(false);
    label.game_object().add_component<disableobj>();  // each showing lasts a second
    return label.game_object();
}

// The doubling notices come after the end panels so that they draw over them.
void build_end_panels(Scene& scene, GameObject& canvas, GameManager& director) {
    build_reward_panel(scene, canvas, director);
    build_win_panel(scene, canvas, director);
    build_lose_panel(scene, canvas, director);
    build_tdm_panels(scene, canvas, director);
    // Notices are 44 high and placed 46 apart, so all three can be on screen together without
    // touching.
    director.double_coins = notice(scene, canvas, "DoubleCoins", "COINS DOUBLED", -90);
    director.double_gems = notice(scene, canvas, "DoubleGems", "GEMS DOUBLED", -136);
    director.double_reward = notice(scene, canvas, "DoubleReward", "REWARD DOUBLED", -182);
}

// Builds the medkit dialog and the pick-up notices, then connects the medkit button that
// build_controls made earlier and left in the director.
void build_consumables(Scene& scene, GameObject& canvas, GameManager& director) {
    Dialog medkit = ui_dialog(scene, "MedKitPanel", canvas, {560, 300}, "NO MEDKIT");
    ui_text(scene, "Hint", medkit.box, {kCenter, {500, 80}, {0, 10}}, "No medkit can be used now",
            22);
    panel_button(scene, "CloseButton", medkit.box, {-100, 24}, "CLOSE", director,
                 &GameManager::CloseMedKitPopup);
    // Not a panel_button, because the click has to go through the video first. It copies that
    // helper's size and sits level with CLOSE, 100 units to the other side of the centre.
    Button& video = ui_button(scene, "VideoButton", medkit.box, {kBottom, {160, 60}, {100, 24}},
                              "WATCH VIDEO", hud_style::kButton);
    on_rewarded_click(video, director, &GameManager::MedkitRewardComplete);
    director.medKitPanel = medkit.panel;
    // This notice and the next share one place, so they are meant to take turns; the medkit and
    // coin notices have their own lines below.
    director.healtFullPopup = notice(scene, canvas, "HealthFull", "HEALTH IS FULL", -240);
    director.healthPickedPopUp = notice(scene, canvas, "HealthPicked", "HEALTH +10", -240);
    director.medKitPickupPopUp = notice(scene, canvas, "MedKitPicked", "MEDKIT PICKED", -286);
    director.coinPickupPanel = notice(scene, canvas, "CoinPicked", "+100 COINS", -332);
    // Despite its name this is no particle system but a flat green image at 0.18 opacity, hidden
    // until the director switches it on.
    Image& heal = ui_backdrop(scene, canvas, glm::vec4(0.2f, 0.9f, 0.3f, 0.18f));
    heal.game_object().set_name("HealParticles");
    heal.game_object().set_active(false);
    director.healParticles = heal.game_object();
    // The scene's player is the player controller, so its medkit button heals through it.
    if (director.healthbtn)
        if (auto* button = director.healthbtn->get_component<Button>())
            on_click(*button, director, &GameManager::healthup);
}

}  // namespace

// The order sets what covers what: the pause button lies lowest, and the pause and settings panels
// come last, over the end panels and the notices.
void build_match_panels(Scene& scene, GameObject& canvas, GameManager& director) {
    build_pause_button(scene, canvas, director);
    build_instructions(scene, canvas, director);
    build_end_panels(scene, canvas, director);
    build_consumables(scene, canvas, director);
    build_pause_and_settings(scene, canvas, director);
}

void build_loading_dialog(Scene& scene, GameManager& director) {
    // Its own canvas on top of everything else.
    GameObject& canvas = ui_canvas(scene, "LoadingCanvas", nullptr, 100);
    // The director shows and hides this root, not the canvas, so the bar, the percentage and the
    // tip all appear with it. Its own Image is fully opaque and hides the match behind.
    GameObject& dialog_root = ui_panel(scene, "LoadingDailog", canvas, false);
    dialog_root.add_component<Image>().color = glm::vec4(0.05f, 0.05f, 0.07f, 1.0f);
    ui_text(scene, "Title", dialog_root, {kCenter, {800, 80}, {0, 120}}, "LOADING", 48);
    ui_image(scene, "BarBack", dialog_root, {kCenter, {808, 36}, {0, 0}}, hud_style::kButton);
    // The bar is 8 units smaller than its back in both directions, which leaves a rim of 4 all
    // round. It is created after the back so that it draws on top.
    Image& bar =
        ui_image(scene, "LoadingBar", dialog_root, {kCenter, {800, 28}, {0, 0}}, hud_style::kGold);
    bar.type = ImageType::Filled;
    bar.fill_method = FillMethod::Horizontal;
    // Starts empty to agree with the "0%" text below.
    bar.set_fill_amount(0.0f);
    director.loadingBar = bar;
    director.loadingText =
        ui_text(scene, "LoadingText", dialog_root, {kCenter, {200, 40}, {0, -50}}, "0%", 28);
    director.loadinginstructiontxt =
        ui_text(scene, "LoadingTip", dialog_root, {kBottom, {1000, 60}, {0, 60}}, "", 22);
    // Assigned as a whole, so tips already in the list are replaced, unlike the reward pictures,
    // which are appended.
    director.loadingtexts = {
        "Keep changing guns: every gun has its own damage and range.",
        "Aim for the head: headshots are counted in your profile.",
        "Pick up ammo packs dropped by fallen enemies.",
        "Use cover: enemies stop to aim before they fire.",
        "Grenades clear enemies out of tight corners.",
    };
    director.LoadingDailog = dialog_root;
}

}  // namespace sp
