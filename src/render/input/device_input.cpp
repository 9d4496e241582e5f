// Device events: what each key, button, finger and pad event means as it arrives.
#include "render/input/device_input.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/util/log.h"

namespace sp::render {

namespace {
// The mouse's id among the fingers when its left button acts as one.
constexpr int64_t kMouseFinger = -1;
// The test is strictly greater: an axis value of 16384 gives 16384 / 32767 = 0.50002 and switches
// the scheme, while 16383 gives 0.49998 and does not.
constexpr float kPadTakesOver = 0.5f;  // stick tilt that makes the pad the scheme
}  // namespace

// A failure here is not fatal. ok_ stays false, so the owner opens no pads and the destructor
// gives back nothing. SDL counts subsystem users, so the matching quit drops only this hold.
DeviceInput::Subsystems::Subsystems() {
    ok_ = SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0;
    if (!ok_) log("Input: no game controller support (", SDL_GetError(), ")");
}

DeviceInput::Subsystems::~Subsystems() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

DeviceInput::DeviceInput(Engine& engine) : engine_(engine) {
    // subsystems_ is a member and so already set up here. Opening pads needs the controller
    // subsystem, so it is skipped when that failed.
    if (subsystems_.ok()) pads_.open_present();
    reload_bindings();
}

// Relative mouse mode belongs to SDL, not to this object, so a captured pointer would stay
// captured after the object is gone.
DeviceInput::~DeviceInput() {
    if (captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
}

void DeviceInput::reload_bindings() {
    bindings_.load(engine_.prefs());
}

// A check given to set_match_check() replaces the test below entirely; the two are not combined.
bool DeviceInput::in_match() const {
    if (match_check_) return match_check_();
    return engine_.time().time_scale() > 0.0f && engine_.scene().name() != "MainMenu";
}

glm::vec2 DeviceInput::screen() const {
    const Application& app = engine_.application();
    return {static_cast<float>(app.screen_width()), static_cast<float>(app.screen_height())};
}

// In a window 720 high, SDL's y of 700 becomes 20 and its top row 0 becomes 720.
glm::vec2 DeviceInput::window_point(int x, int y) const {
    return {static_cast<float>(x), screen().y - static_cast<float>(y)};
}

void DeviceInput::handle(const SDL_Event& e) {
    bool pulled = false;
    switch (e.type) {
        case SDL_KEYDOWN:
            return on_key(e.key, true);
        case SDL_KEYUP:
            return on_key(e.key, false);
        case SDL_MOUSEBUTTONDOWN:
            return on_mouse_button(e.button, true);
        case SDL_MOUSEBUTTONUP:
            return on_mouse_button(e.button, false);
        case SDL_MOUSEMOTION:
            return on_mouse_motion(e.motion);
        case SDL_MOUSEWHEEL:
            // Notches add up until poll() reads and clears them, so several wheel events in one
            // frame all count.
            if (e.wheel.which != SDL_TOUCH_MOUSEID) wheel_ += static_cast<float>(e.wheel.y);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return on_finger(e.tfinger);
        case SDL_WINDOWEVENT:
            return on_window(e.window);
        default:
            if (pads_.handle(e, pulled)) on_pad(e, pulled);
    }
}

void DeviceInput::on_key(const SDL_KeyboardEvent& k, bool down) {
    const SDL_Scancode sc = k.keysym.scancode;
    // The scancode indexes keys_, which has SDL_NUM_SCANCODES entries, so anything outside is
    // dropped first.
    if (sc <= SDL_SCANCODE_UNKNOWN || sc >= SDL_NUM_SCANCODES) return;
    // Recorded on menus too: a key let go there does not stay held into the match, and one still
    // down when the match starts counts from then on.
    keys_[static_cast<size_t>(sc)] = down;
    if (!down) return;
    drop_mouse_finger();  // the mouse stops being a finger; real fingers stay down
    scheme_ = Scheme::KeyboardMouse;
    // Key repeats pass through on menus, so holding Tab keeps moving the focus. In a match the
    // repeat check below lets one press run its command once.
    if (!in_match()) {
        run(menu_command_for(sc, (k.keysym.mod & KMOD_SHIFT) != 0), 0, 0);
        return;
    }
    if (k.repeat) return;
    const Action a = bindings_.action_for(sc);
    // Count means that no action has this key; it is not a row of the table.
    if (a == Action::Count) return;
    const ActionDef& def = action_table()[static_cast<size_t>(a)];
    // The bits wait here for the next poll(), so a key pressed and released between two polls
    // still shows.
    pressed_ |= def.buttons;
    run(def.command, def.slot, 0);
}

void DeviceInput::on_mouse_button(const SDL_MouseButtonEvent& b, bool down) {
    if (b.which == SDL_TOUCH_MOUSEID) return;  // the finger events say it already
    const glm::vec2 p = window_point(b.x, b.y);
    pointer_ = p;
    const int index = b.button == SDL_BUTTON_LEFT     ? 0
                      : b.button == SDL_BUTTON_RIGHT  ? 1
                      : b.button == SDL_BUTTON_MIDDLE ? 2
                                                      : -1;
    // Stored before the capture test, since poll() reads it for the held buttons. Side buttons
    // have index -1 and no entry.
    if (index >= 0) mouse_[static_cast<size_t>(index)] = down;
    if (captured_) {
        if (down) pressed_ |= mouse_button_bits(b.button);
        return;
    }
    if (b.button != SDL_BUTTON_LEFT) return;
    const Scene& scene = engine_.scene();
    if (down) {
        // In a match the left button is the keyboard player's trigger as soon as the pointer
        // is captured; until then it is one finger, on the controls as on the menus.
        mouse_finger_ = true;
        // The last argument is true only in a match under the touch scheme, whereas a real finger
        // passes in_match() alone.
        touch_.down(scene, kMouseFinger, p, screen(), in_match() && scheme_ == Scheme::Touch);
    } else if (mouse_finger_) {
        // A key press or a real finger may have dropped the mouse finger since the button went
        // down; its release is then ignored.
        mouse_finger_ = false;
        touch_.up(scene, kMouseFinger, p);
    }
}

void DeviceInput::on_mouse_motion(const SDL_MouseMotionEvent& m) {
    if (m.which == SDL_TOUCH_MOUSEID) return;
    if (captured_) {
        // Movement adds up until the next poll(). The y is negated because SDL's grows downwards.
        // pointer_ keeps its last place while captured.
        mouse_look_ += glm::vec2(static_cast<float>(m.xrel), -static_cast<float>(m.yrel));
        return;
    }
    pointer_ = window_point(m.x, m.y);
    if (mouse_finger_) touch_.move(engine_.scene(), kMouseFinger, pointer_);
}

void DeviceInput::on_finger(const SDL_TouchFingerEvent& f) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // made up from the mouse
    drop_mouse_finger();
    scheme_ = Scheme::Touch;
    const glm::vec2 s = screen();
    // SDL gives finger positions as 0..1 fractions from the top left. On a 1280 by 720 screen,
    // (0.25, 0.75) becomes (320, 180) from the bottom left.
    const glm::vec2 p(f.x * s.x, (1.0f - f.y) * s.y);
    const Scene& scene = engine_.scene();
    if (f.type == SDL_FINGERDOWN)
        touch_.down(scene, f.fingerId, p, s, in_match());
    else if (f.type == SDL_FINGERMOTION)
        touch_.move(scene, f.fingerId, p);
    else
        touch_.up(scene, f.fingerId, p);
}

void DeviceInput::on_pad(const SDL_Event& e, bool pulled) {
    if (pulled) {
        pads_.release_all();  // the other pads let go too: nothing stays held
        if (in_match()) pause_match();
        return;
    }
    const bool button = e.type == SDL_CONTROLLERBUTTONDOWN;
    // Triggers are axes as well, so pulling one past half also makes the pad the scheme.
    const bool tilt =
        e.type == SDL_CONTROLLERAXISMOTION && std::abs(e.caxis.value / 32767.0f) > kPadTakesOver;
    if (button || tilt) scheme_ = Scheme::Gamepad;
    if (!button) return;
    for (const PadDef& def : pad_table()) {
        if (def.button != e.cbutton.button) continue;
        // On a menu only the command runs; the match bits are not latched, so accepting with A
        // does not also jump.
        if (!in_match()) return run(def.menu_command, 0, 0);
        pressed_ |= def.match_buttons;
        return run(def.match_command, 0, def.slot_step);
    }
}

void DeviceInput::on_window(const SDL_WindowEvent& w) {
    if (w.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focused_ = false;
        // Read before the release, so the answer describes the moment the focus went. Pause is
        // pressed last, once nothing is held.
        const bool playing = in_match();
        release_all();
        if (playing) pause_match();
    } else if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focused_ = true;
    }
}

