#pragma once
// The level data of one map, on the scene object `mapLevels`: one kill target per level index.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace sp {

class LevelController : public Component {
  public:
    // One entry per level index: kill target x 100. The scene sets them.
    std::vector<int> levelPoints;
    std::string objective;  // not used by the game

    // levelPoints[index] when defined; otherwise the nearest defined entry (the last one for an
    // index past the end), or `fallback` when the list is empty. Logged once per controller.
    int points_for(int index, int fallback) const;

  private:
    mutable bool warned_ = false;
};

}  // namespace sp
