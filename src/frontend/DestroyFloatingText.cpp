/*
 * Asks the scene, once the component starts, to destroy this object after destroyTime.
 */
#include "frontend/DestroyFloatingText.h"

#include "engine/core/scene.h"

namespace sp {

void DestroyFloatingText::start() {
    scene().destroy(game_object(), destroyTime);
}

}  // namespace sp
