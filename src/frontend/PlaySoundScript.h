#pragma once
// An animation-state behaviour: entering the state plays `soundClip` on the animated object's
// sound source (the menu soldier's reload clicks).
#include <optional>

#include "engine/anim/state_behaviour.h"
#include "engine/audio/audio_clip.h"

namespace sp {

class PlaySoundScript : public StateBehaviour {
  public:
    std::optional<AudioClip> soundClip;

    void on_state_enter(Animator& animator) override;
};

}  // namespace sp
