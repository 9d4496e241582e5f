#pragma once
// The menu's mode, map and level selection. For now only the statics that carry the choice
// into a match; the panel behaviour is added on top of this class.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "store/game_mode.h"

namespace sp {

class LevelSelection : public Component {
  public:
    // Live as long as the process, across scene loads; never saved.
    static inline GameMode currentMode = GameMode::Campaign;
    static inline int currentMap = 0;      // chosen map, 1..5 (0 before any choice)
    static inline int currentLevel = 0;    // 0-based; the next-level exit adds 1
    static inline int unlockLevels = 0;    // highest unlocked level of that map and mode, as read
    static Ref<LevelSelection> _instance;  // the live level selection, set in awake

    // Restores the initial values (tests; there is no in-game reset).
    static void reset_statics();

  protected:
    void awake() override;
    void on_destroy() override;
};

inline Ref<LevelSelection> LevelSelection::_instance;

}  // namespace sp
