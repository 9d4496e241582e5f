#pragma once
// A run's input frame by frame, as the changes from the frame before: what a recording writes
// and a replay reads back. A frame that changes nothing costs one byte; names are spelled out
// once. Each frame also carries the UI clicks delivered from outside the frame before it.
//
// RecordingInput wraps the run's real backend and writes what it reports; ReplayInput reports
// what a stream says.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/touch_input.h"

namespace sp {

class InputStreamWriter {
  public:
    // Clicks before the next frame, by the clicked object's path ("Canvas/Panel/OkButton").
    void click(std::string_view path);
    void frame(const InputFrame& f);
    const std::vector<std::uint8_t>& bytes() const { return out_; }
    int frames() const { return frames_; }

  private:
    void name(std::string_view n);
    void op(std::uint8_t code, std::string_view n);
    void varint(std::uint64_t v);
    void f32(float v);
    template <class T>
    void diff(std::uint8_t code, const InputTable<T>& now, InputTable<T>& last);

    std::vector<std::uint8_t> out_;
    std::vector<std::string> names_;
    std::vector<std::string> clicks_;
    InputFrame last_;
    int frames_ = 0;
};

class InputStreamReader {
  public:
    explicit InputStreamReader(std::span<const std::uint8_t> bytes) : in_(bytes) {}
    // Applies the next frame's changes to state and lists its clicks; false at the end of the
    // stream or on bad bytes (then failed() is true).
    bool next(InputFrame& state, std::vector<std::string>& clicks);
    bool failed() const { return failed_; }
    bool at_end() const { return at_ >= in_.size(); }

  private:
    bool byte(std::uint8_t& b);
    bool varint(std::uint64_t& v);
    bool f32(float& v);
    bool name(std::string& out);

    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
    std::vector<std::string> names_;
    bool failed_ = false;
};

class RecordingInput : public InputBackend {
  public:
    RecordingInput(std::unique_ptr<InputBackend> inner, InputStreamWriter& out)
        : inner_(std::move(inner)), out_(out) {}
    void poll(InputFrame& frame, float unscaled_dt) override;

  private:
    std::unique_ptr<InputBackend> inner_;
    InputStreamWriter& out_;
};

class ReplayInput : public InputBackend {
  public:
    // Set before each frame by whoever reads the stream.
    InputFrame state;
    void poll(InputFrame& frame, float unscaled_dt) override;
};

}  // namespace sp
