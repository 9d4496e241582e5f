/*
 * Drops figures on a repeating timer: start draws one interval and keeps it for every later drop,
 * and each figure gets its own delayed removal as it is created.
 */
#include "match/MainMenuSpawner.h"

#include "engine/core/engine.h"

namespace sp {

namespace {

constexpr float kFirstDrop = 2.0f;
constexpr float kLifetime = 5.0f;
constexpr int kMinInterval = 5;
constexpr int kMaxInterval = 9;

}  // namespace

void MainMenuSpawner::start() {
    // The upper bound is exclusive, so the +1 lets 9 be drawn.
    interval_ = rng().range(kMinInterval, kMaxInterval + 1);
    invoke_repeating("SpawnParachutePrefabs", kFirstDrop, static_cast<float>(interval_),
                     [this] { SpawnParachutePrefabs(); });
}

void MainMenuSpawner::SpawnParachutePrefabs() {
    if (!parachutePrefab) {
        if (!warned_) log("MainMenuSpawner: no figure template; nothing dropped");
        warned_ = true;
        return;
    }
    GameObject& figure = scene().instantiate(parachutePrefab, transform().position());
    scene().destroy(figure, kLifetime);
}

}  // namespace sp
