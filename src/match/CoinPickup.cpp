/*
 * Pays 100 coins once when a collider tagged Player enters, tells the director if there is one,
 * and destroys the coin's own object.
 */
#include "match/CoinPickup.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "match/GameManager.h"
#include "store/saved_store.h"

namespace sp {

void CoinPickup::on_trigger_enter(Collider& other) {
    if (taken_ || !other.compare_tag("Player")) return;  // bots and the world leave it
    taken_ = true;
    store::add_int(keys::Coins, 100);
    if (GameManager* director = GameManager::instance.get()) director->CoinPicked();
    scene().destroy(game_object());
}

}  // namespace sp