void DeviceInput::run(Command c, int slot, int step) {
    const Scene& scene = engine_.scene();
    switch (c) {
        case Command::GunSlot: {
            const int count = gun_slot_count(scene);
            // Also keeps the remainder below from dividing by zero.
            if (count == 0) return;
            // A step moves from the last picked slot and wraps; step 0 keeps the slot passed in.
            // C++ remainders keep their sign, hence the added count: from slot 0 with step -1 and
            // 4 slots, -1 + 4 gives slot 3.
            if (step != 0) slot = ((gun_slot_ + step) % count + count) % count;
            // Remembered only when the click worked. Number keys come through here too, so the
            // bumpers carry on from the gun they chose.
            if (click_gun_slot(scene, slot)) gun_slot_ = slot;
            return;
        }
        case Command::Pause:
            return pause_match();
        case Command::Medkit:
            click_named(scene, "MedkitButton");
            return;
        case Command::FocusNext:
            return focus_.step(scene, +1);
        case Command::FocusPrevious:
            return focus_.step(scene, -1);
        case Command::Accept:
            focus_.accept();
            return;
        case Command::Back:
            press_back(scene);
            return;
        case Command::None:
            return;
    }
}

// Ends the finger with cancel, which takes no position, instead of up. Does nothing when the mouse
// is not acting as a finger.
void DeviceInput::drop_mouse_finger() {
    if (mouse_finger_) touch_.cancel(kMouseFinger);
    mouse_finger_ = false;
}

void DeviceInput::pause_match() {
    click_named(engine_.scene(), "PauseButton");
}

// Clears held state and whatever was waiting for the next poll. The scheme, the focus flag and the
// last gun slot are kept.
void DeviceInput::release_all() {
    keys_.fill(false);
    mouse_.fill(false);
    mouse_finger_ = false;
    touch_.release_all();
    pads_.release_all();
    pressed_ = 0;
    mouse_look_ = glm::vec2(0.0f);
    wheel_ = 0.0f;
    // Without this an axis would keep the value its device last voted.
    for (auto& axis : votes_)
        axis.fill(Vote{});
    if (captured_) SDL_SetRelativeMouseMode(SDL_FALSE);  // the next poll takes it again if due
    captured_ = false;
}

}  // namespace sp::render
