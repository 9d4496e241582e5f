/*
 * Copies both overlay references into the GameManager instance at start; without one it logs and
 * hands nothing over.
 */
#include "weapons/scopeobj.h"

#include "engine/util/log.h"
#include "match/GameManager.h"

namespace sp {

void scopeobj::start() {
    GameManager* director = GameManager::instance.get();
    if (!director) {
        log("scopeobj: no GameManager to hand the scope overlays to");
        return;
    }
    director->sniper1scoper = sniper1scoper;
    director->sniper2scope = sniper2scope;
}

}  // namespace sp
