#pragma once
// The player's weapon rig: the weapon objects in front of the camera (one per weapon index),
// the four loadout gun buttons, switching, a reserve-ammunition table per weapon, the
// crosshair on request of the active gun, the clip and grenade counters, the inventory pop-up
// and the weapon and ammo-clip pick-ups.
//
// One quirk is kept on purpose: `currentweapon` (the reserve entry every gun reports into)
// changes only through the pop-up, so all guns share the rifle slot's entry. The hide, unhide
// and pop-up switch routines act on the gun in hand: `weaponIndex` follows every switch, and
// `previousWeapon` is the gun a switch routine takes away.
//
// Implementation by concern: weaponselector.cpp (set-up, start, slots, switching),
// weaponselector_frame.cpp (the frame step and the pop-up), weaponselector_ammo.cpp (reserve
// bookkeeping and pick-ups).
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "engine/ui/text.h"
#include "kit/shooter/ammo_clip_pickup.h"
#include "player/playercontroller.h"

namespace sp {

class weaponselector : public Component, public shooter::AmmoClipReceiver {
  public:
    // ---- Configured fields (the scene sets them) ----
    std::vector<Ref<GameObject>> Weapons;     // by weapon index
    std::vector<Ref<GameObject>> gunbuttons;  // by weapon index; only four are ever shown
    std::vector<int> WeaponsAmmo;             // reserve per weapon index; zeros when empty
    Ref<GameObject> AIM;                      // the crosshair
    Ref<Text> ammotext;
    Ref<Text> grenadetext;
    AudioClip switchsound;
    AudioClip uiswitchsound;   // pop-up row move
    AudioClip uiswitchsound2;  // pop-up cell move
    Ref<AudioSource> myaudioSource;
    Ref<AudioSource> myaudio;
    float selectInterval = 2;
    glm::vec4 selectColor{1.0f, 0.85f, 0.2f, 1.0f};
    // The pop-up's cells: four neighbours and the selected one, each with an Image.
    Ref<GameObject> vUI1, vUI2, hUI1, hUI2, sUI;

    // ---- Run-time state ----
    int grenade = 0;         // carried; loaded from "GrenadeCount"
    float lastGrenade = 0;   // time since level load of the last throw
    int currentammo = 10;    // clip of the active gun, written by it every frame and per shot
    int activegunindex = 0;  // weapon of the last slot button
    bool canswitch = true;   // false while a gun reloads
    bool hideweapons = false;
    Ref<playercontroller> playercontrol;

    // ---- Operations ----
    void pistol();
    void assualt();
    void smg();
    void specialgun();
    void selecweapon(int index);
    Routine selectWeapon(int index);
    Routine hidecurrentWeapon(int index);
    Routine unhidecurrentWeapon(int index);
    void showAIM(bool show);
    void playSwithSound();
    void InitCurrentWeaponAmmo(int amountAmmo);
    void UpdateCurrentWeaponAmmo(int amountAmmo);
    void PickAmmo(int weaponNumber, int amountAmmo);

    // The ammo-clip pick-up's view of the rig.
    int held_weapon() const override { return activegunindex; }
    void pick_ammo(int weapon_number, int ammo) override { PickAmmo(weapon_number, ammo); }
    void announce_pickup(std::string_view text) override;
    void play_switch_sound() override { playSwithSound(); }

    // ---- Read-outs for tests and the HUD ----
    int current_weapon() const { return currentweapon; }
    bool inventory_open() const { return inventoryOn; }
    int inventory_row() const { return currentrow; }
    const std::vector<std::vector<std::string>>& inventory_rows() const { return categorieslist; }
    // The reserve entry of a weapon, 0 outside the table.
    int reserve_of(int weapon) const;
    int weapon_count() const { return static_cast<int>(Weapons.size()); }

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void late_update() override;
    void on_trigger_enter(Collider& other) override;

  private:
    void slot(int category);
    GameObject* weapon_at(int index) const;
    bool check_index(int index, std::string_view what) const;
    void refresh_counter();
    void toggle_inventory();
    void inventory_step();
    void navigate();
    void wrap_cursor();
    void show_cells();
    void set_cells_shown(bool shown);
    void fill_inventory();
    void follow_player_hide_request();
    void pick_gun(GameObject& pickup);
    void play_on_myaudio(const AudioClip& clip);

    int currentweapon = 0;
    float nextselect = 2;
    bool inventoryOn = false;
    bool oldinventoryOn = false;
    bool oldhideweapons = false;
    bool seen_player_hide_ = false;
    int oldAmmo = -1;
    int oldTotalAmmo = -1;
    int weaponIndex = 0;
    int previousWeapon = 0;
    std::vector<std::vector<std::string>> categorieslist;  // pictures (sprite names) per row
    int currentrow = 0;
    int hUI1number = 0;
    int hUI2number = 0;
    int vUI1number = 0;
    int vUI2number = 0;
};

}  // namespace sp
