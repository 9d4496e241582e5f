#pragma once
// Finds its way through the "MainMenu" scene as a player would, by touching widgets on the
// screen: takes the daily reward when it is offered, then play, the mode, the map, the newest
// open level, the shop's first-visit equip tour and its play button. Taps are a few frames apart,
// like a person's.
#include <string_view>

#include "app/shop_pilot.h"
#include "store/game_mode.h"

namespace sp {
class GameObject;
}

namespace sp::app {

class MenuPilot {
  public:
    explicit MenuPilot(GameMode mode = GameMode::Campaign, int map = 1) : mode_(mode), map_(map) {}

    // Decides this frame's touch; call before each frame while the menu is the active scene.
    void think();
    // Touches the middle of a widget through the UI's own picking; false when nothing reacted
    // (hidden, covered or not interactable).
    static bool tap(const GameObject* widget);

  private:
    bool answer_dialogs();
    bool choose();
    bool shop_step();
    bool tap_at(std::string_view path);

    GameMode mode_;
    int map_;
    ShopPilot shop_;
    int wait_ = 12;  // frames until the next touch; the menu starts first
};

}  // namespace sp::app
