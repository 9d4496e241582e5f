#pragma once
// The gun shop of the menu scene: guns by category, bought with coins or gems, one equipped
// per category into the five-slot loadout, a one-match trial of a locked gun, the guided equip
// tutorial of the first visit, and the start of the match behind a loading bar. Panel
// switches go through the main menu.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace sp {

// One gun of a category, as the scene configures it (GunButton is made at run time).
struct Guns {
    std::string GunName, GunDesc;
    Ref<GameObject> GunModel;  // the preview stage's model
    std::string GunIcon;       // sprite name
    int GunPrice = 0;          // coins
    int GemsPrice = 0;         // gems
    bool isbuyablewithgems = false;
    Ref<GameObject> GunButton;         // child 0 selected frame, child 1 icon image
    Ref<GameObject> GunloadoutButton;  // optional; child 0 selected frame
    float GunDamage = 0.0f, GunAccuracy = 0.0f, GunThread = 0.0f;  // 0..1 bars
};

struct GunsCategory {
    std::string CategoryName;
    Ref<GameObject> LoadSlot;  // child 0: image with the equipped gun's icon
    // The tab: child 0 tutorial hint, 1 selected mark, 2 label text, 3 icon image.
    Ref<GameObject> CatagoryButton;
    Ref<GameObject> catagoryloadoutbutton, LoadOutSlot;  // not used by the shop logic
    std::vector<Guns> Gun;
};

class GunSelection : public Component {
  public:
    static constexpr int kCategories = 5;  // pistols, rifles, SMGs, snipers, grenades
    // Category offsets of the trial's weapon index ("trygun").
    static constexpr std::array<int, kCategories> kTrialBases = {0, 5, 11, 15, 17};

    // Live as long as the process, across scene loads; never saved.
    static inline int currentGun = 0;        // gun last shown in the shop
    static inline int currentCategorry = 0;  // its shop category
    static Ref<GunSelection> ins;            // the live shop, set in awake

    // Restores the initial values (tests; there is no in-game reset).
    static void reset_statics();

    // Scene configuration.
    std::vector<GunsCategory> GunCategories;
    Ref<GameObject> GunButtonParent;
    Prefab GunButtonTemplate;
    // Where list button i sits in its parent: first + i x step (canvas units).
    glm::vec2 gun_button_first{0.0f}, gun_button_step{0.0f};
    Ref<GameObject> buyBtncoins, buybtngems, tryoncebutton, selectBtn;
    Ref<GameObject> selectitem;    // the equip button; child 0 holds its label
    Ref<GameObject> equip_button;  // the tutorial's: child 0 label, child 1 hint
    Ref<Text> GunDesc, GunName, catagory_name, gunPriceText, gemsPriceText;
    Ref<GameObject> notEnoughCoins, notEnoughgems;
    std::vector<Ref<Slider>> fillerImages;  // accuracy, damage, third stat
    Ref<Slider> item1slider;                // damage
    Ref<Text> coins, gems;
    Ref<GameObject> LoadingDailog;
    Ref<Image> loadingbar;  // fill 0..1
    std::vector<std::string> loading_instruction;
    Ref<Text> loading_instruction_text;
    Ref<GameObject> gunSelectionPanel, mainMenuPanel, mapSelectionPanel;
    Ref<GameObject> gunsspecification;          // the stat panel
    Ref<GameObject> blockui;                    // the tutorial's input blocker
    std::vector<Ref<GameObject>> shoptutorial;  // at least 11 hints
    std::vector<Ref<Image>> pngsloadout;        // per-category equip confirmations
    Ref<GameObject> loadoutisreadypnl;
    float tutorial_end_delay = 1.5f;  // seconds from the fifth equip to tutorialend
    float loading_step = 0.005f;      // bar fill added per frame

    // State.
    std::array<int, kCategories> equipeditemslots{};
    int equipedNumber = 0;
    int equiped = 0;  // the category whose tutorial step runs
    bool startloading = false;
    bool tryloading = false;
    bool go_to_shop = false;  // the currency shop was opened from here

    // Buttons.
    void selectCategory(int val);
    void NextWeapon();
    void PreviousWeapon();
    void SelectItem(int val);
    void BuyGunwithcoins();
    void BuyGunwithgems();
    void DisbaleNotEnough();
    void SelectinLoadOut();
    void tryonce();
    void loadout_next();
    void back_button();
    void BackToMainMenu();
    void SelectGun();
    void visitshop();
    void starttutorial();
    void GunsSpecs();

    // Called by the menu and the level selection.
    void gunselectionstartingthings();
    void startwalyfunction();
    void startwaladoosrafun();
    void shopset_coins();
    void CreateGunButtons();
    void PreviewGun(int gunIndex);
    void loadscene();
    void tutorialend();

    bool tutorial_running() const;
    // The category's gun count; 0 outside 0..4.
    int gun_count(int category) const;
    // The trial's weapon index of a gun: category offset + index.
    static int trial_weapon(int category, int gun);
    // The hand-over to the trial scene: "trygun" = the weapon and "tryonce" = 1. The shop's
    // try button and the runner's trial both go through it.
    static void hand_over_trial(int weapon);

    // The shop panel was switched on / off (its ShopPanelHooks call these).
    void panel_shown();
    void panel_hidden();

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

  private:
    Guns* gun_at(int category, int gun);
    Guns* shown_gun() { return gun_at(currentCategorry, currentGun); }
    void keep_choice_in_range();
    void first_visit_setup();
    void check_status();
    void show_slot_icon(int category);
    void hide_models(int category);
    void animate_bars(const Guns& gun);
    void set_list_frames(int selected);
    void set_equip_label(const std::string& label);
    std::string equip_label() const;
    void tutorial_select_step(int category);
    void tutorial_equip_step(int category);
    void set_tabs_clickable(bool clickable);
    void set_tab_clickable(int category, bool clickable);
    void set_tab_hint(int category, bool shown);
    void show_hint(int index, bool shown);
    void start_trial();
    bool pay(std::string_view key, int price, const Ref<GameObject>& notice);
    void fill_loading_bar();
    void return_from_trial();
    // Steps through the main menu and the level selection (GunSelection_menu.cpp).
    void refresh_menu_currency();
    void hide_preview_stage();
    void start_team_match();
    void step_bars();

    std::array<float, 3> bar_targets_{};  // accuracy, damage, third stat
    float bar_clock_ = 0.0f;
    float loading_fill_ = 0.0f;
    bool prepared_ = false;  // the list and preview were filled once  // the bar's fill, kept here
                             // too when the scene has no bar
};

inline Ref<GunSelection> GunSelection::ins;

}  // namespace sp
