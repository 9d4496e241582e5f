#pragma once
// Every device binding in one table: what each key, mouse button, pad button and on-screen
// widget means in the touch-input layer's names. A player's own keys override the table under
// the saved keys "bind.<action>" (a comma-separated list of SDL key names, "W,Up"), never under
// the game's own keys.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string_view>

namespace sp {
class PrefsStore;
}  // namespace sp

namespace sp::render {

// The touch-input buttons the devices can hold.
enum InputButtonBit : uint32_t {
    kFire1 = 1u << 0,
    kFire = 1u << 1,
    kAim = 1u << 2,
    kAim1 = 1u << 3,
    kReload = 1u << 4,
    kThrowGrenade = 1u << 5,
    kMelee = 1u << 6,
    kJump = 1u << 7,
    kCrouch = 1u << 8,
    kCrouchAim = 1u << 9,
    kFire2 = 1u << 10,
    kInventory = 1u << 11,
};
inline constexpr int kInputButtonCount = 12;
// The layer's name of button bit i.
std::string_view input_button_name(int bit);

// The touch-input axes the devices drive. Look and zoom are per-frame deltas.
enum class InputAxis : uint8_t {
    Horizontal,
    Vertical,
    JoystickMoveY,
    MouseX,
    MouseY,
    Zoom,
    Fire1,
    Aim,
    Count
};
inline constexpr int kInputAxisCount = static_cast<int>(InputAxis::Count);
std::string_view input_axis_name(InputAxis axis);

// What a key press does besides holding buttons.
enum class Command : uint8_t {
    None,
    GunSlot,
    Pause,
    Medkit,
    FocusNext,
    FocusPrevious,
    Accept,
    Back
};

enum class Action : uint8_t {
    MoveForward,
    MoveBack,
    MoveLeft,
    MoveRight,
    Sprint,
    Jump,
    Crouch,
    CrouchAim,
    Reload,
    Grenade,
    Melee,
    Inventory,
    Gun1,
    Gun2,
    Gun3,
    Gun4,
    Pause,
    Medkit,
    Count
};
inline constexpr int kActionCount = static_cast<int>(Action::Count);

struct ActionDef {
    Action action;
    const char* bind_name;  // saved as "bind." + this
    std::array<SDL_Scancode, 2> keys;
    uint32_t buttons;  // InputButtonBit mask held while the key is down
    Command command;
    int slot;  // gun slot for Command::GunSlot, 0-based
};
const std::array<ActionDef, kActionCount>& action_table();

// Mouse buttons (SDL numbering) and what they hold in a match.
uint32_t mouse_button_bits(uint8_t sdl_button);

// The on-screen widgets (by object name) that hold buttons while a finger rests on them;
// every other widget is tapped when the finger lifts over it.
uint32_t widget_button_bits(std::string_view object_name);
// Widgets that a "back" press answers, in order of preference.
const std::array<std::string_view, 6>& back_widget_names();

// Pad buttons and what they hold in a match or do in menus.
struct PadDef {
    SDL_GameControllerButton button;
    uint32_t match_buttons;
    Command match_command;
    Command menu_command;
    int slot_step;  // bumpers: -1 previous gun, +1 next gun
};
const std::array<PadDef, 14>& pad_table();

// Keys that work the menus: Tab and the arrows move the focus, Enter takes it, Escape goes
// back. In a match Escape pauses, as its action says.
Command menu_command_for(SDL_Scancode key, bool shift);

// The keys that act as each action: the saved "bind.*" lists where they parse, else the
// table's defaults.
class Bindings {
  public:
    Bindings();
    // Reads the "bind.*" keys; a name SDL does not know logs and keeps the default.
    void load(const PrefsStore& prefs);
    // The action bound to a key; Action::Count when none.
    Action action_for(SDL_Scancode key) const;
    const std::array<SDL_Scancode, 2>& keys_of(Action a) const {
        return keys_[static_cast<size_t>(a)];
    }

    // Look scale per pixel of mouse motion and per reference pixel of a swipe ("bind.mouse_look",
    // "bind.touch_look"); stick look in units per second ("bind.pad_look").
    float mouse_look = 0.1f;
    float touch_look = 0.1f;
    float pad_look = 90.0f;

  private:
    std::array<std::array<SDL_Scancode, 2>, kActionCount> keys_{};
};

}  // namespace sp::render
