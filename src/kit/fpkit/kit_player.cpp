/*
 * Stamps a forced move with game time for readers to compare.
 */
#include "kit/fpkit/kit_player.h"

#include "engine/core/engine.h"

namespace sp::fpkit {

void KitPlayer::moved_by_force() {
    moved_time = time().time();
}

}  // namespace sp::fpkit
