#pragma once
// Read-only labels of the statistics: the longest kill streak.
#include "engine/core/component.h"

namespace sp {

class MaxStreakShow : public Component {
  protected:
    void start() override;
};

}  // namespace sp
