/*
 * Records input as a compact byte stream of changes and plays it back. The writer compares each
 * frame with the last one written and emits an op code with its data for each difference, then an
 * end mark; the reader applies those ops to a running state until it meets the mark. Both sides
 * build the same name table as they go, so a stream must be read from its start and in order. The
 * two backends at the end connect this to polling.
 */
#include "engine/input/input_stream.h"

#include <algorithm>
#include <cstring>

namespace sp {

namespace {
// These values are stored in the stream. diff writes code + 1 for a release, so each Up must
// directly follow its Down.
enum Op : std::uint8_t {
    kEndFrame = 0,
    kAxis = 1,
    kButtonDown = 2,
    kButtonUp = 3,
    kDrag = 4,
    kKeyDown = 5,
    kKeyUp = 6,
    kMouseButtons = 7,
    kPointer = 8,
    kTouchCount = 9,
    kClick = 10,
};
constexpr std::size_t kMaxName = 4096;

// Keeps small numbers of either sign short as a varint: 0, -1, 1, -2 become 0, 1, 2, 3. Widening
// to 64 bits first lets the lowest int be negated without overflow.
std::uint64_t zigzag(int v) {
    return v < 0 ? (static_cast<std::uint64_t>(-(static_cast<std::int64_t>(v) + 1)) << 1) | 1u
                 : static_cast<std::uint64_t>(v) << 1;
}
int unzigzag(std::uint64_t v) {
    return (v & 1u) ? static_cast<int>(-static_cast<std::int64_t>(v >> 1) - 1)
                    : static_cast<int>(v >> 1);
}
std::uint8_t mouse_bits(const InputFrame& f) {
    std::uint8_t bits = 0;
    for (int i = 0; i < kMouseButtonCount; ++i)
        if (f.mouse_buttons[i]) bits |= static_cast<std::uint8_t>(1u << i);
    return bits;
}
}  // namespace

// ---- writing ----

void InputStreamWriter::varint(std::uint64_t v) {
    // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02.
    while (v >= 0x80) {
        out_.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out_.push_back(static_cast<std::uint8_t>(v));
}

void InputStreamWriter::f32(float v) {
    std::uint8_t b[4];
    std::memcpy(b, &v, 4);
    out_.insert(out_.end(), b, b + 4);
}

// A name is spelled out once and later sent as its index. The first name, say Jump, writes 0, 4
// and its four letters, and the next time just 0. An index equal to the table's size tells the
// reader that text follows.
void InputStreamWriter::name(std::string_view n) {
    const auto it = std::find(names_.begin(), names_.end(), n);
    varint(static_cast<std::uint64_t>(it - names_.begin()));
    if (it != names_.end()) return;
    names_.emplace_back(n);
    varint(n.size());
    out_.insert(out_.end(), n.begin(), n.end());
}

void InputStreamWriter::op(std::uint8_t code, std::string_view n) {
    out_.push_back(code);
    name(n);
}

void InputStreamWriter::click(std::string_view path) {
    clicks_.emplace_back(path);
}

template <class T>
void InputStreamWriter::diff(std::uint8_t code, const InputTable<T>& now, InputTable<T>& last) {
    const auto put = [&](const std::string& n, const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            out_.push_back(v ? code : static_cast<std::uint8_t>(code + 1));
            name(n);
        } else if constexpr (std::is_same_v<T, float>) {
            op(code, n);
            f32(v);
        } else {
            op(code, n);
            f32(v.x);
            f32(v.y);
        }
        last[n] = v;
    };
    for (const auto& e : now)
        if (last.get(e.name) != e.value) put(e.name, e.value);
    // A name missing from the new table is written once as its zero value; last then holds that
    // zero, so the test skips it in later frames.
    for (const auto& e : last)
        if (!now.find(e.name) && e.value != T{}) put(e.name, T{});
}

// An idle frame without clicks costs the single end mark.
void InputStreamWriter::frame(const InputFrame& f) {
    for (const std::string& c : clicks_)
        op(kClick, c);
    clicks_.clear();
    diff(kAxis, f.axes, last_.axes);
    diff(kButtonDown, f.buttons, last_.buttons);
    diff(kDrag, f.control_drags, last_.control_drags);
    diff(kKeyDown, f.keys, last_.keys);
    if (mouse_bits(f) != mouse_bits(last_)) {
        out_.push_back(kMouseButtons);
        out_.push_back(mouse_bits(f));
        last_.mouse_buttons = f.mouse_buttons;
    }
    if (f.pointer != last_.pointer) {
        out_.push_back(kPointer);
        f32(f.pointer.x);
        f32(f.pointer.y);
        last_.pointer = f.pointer;
    }
    if (f.touch_count != last_.touch_count) {
        out_.push_back(kTouchCount);
        varint(zigzag(f.touch_count));
        last_.touch_count = f.touch_count;
    }
    out_.push_back(kEndFrame);
    ++frames_;
}

// ---- reading ----

bool InputStreamReader::byte(std::uint8_t& b) {
    if (at_ >= in_.size()) return false;
    b = in_[at_++];
    return true;
}

bool InputStreamReader::varint(std::uint64_t& v) {
    v = 0;
    // Ten bytes at most, enough for 64 bits; a longer run is refused.
    for (int shift = 0; shift < 64; shift += 7) {
        std::uint8_t b = 0;
        if (!byte(b)) return false;
        v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) return true;
    }
    return false;
}

