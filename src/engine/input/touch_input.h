#pragma once
// The touch-input layer: on-screen sticks and buttons read by name ("Fire1", "Horizontal",
// "Mouse X"), plus keys, the pointer and touches. A backend fills one frame's raw state;
// TouchInput derives pressed / released edges and smoothed axes from it.
// Names match ignoring ASCII case; names never seen read as released / 0.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace sp {

class GameObject;

// A few named values in a flat vector: lookups compare in place and never allocate.
template <class T>
class InputTable {
  public:
    struct Entry {
        std::string name;
        T value{};
    };

    // Room for the names a game uses, so that the first use of one in a frame adds it in place.
    InputTable() { entries_.reserve(kRoom); }

    const T* find(std::string_view name) const {
        for (const Entry& e : entries_)
            if (same_name(e.name, name)) return &e.value;
        return nullptr;
    }
    T* find(std::string_view name) {
        return const_cast<T*>(static_cast<const InputTable&>(*this).find(name));
    }
    // The value for name, added with a default value the first time.
    T& operator[](std::string_view name) {
        if (T* v = find(name)) return *v;
        entries_.push_back({std::string(name), T{}});
        return entries_.back().value;
    }
    T get(std::string_view name, T fallback = T{}) const {
        const T* v = find(name);
        return v ? *v : fallback;
    }
    // Sets every value and keeps the names, so refilling a frame allocates nothing.
    void fill(const T& value) {
        for (Entry& e : entries_)
            e.value = value;
    }
    void clear() { entries_.clear(); }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    static bool same_name(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (lower(a[i]) != lower(b[i])) return false;
        return true;
    }

  private:
    static constexpr std::size_t kRoom = 24;
    static char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

    std::vector<Entry> entries_;
};

inline constexpr int kMouseButtonCount = 3;

// What a backend reports for one frame. TouchInput zeroes it before every poll.
struct InputFrame {
    InputTable<float> axes;               // raw axes; "Mouse X" / "Mouse Y" are look deltas
    InputTable<bool> buttons;             // on-screen buttons held
    InputTable<glm::vec2> control_drags;  // movement this frame of a finger on a control
    InputTable<bool> keys;                // keyboard keys held ("escape", "space", "w")
    std::array<bool, kMouseButtonCount> mouse_buttons{};
    glm::vec2 pointer{0.0f};  // pixels
    int touch_count = 0;

    void zero();
};

class InputBackend {
  public:
    virtual ~InputBackend() = default;
    // Fills this frame's state; unscaled_dt is the real time since the last poll.
    virtual void poll(InputFrame& frame, float unscaled_dt) = 0;
};

class TouchInput {
  public:
    // Smoothed axes move toward a held value at kAxisSensitivity units/s, fall back toward 0
    // at kAxisGravity units/s, and snap to 0 first when the direction reverses.
    static constexpr float kAxisSensitivity = 3.0f;
    static constexpr float kAxisGravity = 3.0f;

    void set_backend(std::unique_ptr<InputBackend> backend) { backend_ = std::move(backend); }
    InputBackend* backend() { return backend_.get(); }
    std::unique_ptr<InputBackend> take_backend() { return std::move(backend_); }

    // Called once per frame, first: polls the backend and derives this frame's edges.
    void begin_frame(float unscaled_dt);

    // Smoothed value; "Mouse X" and "Mouse Y" are deltas and are never smoothed.
    float get_axis(std::string_view name) const;
    float get_axis_raw(std::string_view name) const;

    bool get_button(std::string_view name) const;
    bool get_button_down(std::string_view name) const;  // pressed this frame
    bool get_button_up(std::string_view name) const;    // released this frame

    bool get_key(std::string_view key) const;
    bool get_key_down(std::string_view key) const;
    bool get_key_up(std::string_view key) const;

    // Buttons 0 (primary), 1 (secondary), 2 (middle); others read as released.
    bool get_mouse_button(int button) const;
    bool get_mouse_button_down(int button) const;
    bool get_mouse_button_up(int button) const;
    glm::vec2 mouse_position() const { return pointer_; }
    int touch_count() const { return touch_count_; }

    // A disabled control (button or axis) reads as released, without edges, and as 0. When it
    // is enabled again while still held, it reports a fresh press.
    void set_control_enabled(std::string_view control, bool on);
    bool control_enabled(std::string_view control) const;
    // A finger dragged on a sharing control also drives "Mouse X" / "Mouse Y".
    void set_touch_share(std::string_view control, bool share);
    bool touch_share(std::string_view control) const;

    // Forgets every held state, edge, axis and control flag; keeps the backend.
    void reset();

    // UI clicks delivered from outside a frame (the front end's taps, the autopilot) are
    // reported here, so that a recording can replay them.
    using ClickListener = std::function<void(const GameObject& clicked)>;
    void set_click_listener(ClickListener listener) { click_listener_ = std::move(listener); }
    void report_click(const GameObject& clicked) const {
        if (click_listener_) click_listener_(clicked);
    }

  private:
    struct Held {
        bool now = false;
        bool before = false;
    };
    struct Axis {
        float raw = 0.0f;
        float smoothed = 0.0f;
    };
    struct Control {
        bool enabled = true;
        bool share = false;
    };

    void update_held(InputTable<Held>& states, const InputTable<bool>& held, bool controls);
    void update_axes(float dt);
    glm::vec2 shared_drag() const;
    static float smooth(float current, float raw, float dt);

    std::unique_ptr<InputBackend> backend_;
    ClickListener click_listener_;
    InputFrame frame_;
    InputTable<Held> buttons_;
    InputTable<Held> keys_;
    InputTable<Axis> axes_;
    InputTable<Control> controls_;
    std::array<Held, kMouseButtonCount> mouse_{};
    glm::vec2 pointer_{0.0f};
    int touch_count_ = 0;
};

}  // namespace sp
