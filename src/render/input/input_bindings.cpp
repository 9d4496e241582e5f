/*
 * Holds the tables that turn keys, mouse buttons, pad buttons and on-screen widgets into button
 * bits and commands, with the lookups over them. The tables are constant; Bindings holds what
 * preferences can change, which is two keys per action and the look scales. A key press goes
 * through action_for() to an action, whose number then picks the table row with its bits, command
 * and slot. Rows and names are found by position, so their order has to follow the enums and bit
 * numbers they stand for.
 */
#include "render/input/input_bindings.h"

#include <string>

#include "engine/prefs/prefs_store.h"
#include "engine/util/log.h"

namespace sp::render {

namespace {

// The device layer tests bit b and reports name b, so a new button needs its name at the position
// of its bit.
constexpr std::array<std::string_view, kInputButtonCount> kButtonNames{
    "Fire1", "Fire", "Aim",    "Aim1",      "Reload", "ThrowGrenade",
    "Melee", "Jump", "Crouch", "CrouchAim", "Fire2",  "Inventory"};

// "Fire1" and "Aim" are button names as well. The frame keeps buttons and axes apart, so they do
// not clash.
constexpr std::array<std::string_view, kInputAxisCount> kAxisNames{
    "Horizontal", "Vertical", "Joystick Move Y", "Mouse X", "Mouse Y", "Zoom", "Fire1", "Aim"};

// Marks an unused second key. Code that walks the keys has to skip it, as it is not a real key.
constexpr SDL_Scancode kNone = SDL_SCANCODE_UNKNOWN;

// Movement keys carry no buttons: the device layer turns them into the move axes.
const std::array<ActionDef, kActionCount> kActions{{
    {Action::MoveForward, "move_forward", {SDL_SCANCODE_W, SDL_SCANCODE_UP}, 0, Command::None, 0},
    {Action::MoveBack, "move_back", {SDL_SCANCODE_S, SDL_SCANCODE_DOWN}, 0, Command::None, 0},
    {Action::MoveLeft, "move_left", {SDL_SCANCODE_A, SDL_SCANCODE_LEFT}, 0, Command::None, 0},
    {Action::MoveRight, "move_right", {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT}, 0, Command::None, 0},
    {Action::Sprint,
     "sprint",
     {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT},
     kFire2,
     Command::None,
     0},
    {Action::Jump, "jump", {SDL_SCANCODE_SPACE, kNone}, kJump, Command::None, 0},
    {Action::Crouch, "crouch", {SDL_SCANCODE_C, SDL_SCANCODE_LCTRL}, kCrouch, Command::None, 0},
    {Action::CrouchAim, "crouch_aim", {SDL_SCANCODE_X, kNone}, kCrouchAim, Command::None, 0},
    {Action::Reload, "reload", {SDL_SCANCODE_R, kNone}, kReload, Command::None, 0},
    {Action::Grenade, "grenade", {SDL_SCANCODE_G, kNone}, kThrowGrenade, Command::None, 0},
    {Action::Melee, "melee", {SDL_SCANCODE_V, SDL_SCANCODE_F}, kMelee, Command::None, 0},
    {Action::Inventory, "inventory", {SDL_SCANCODE_TAB, kNone}, kInventory, Command::None, 0},
    {Action::Gun1, "gun1", {SDL_SCANCODE_1, kNone}, 0, Command::GunSlot, 0},
    {Action::Gun2, "gun2", {SDL_SCANCODE_2, kNone}, 0, Command::GunSlot, 1},
    {Action::Gun3, "gun3", {SDL_SCANCODE_3, kNone}, 0, Command::GunSlot, 2},
    {Action::Gun4, "gun4", {SDL_SCANCODE_4, kNone}, 0, Command::GunSlot, 3},
    {Action::Pause, "pause", {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P}, 0, Command::Pause, 0},
    {Action::Medkit, "medkit", {SDL_SCANCODE_H, kNone}, 0, Command::Medkit, 0},
}};

// Ties an on-screen control, by its exact object name, to the bits it holds down.
struct WidgetDef {
    std::string_view name;
    uint32_t buttons;
};
// Crouch and stand share one bit, so either widget sends the same button. Aim and zoom-fire each
// send one of the two bits that the right mouse button sends together.
constexpr std::array<WidgetDef, 12> kWidgets{{
    {"FireButton", kFire1 | kFire},
    {"AimButton", kAim},
    {"ZoomFireButton", kAim1},
    {"ReloadButton", kReload},
    {"JumpButton", kJump},
    {"CrouchButton", kCrouch},
    {"StandButton", kCrouch},
    {"GrenadeButton", kThrowGrenade},
    {"SprintButton", kFire2},
    {"MeleeButton", kMelee},
    {"CrouchAimButton", kCrouchAim},
    {"InventoryButton", kInventory},
}};

constexpr std::array<std::string_view, 6> kBackWidgets{
    "ResumeButton", "ResumeButtonTDM", "BackButton", "QuickBackButton", "CloseButton", "Close"};

// The columns are the pad button, its match bits, its match command, its menu command and the gun
// slot step. The left shoulder, for example, steps one gun back in a match and moves the focus
// back on a menu. Triggers are missing because SDL reports them as axes.
const std::array<PadDef, 14> kPad{{
    {SDL_CONTROLLER_BUTTON_A, kJump, Command::None, Command::Accept, 0},
    {SDL_CONTROLLER_BUTTON_B, kCrouch, Command::None, Command::Back, 0},
    {SDL_CONTROLLER_BUTTON_X, kReload, Command::None, Command::None, 0},
    {SDL_CONTROLLER_BUTTON_Y, kThrowGrenade, Command::None, Command::None, 0},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0, Command::GunSlot, Command::FocusPrevious, -1},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0, Command::GunSlot, Command::FocusNext, +1},
    {SDL_CONTROLLER_BUTTON_START, 0, Command::Pause, Command::Back, 0},
    {SDL_CONTROLLER_BUTTON_BACK, kInventory, Command::None, Command::None, 0},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, kFire2, Command::None, Command::None, 0},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, kMelee, Command::None, Command::None, 0},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kCrouchAim, Command::None, Command::FocusPrevious, 0},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, Command::Medkit, Command::FocusNext, 0},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, Command::GunSlot, Command::FocusPrevious, -1},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, Command::GunSlot, Command::FocusNext, +1},
}};

