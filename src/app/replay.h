#pragma once
// Recorded runs: the seed, the command, the saved store it started from and its input frame by
// frame, so that a replay plays the same run again headless and ends with the same summary.
// A player's bug report becomes a test this way.
//
// File: "SPREPLAY", version, a hash of the content files, the seed, the command's arguments,
// the store's entries, the input stream (engine/input/input_stream.h), the summary line, and
// a checksum of everything before it (so a cut-off file is told from a whole one).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_stream.h"
#include "engine/prefs/prefs_db.h"

namespace sp {
class Engine;
}

namespace sp::app {

struct Options;

struct Replay {
    std::uint32_t seed = 1;
    std::vector<std::string> args;  // what decides the run: mode, map, level, scene, seconds
    std::uint64_t content = 0;      // content_hash() of the recording build
    std::vector<std::pair<std::string, PrefsDb::Value>> store;
    std::vector<std::uint8_t> input;
    std::string summary;  // the run's last line
};

inline constexpr std::uint32_t kReplayVersion = 1;

// The arguments of a run that a replay repeats (never --data-dir, --record or window options).
std::vector<std::string> replay_args(const Options& o);
// A hash of every file under the content folder (paths and bytes, in path order).
std::uint64_t content_hash();

bool save_replay(const std::filesystem::path& file, const Replay& replay, std::string& error);
// Empty with a message naming the fault: unreadable, not a replay, another version, truncated,
// recorded with other content.
std::optional<Replay> load_replay(const std::filesystem::path& file, std::string& error);

// Writes a run's input while it plays: wraps the input backend the run has (the autopilot's, or
// none) and hears the UI clicks made between frames.
class ReplayRecorder {
  public:
    explicit ReplayRecorder(Engine& engine) : engine_(engine) {}
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Once the run's own backend is in place.
    void attach();
    const std::vector<std::uint8_t>& bytes() const { return writer_.bytes(); }

  private:
    Engine& engine_;
    InputStreamWriter writer_;
    bool attached_ = false;
};

// Feeds a recording's input back: before each frame, its clicks and its input state.
class ReplayPlayer {
  public:
    ReplayPlayer(Engine& engine, std::span<const std::uint8_t> input);
    void before_step();
    bool failed() const { return reader_.failed(); }

  private:
    Engine& engine_;
    InputStreamReader reader_;
    ReplayInput* backend_;
    std::vector<std::string> clicks_;
};

}  // namespace sp::app
