#pragma once
// Read-only label of the saved high score (nothing writes it, so it reads 0).
#include "engine/core/component.h"

namespace sp {

class ShowHighScore : public Component {
  protected:
    void start() override;
};

}  // namespace sp