// "W,Up" -> scancodes; false when any name is unknown or the list is empty.
bool parse_keys(std::string_view list, std::array<SDL_Scancode, 2>& out) {
    std::array<SDL_Scancode, 2> keys{kNone, kNone};
    size_t n = 0;
    // For "W, Up" the first pass takes "W" and leaves " Up", whose space is trimmed in the second.
    // A trailing comma, as in "W,", is accepted because nothing is left to read, but "W,,Up" fails
    // on its empty middle name.
    while (!list.empty()) {
        const size_t comma = list.find(',');
        std::string name(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        while (!name.empty() && name.front() == ' ')
            name.erase(name.begin());
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        // SDL ignores case when it looks up key names, so "up" works like "Up".
        const SDL_Scancode key = SDL_GetScancodeFromName(name.c_str());
        // A third key rejects the whole list instead of being dropped.
        if (key == kNone || n == keys.size()) return false;
        keys[n++] = key;
    }
    if (n == 0) return false;
    // Written only on success, so after a failure the caller still has the keys it put there.
    out = keys;
    return true;
}

float positive_or(const PrefsStore& prefs, const std::string& key, float fallback) {
    const float v = prefs.get_float(key, fallback);
    // NaN fails both comparisons, so it is refused along with zero, negative values and anything
    // from 10000 up.
    if (v > 0.0f && v < 1e4f) return v;
    log("Input: '", key, "' = ", v, " is not a usable scale, using ", fallback);
    return fallback;
}

}  // namespace

// A bit outside the table gives an empty name instead of reading past the end.
std::string_view input_button_name(int bit) {
    return bit >= 0 && bit < kInputButtonCount ? kButtonNames[static_cast<size_t>(bit)] : "";
}

std::string_view input_axis_name(InputAxis axis) {
    const auto i = static_cast<size_t>(axis);
    return i < kAxisNames.size() ? kAxisNames[i] : "";
}

// Callers index this by the Action value, so each row must sit at the position of its own action.
const std::array<ActionDef, kActionCount>& action_table() {
    return kActions;
}

// The left and right buttons give the same bits as the right and left pad triggers, so changes
// here usually belong in pad_bits() too.
uint32_t mouse_button_bits(uint8_t sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT:
            return kFire1 | kFire;
        case SDL_BUTTON_RIGHT:
            return kAim | kAim1;
        case SDL_BUTTON_MIDDLE:
            return kMelee;
        default:
            return 0;
    }
}

// The name must match exactly. 0 means that the object is not one of the game controls.
uint32_t widget_button_bits(std::string_view object_name) {
    for (const WidgetDef& w : kWidgets)
        if (w.name == object_name) return w.buttons;
    return 0;
}

const std::array<std::string_view, 6>& back_widget_names() {
    return kBackWidgets;
}

const std::array<PadDef, 14>& pad_table() {
    return kPad;
}

// These keys are fixed and do not come from Bindings, so menus stay usable whatever the player has
// bound. Shift matters only for Tab.
Command menu_command_for(SDL_Scancode key, bool shift) {
    switch (key) {
        case SDL_SCANCODE_TAB:
            return shift ? Command::FocusPrevious : Command::FocusNext;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_RIGHT:
            return Command::FocusNext;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_LEFT:
            return Command::FocusPrevious;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE:
            return Command::Accept;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_BACKSPACE:
            return Command::Back;
        default:
            return Command::None;
    }
}

// Fills in the default keys, so the bindings work before load() is called.
Bindings::Bindings() {
    for (const ActionDef& a : kActions)
        keys_[static_cast<size_t>(a.action)] = a.keys;
}

void Bindings::load(const PrefsStore& prefs) {
    for (const ActionDef& a : kActions) {
        const std::string key = std::string("bind.") + a.bind_name;
        auto& keys = keys_[static_cast<size_t>(a.action)];
        // The default goes in first. A preference that is absent, empty or unreadable therefore
        // gives the default again on a reload, not the keys loaded earlier.
        keys = a.keys;
        const std::string saved = prefs.get_string(key, "");
        if (!saved.empty() && !parse_keys(saved, keys))
            log("Input: '", key, "' = \"", saved, "\" names an unknown key; keeping the default");
    }
    // The mouse and touch scales apply per unit moved: a mouse movement of 50 at 0.1 gives 5. The
    // pad's applies per second at full tilt, hence its much larger default.
    mouse_look = positive_or(prefs, "bind.mouse_look", 0.1f);
    touch_look = positive_or(prefs, "bind.touch_look", 0.1f);
    pad_look = positive_or(prefs, "bind.pad_look", 90.0f);
}

// When two actions share a key, the one that comes first in Action order wins.
Action Bindings::action_for(SDL_Scancode key) const {
    // Without this check an unknown key would match the empty second key of an action; with the
    // defaults that would be jump.
    if (key == kNone) return Action::Count;
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i][0] == key || keys_[i][1] == key) return static_cast<Action>(i);
    return Action::Count;
}

}  // namespace sp::render
