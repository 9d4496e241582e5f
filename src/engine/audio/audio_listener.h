#pragma once
// The engine-wide ear: master volume, global pause, and the backend that makes sound.
// Get it with engine().service<AudioListener>().
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"

namespace sp {

class AudioListener : public EngineService {
  public:
    explicit AudioListener(Engine& engine);

    // 0..1. At 0 sources keep playing, silently.
    float volume() const { return volume_; }
    void set_volume(float volume);
    // While paused, sources stop advancing unless they ignore the listener's pause.
    bool paused() const { return paused_; }
    void set_paused(bool paused) { paused_ = paused; }

    AudioBackend& backend() { return *backend_; }
    // A null backend puts the silent one back.
    void set_backend(std::unique_ptr<AudioBackend> backend);

    // Where the ear is: the main camera's pose, taken once a frame by the audio system; spatial
    // sources fade and pan from it.
    glm::vec3 ear_position() const { return ear_position_; }
    glm::quat ear_rotation() const { return ear_rotation_; }
    void set_ear(glm::vec3 position, glm::quat rotation);

    // Every voice sounding in the active scene, with effective volume and position.
    std::vector<AudioVoice> voices() const;

    uint64_t next_voice_id() { return ++last_voice_id_; }

  private:
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    float volume_ = 1.0f;
    bool paused_ = false;
    uint64_t last_voice_id_ = 0;
    glm::vec3 ear_position_{0.0f};
    glm::quat ear_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace sp
