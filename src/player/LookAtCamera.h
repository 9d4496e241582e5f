#pragma once
// Keeps a label facing the main camera. Mirrored on start (local scale (-1, 1, 1)) so that
// text facing the camera reads the right way round.
#include "engine/core/component.h"

namespace sp {

class LookAtCamera : public Component {
  protected:
    void start() override;
    void update() override;
};

}  // namespace sp
