#pragma once
// The ammo-clip pick-up: a clip lying in the level that refills the gun held when it appeared.
// At start it takes `player` (or the active object named player_name) and the AmmoClipReceiver
// on it, and remembers the receiver's held weapon. When a collider tagged player_tag enters
// its trigger: announce_pickup(pickup_text), pick_ammo(weapon_number, ammo),
// play_switch_sound(), then the clip object is removed.
//
// The game's weapon rig (or an adapter component on the player object) implements the
// receiver; the kit knows nothing of the rig.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace sp::shooter {

class AmmoClipReceiver {
  public:
    virtual ~AmmoClipReceiver() = default;
    // Weapon index of the gun in hand.
    virtual int held_weapon() const = 0;
    // Adds ammo rounds to the reserve of weapon_number.
    virtual void pick_ammo(int weapon_number, int ammo) = 0;
    // The pick-up sound and message.
    virtual void announce_pickup(std::string_view /*text*/) {}
    virtual void play_switch_sound() {}
};

class AmmoClipPickup : public Component {
  public:
    int weapon_number = 0;  // replaced at start by the held weapon
    int ammo = 30;
    Ref<GameObject> player;
    std::string player_name = "playerController";
    std::string player_tag = "Player";
    std::string pickup_text = "Picked Up Ammo For Gun";

    bool taken() const { return taken_; }

  protected:
    void start() override;
    void on_trigger_enter(Collider& other) override;

  private:
    AmmoClipReceiver* receiver() const;

    bool taken_ = false;
};

}  // namespace sp::shooter
