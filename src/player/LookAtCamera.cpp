/*
 * Turns the object towards the main camera every frame; while there is none, it keeps its last
 * rotation.
 */
#include "player/LookAtCamera.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/scene3d/camera.h"

namespace sp {

void LookAtCamera::start() {
    transform().set_local_scale({-1.0f, 1.0f, 1.0f});
}

void LookAtCamera::update() {
    if (const Camera* camera = Camera::main(scene()))
        transform().look_at(camera->transform().position());
}

}  // namespace sp
