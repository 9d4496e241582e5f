/*
 * Places one coin at its own position on start, or logs and places none without a template.
 */
#include "match/SpawnCoinsPickup.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace sp {

void SpawnCoinsPickup::start() {
    if (!coinPrefab) {
        log("SpawnCoinsPickup on '", name(), "': no coinPrefab; no coin placed");
        return;
    }
    scene().instantiate(coinPrefab, transform().position());
}

}  // namespace sp
