#pragma once
// The first-person kit's player state that the view reads: when the body was last moved by
// force (a teleport, a knock-back: the view snaps instead of smoothing right after it) and
// whether look input is held off while aiming in a dead zone.
#include "engine/core/component.h"

namespace sp::fpkit {

class KitPlayer : public Component {
  public:
    // Game time of the last forced move; far in the past until the first one.
    float moved_time = -1000.0f;
    bool dz_aiming = false;

    // Records a forced move at the current game time.
    void moved_by_force();
};

}  // namespace sp::fpkit
