#include "frontend/LevelSelection.h"

namespace sp {

void LevelSelection::reset_statics() {
    currentMode = GameMode::Campaign;
    currentMap = 0;
    currentLevel = 0;
    unlockLevels = 0;
    _instance.reset();
}

void LevelSelection::awake() {
    _instance = this;
}

void LevelSelection::on_destroy() {
    if (_instance.get() == this) _instance.reset();
}

}  // namespace sp
