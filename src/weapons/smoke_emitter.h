#pragma once
// A muzzle-smoke emitter: counts the puffs asked for, for the renderer to draw as a short
// burst (there is no particle system; a puff is a count and a time).
#include "engine/core/component.h"

namespace sp {

class SmokeEmitter : public Component {
  public:
    float puff_seconds = 0.3f;  // how long the renderer shows a puff

    void emit(int count);
    int emitted() const { return emitted_; }
    // Game time of the last puff; negative before the first.
    float last_emit_time() const { return last_emit_time_; }

  private:
    int emitted_ = 0;
    float last_emit_time_ = -1.0f;
};

}  // namespace sp
