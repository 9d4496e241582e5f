#pragma once
// The quick gun screen of the menu scene: a ring of nine guns browsed with next and previous,
// bought with coins, four animated stat bars with percentages, and a play button that loads
// the chosen map in the background behind a percentage read-out. It keeps no loadout.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace sp {

class GunSelection1 : public Component {
  public:
    static inline int currentGun = 0;  // the shown gun, 0..8; lives across scene loads
    static void reset_statics() { currentGun = 0; }

    // Scene configuration, by gun number.
    std::vector<Ref<GameObject>> gunsModels;
    std::vector<std::string> gunsName;
    std::vector<int> gunsPrices;                                        // coins
    std::vector<float> gunAccuracy, gunDamage, gunThread, gunFireRate;  // 0..1
    std::vector<Ref<Image>> fillerImages;  // accuracy, damage, third stat, fire rate
    Ref<Text> gunAccuracy_text, gundamage_text, gunThread_text, gunFireRate_text;
    Ref<Text> gunnameTxt, gunPrice;
    Ref<GameObject> buyBtn, selectBtn, notEnoughCoins;
    Ref<GameObject> gunSelectionPanel, mainMenuPanel, mapSelectionPanel;
    Ref<GameObject> LoadingDailog;
    Ref<Image> loadingBar;
    Ref<Text> loadingText;
    float notice_seconds = 1.5f;

    // State.
    float gunAccuracye_percentage = 0.0f, gunDamage_percentage = 0.0f;
    float gunThreade_percentage = 0.0f, gunFireRatee_percentage = 0.0f;
    std::shared_ptr<AsyncOperation> asyncLevelLoad;

    // Buttons.
    void NextWeapon();
    void PreviousWeapon();
    void selectgun_button(int gun_number);
    void BuyGun();
    void DisbaleNotEnough();
    void SelectGun();
    void loadout1();
    void BackToMainMenu();

    void PreviewGun(int i);
    void AnimateFillers();
    // Guns on the screen: the shortest of the configured lists.
    int gun_count() const;

  protected:
    void start() override;
    void update() override;

  private:
    void check_status();
    void show_model(int i, bool shown);
    void step_bars();
    void show_load_progress();
    void refresh_menu_currency();
    void hide_preview_stage();
    int clamped(int i) const;

    std::array<float, 4> bar_targets_{};
    float bar_clock_ = 0.0f;
};

}  // namespace sp
