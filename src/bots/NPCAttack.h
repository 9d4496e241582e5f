#pragma once
// A bot's gun. The bot brain decides when to shoot and calls Fire(); a burst of single
// hit-scan shots then runs one per fireRate at the target's last seen position with a random
// spread, reloading from a large reserve. Hits deliver damage through the receiver the hit
// object carries, chosen by its layer. Goes on the bot's object, next to its BotBrain.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/collision.h"
#include "engine/time/routine.h"
#include "kit/botlayer/bot_brain.h"

namespace sp {

class playercontroller;

class NPCAttack : public Component {
  public:
    // Room for a shot's hits kept from the start: a bot built with the scene allocates
    // nothing when it fires in a later frame.
    NPCAttack() { hits_.reserve(kHitsRoom); }

    // ---- Configured fields ----
    Ref<GameObject> playerObj;  // the scene's player object; the brain's player when empty
    float inaccuracy = 0.5f;    // half-width of the spread per axis, world units
    float fireRate = 0.097f;    // seconds between shots of a burst
    int burstShots = 3;
    int randomShots = 3;  // extra shots per burst: 0 .. randomShots - 1
    float force = 20;
    float damage = 10;  // a hit deals uniform [damage, 2 x damage]
    bool isMeleeAttack = false;
    int bulletsPerClip = 5;
    int ammo = 10000;
    float reloadTime = 1.75f;
    Ref<Component> muzzleFlash;  // the flash renderer (optional), switched on per shot
    std::optional<AudioClip> firesnd, reloadsnd;
    float fireFxRandPitch = 0.86f;
    Ref<GameObject> playerLean;  // the player's leaning object, when the player has one

    // ---- Run-time state ----
    Ref<botlayer::BotBrain> AIComponent;
    Ref<playercontroller> FPSWalker;
    Ref<AudioSource> aSource;
    int bulletsLeft = 0;
    float shootStartTime = 0;
    bool shooting = false;
    bool doneShooting = true;
    bool reloading = false;
    bool mFlashState = false;
    bool randBurstState = false;
    int shotsFired = 0;
    int randShotsAmt = 0;
    float damageAmt = 0;
    glm::vec3 targetPos{0.0f};
    glm::vec3 rayOrigin{0.0f};
    glm::vec3 targetDir{0.0f};
    bool hitObject = false;

    // Called by the brain when it decides to shoot, and every frame of a running burst.
    void Fire();
    int GetBulletsLeft() const { return bulletsLeft; }
    // Back to the state of a gun that has just started: a full clip, the reserve it started
    // with, no burst, no reload, the flash off (a bot lent out again).
    void ResetGun();

  protected:
    void start() override;
    void update() override;
    void late_update() override;
    void on_destroy() override;

  private:
    void FireOneShot();
    glm::vec3 aim_point(const botlayer::BotBrain& brain) const;
    bool target_valid(const botlayer::BotBrain& brain) const;
    bool player_low() const;
    void deliver_damage(GameObject& hit);
    void play_shot_sound();
    Routine Reload();

    static constexpr std::size_t kHitsRoom = 16;
    std::vector<RaycastHit> hits_;
    bool warned_no_brain_ = false;
    int startAmmo_ = 0;
};

}  // namespace sp
