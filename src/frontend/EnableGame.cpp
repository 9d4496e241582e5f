/*
 * Activates the linked object on awake; an unset reference is skipped.
 */
#include "frontend/EnableGame.h"

#include "engine/core/game_object.h"

namespace sp {

void EnableGame::awake() {
    if (game) game->set_active(true);
}

}  // namespace sp