bool InputStreamReader::f32(float& v) {
    if (in_.size() - at_ < 4 || at_ > in_.size()) return false;
    std::memcpy(&v, in_.data() + at_, 4);
    at_ += 4;
    return true;
}

bool InputStreamReader::name(std::string& out) {
    std::uint64_t id = 0;
    if (!varint(id) || id > names_.size()) return false;
    if (id < names_.size()) {
        out = names_[id];
        return true;
    }
    std::uint64_t len = 0;
    // The length comes from the stream, so it is held against the limit and the bytes left before
    // anything is copied.
    if (!varint(len) || len > kMaxName || len > in_.size() - at_) return false;
    out.assign(reinterpret_cast<const char*>(in_.data() + at_), len);
    at_ += len;
    // Has to grow in the same order as the writer's table, or later indices would pick the wrong
    // name.
    names_.push_back(out);
    return true;
}

// Applies one frame of changes, so the caller must pass the same state each time. False without
// failed_ means the data ended between frames. Data that stops inside a frame or holds an unknown
// code sets failed_, which blocks later calls and can leave state partly changed.
bool InputStreamReader::next(InputFrame& state, std::vector<std::string>& clicks) {
    clicks.clear();
    if (failed_ || at_end()) return false;
    std::string n;
    for (;;) {
        std::uint8_t code = 0;
        float x = 0.0f;
        float y = 0.0f;
        std::uint64_t v = 0;
        bool ok = byte(code);
        if (ok && code == kEndFrame) return true;
        if (!ok) {
        } else if (code == kClick) {
            ok = name(n);
            if (ok) clicks.push_back(n);
        } else if (code == kAxis) {
            ok = name(n) && f32(x);
            if (ok) state.axes[n] = x;
        } else if (code == kButtonDown || code == kButtonUp) {
            ok = name(n);
            if (ok) state.buttons[n] = code == kButtonDown;
        } else if (code == kDrag) {
            ok = name(n) && f32(x) && f32(y);
            if (ok) state.control_drags[n] = glm::vec2(x, y);
        } else if (code == kKeyDown || code == kKeyUp) {
            ok = name(n);
            if (ok) state.keys[n] = code == kKeyDown;
        } else if (code == kMouseButtons) {
            std::uint8_t bits = 0;
            ok = byte(bits);
            for (int i = 0; i < kMouseButtonCount; ++i)
                state.mouse_buttons[i] = (bits >> i) & 1u;
        } else if (code == kPointer) {
            ok = f32(x) && f32(y);
            if (ok) state.pointer = glm::vec2(x, y);
        } else if (code == kTouchCount) {
            ok = varint(v);
            if (ok) state.touch_count = unzigzag(v);
        } else {
            ok = false;
        }
        if (!ok) {
            failed_ = true;
            return false;
        }
    }
}

// ---- backends ----

void RecordingInput::poll(InputFrame& frame, float unscaled_dt) {
    // The inner source fills the frame first, so the stream records what the caller receives.
    if (inner_) inner_->poll(frame, unscaled_dt);
    out_.frame(frame);
}

void ReplayInput::poll(InputFrame& frame, float /*unscaled_dt*/) {
    // Takes nothing from the stream itself: state must be advanced beforehand. Entries are copied
    // one by one, so names in frame that state lacks keep their values.
    for (const auto& e : state.axes)
        frame.axes[e.name] = e.value;
    for (const auto& e : state.buttons)
        frame.buttons[e.name] = e.value;
    for (const auto& e : state.control_drags)
        frame.control_drags[e.name] = e.value;
    for (const auto& e : state.keys)
        frame.keys[e.name] = e.value;
    frame.mouse_buttons = state.mouse_buttons;
    frame.pointer = state.pointer;
    frame.touch_count = state.touch_count;
}

}  // namespace sp
