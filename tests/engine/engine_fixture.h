#pragma once
// A headless engine per test: memory-only store, quiet log, fixed 1/60 s frames.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

namespace sp::test {

class EngineTest : public ::testing::Test {
  protected:
    // Torn down in TearDown, before the derived fixture's members that components may touch.
    std::unique_ptr<Engine> engine_owner =
        std::make_unique<Engine>(EngineConfig{.echo_log = false});
    Engine& engine = *engine_owner;

    void TearDown() override { engine_owner.reset(); }

    Scene& scene() { return engine.scene(); }
    void frames(int n) { engine.run_frames(n); }
    bool logged(std::string_view fragment) { return engine.log().contains(fragment); }
};

// Records the clip name of every playback that starts, main clips and one-shots alike.
class PlayedClips : public AudioBackend {
  public:
    explicit PlayedClips(std::vector<std::string>* played) : played_(played) {}
    void on_play(const AudioVoice& voice) override {
        if (voice.clip) played_->push_back(voice.clip->name());
    }

  private:
    std::vector<std::string>* played_;
};

// Records every hook it receives into a shared journal as "name:hook".
class Probe : public Component {
  public:
    explicit Probe(std::vector<std::string>* journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

    int updates = 0;

  protected:
    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        ++updates;
        if (updates == 1) note("update");
    }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }

  private:
    void note(const char* hook) { journal_->push_back(label_ + ":" + hook); }
    std::vector<std::string>* journal_;
    std::string label_;
};

}  // namespace sp::test
