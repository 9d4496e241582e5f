// The pick-ups the player walks into, told apart by their tag.
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/scene_refs.h"
#include "match/GameManager.h"
#include "player/playercontroller.h"
#include "store/keys.h"
#include "store/saved_store.h"

namespace sp {

namespace {

constexpr float kHealthPickupBelow = 501;
constexpr float kHealthPickupValue = 750;

void play_pickup_sound(GameManager* director) {
    if (director && director->pickupsound) director->pickupsound->play();
}

}  // namespace

void playercontroller::on_trigger_enter(Collider& other) {
    pick_up(other.game_object());
}

// Works without a GameManager: the sound, grenade button and count label are skipped when director
// is null, while health, the stored count and the message still go through.
void playercontroller::pick_up(GameObject& pickup) {
    GameManager* director = GameManager::instance.get();
    if (pickup.compare_tag("health")) {
        play_pickup_sound(director);
        // Sets a fixed level instead of adding: 500 becomes 750, while 501 stays 501 and shows no
        // message. The pick-up is used up either way, since set_active(false) sits outside this
        // test.
        if (hitpoints < kHealthPickupBelow) {
            hitpoints = kHealthPickupValue;
            // The label shows a tenth of hitpoints, so this text has to change together with
            // kHealthPickupValue.
            if (healthtext) healthtext->text = "75";
            show_pickup_message("Health Filled");
        }
        pickup.set_active(false);
    }
    if (pickup.compare_tag("grenade")) {
        if (director) set_shown(director->grnadebutton, true);
        play_pickup_sound(director);
        pickup.set_active(false);
        show_pickup_message("You Got Grenade");
        const int before = prefs().get_int(keys::GrenadeCount);
        if (director && director->grenadeTextCount)
            director->grenadeTextCount->text = to_text(before);
        // Raised before grenades_picked and UpdateGrenadeText run, so whatever they read from the
        // store already counts this grenade.
        store::add_int(keys::GrenadeCount, 1);
        if (grenades_picked) grenades_picked(1);
        if (director) director->UpdateGrenadeText();
    }
    if (pickup.compare_tag("ammo")) {
        pickup.set_active(false);
        play_pickup_sound(director);
        store::add_int(keys::GrenadeCount, 1);
        if (grenades_picked) grenades_picked(1);
        show_pickup_message("You Got Ammo");
        if (director) director->UpdateGrenadeText();
    }
}

}  // namespace sp
