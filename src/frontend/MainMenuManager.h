#pragma once
// The menu scene's manager. For now only the statics a match reads; the menu behaviour is
// added on top of this class.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sp {

class MainMenuManager : public Component {
  public:
    // Live as long as the process, across scene loads; never saved.
    static inline int friendlyBots = 2;  // allied bots in team deathmatch
    static inline int enemyBots = 3;     // enemy bots in team deathmatch
    static inline int tdmPoints = 200;   // points that win a team deathmatch
    static inline bool isTdm = false;    // read by the match director; nothing sets it
    static inline bool isStoreClicked = false;
    static Ref<MainMenuManager> _instane;  // the live menu manager, set in awake

    // Restores the initial values (tests; there is no in-game reset).
    static void reset_statics();

  protected:
    void awake() override;
    void on_destroy() override;
};

inline Ref<MainMenuManager> MainMenuManager::_instane;

}  // namespace sp
