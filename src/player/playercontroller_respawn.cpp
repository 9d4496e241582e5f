// The team deathmatch respawn: 1 s behind the respawn image, 1 s frozen, then back at a
// random spawn point. Waits are in real time, since the match is frozen for the second one.
#include "engine/core/engine.h"
#include "engine/ui/scene_refs.h"
#include "match/GameManager.h"
#include "player/playercontroller.h"

namespace sp {

Routine playercontroller::RespawnPlayer() {
    if (GameManager* director = GameManager::instance.get()) {
        set_shown(director->respawnImage, true);
        director->playerHealth = 100;
        if (director->healthSlider) director->healthSlider->set_fill_amount(1.0f);
    }
    co_await real_seconds(1.0f);
    time().set_time_scale(0.0f);
    co_await real_seconds(1.0f);
    GameManager* director = GameManager::instance.get();
    if (!director) {
        time().set_time_scale(1.0f);
        co_return;
    }
    set_shown(director->playercamera, true);
    const int count = static_cast<int>(director->spawnPoints.size());
    spawnpoint = count > 0 ? rng().range(0, count) : 0;
    if (const GameObject* point = entry_at(director->spawnPoints, spawnpoint)) {
        transform().set_position_and_rotation(point->transform().position(),
                                              point->transform().rotation());
    } else {
        log("playercontroller: no team deathmatch spawn point, respawning in place");
    }
    set_shown(director->playerbody, false);
    set_shown(director->respawnImage, false);
    time().set_time_scale(1.0f);
    director->voiceoversfun();
}

}  // namespace sp
