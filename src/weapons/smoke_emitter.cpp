/*
 * Tallies requested puffs and stamps the game time, ignoring counts below one.
 */
#include "weapons/smoke_emitter.h"

#include "engine/core/engine.h"

namespace sp {

void SmokeEmitter::emit(int count) {
    if (count <= 0) return;
    emitted_ += count;
    last_emit_time_ = time().time();
}

}  // namespace sp
