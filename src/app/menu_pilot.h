#pragma once
// Finds its way through the "MainMenu" scene as a player would, by touching widgets on the
// screen: takes the daily reward when it is offered, then play, the mode, the map, the newest
// open level, the shop's first-visit equip tour and its play button. Asked to, it looks into the
// gun store from the main menu first, or plays from the map panel's quick gun screen. Taps are a
// few frames apart, like a person's.
#include <string_view>

#include "app/shop_pilot.h"
#include "store/game_mode.h"

namespace sp {
class GameObject;
}

namespace sp::app {

// The way from the main menu to the match.
enum class MenuRoute {
    play,         // play, mode, map, level, shop, play
    store_first,  // the gun store button and back, then as play
    quick_guns,   // play, mode, map, then the quick gun screen's play
};

class MenuPilot {
  public:
    explicit MenuPilot(GameMode mode = GameMode::Campaign, int map = 1,
                       MenuRoute route = MenuRoute::play)
        : mode_(mode), map_(map), route_(route) {}

    // Decides this frame's touch; call before each frame while the menu is the active scene.
    void think();
    // Touches the middle of a widget through the UI's own picking; false when nothing reacted
    // (hidden, covered or not interactable).
    static bool tap(const GameObject* widget);

  private:
    bool answer_dialogs();
    bool choose();
    bool shop_step();
    bool map_step();
    bool tap_at(std::string_view path);

    GameMode mode_;
    int map_;
    MenuRoute route_;
    bool store_visited_ = false;
    ShopPilot shop_;
    int wait_ = 12;  // frames until the next touch; the menu starts first
};

}  // namespace sp::app
