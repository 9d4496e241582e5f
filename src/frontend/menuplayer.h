#pragma once
// The menu soldier's sound hook: its reload animation calls AudioReloadplay.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sp {

class menuplayer : public Component {
  public:
    void AudioReloadplay();

  protected:
    void start() override;

  private:
    Ref<AudioSource> source_;
};

}  // namespace sp
