// A bot's gun: aim rules, the collecting ray, damage and push by layer, bursts, reloads,
// sounds and the muzzle flash. The brain is switched off and its target set by hand, so the
// gun alone decides.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "bots/NPCAttack.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/engine_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "kit/botlayer/bot_brain.h"
#include "kit/botlayer/breakable_object.h"
#include "kit/botlayer/character_damage.h"
#include "kit/botlayer/damage_receivers.h"
#include "player/playercontroller.h"

namespace sp::test {
namespace {

using botlayer::BotBrain;

// Records every hit the player takes.
class PlayerHits : public botlayer::PlayerDamageReceiver {
  public:
    // One entry per hit, so the size is the number of hits and the values show the range of
    // damage.
    std::vector<float> amounts;
    GameObject* last_attacker = nullptr;
    bool last_melee = false;
    void receive_damage(float amount, GameObject* attacker, bool melee) override {
        amounts.push_back(amount);
        last_attacker = attacker;
        last_melee = melee;
    }
};

// Stands in for the flash light or mesh: only its enabled flag matters.
class FlashRenderer : public Component {};

// A test calls make_player before make_bot, because make_bot hands the player to the brain and the
// gun and then reads its position. The pointers stay null until those calls.
class NPCAttackTest : public EngineTest {
  protected:
    GameObject* bot = nullptr;
    BotBrain* brain = nullptr;
    NPCAttack* gun = nullptr;
    AudioSource* source = nullptr;
    GameObject* player = nullptr;
    PlayerHits* hits = nullptr;
    playercontroller* walker = nullptr;
    std::vector<std::string> played;

    void SetUp() override {
        // The backend writes the name of each played clip into `played`, which count() searches.
        // It is installed before a test creates any object, so early sounds are recorded too.
        engine.service<AudioListener>().set_backend(std::make_unique<PlayedClips>(&played));
    }

    // The player: a 1 x 2 x 1 box on the player layer, feet at `at`.
    void make_player(glm::vec3 at) {
        player = &scene().create("Player");
        player->set_tag("Player");
        player->set_layer(kPlayerLayer);
        player->transform().set_position(at);
        auto& box = player->add_component<BoxCollider>();
        box.set_size({1.0f, 2.0f, 1.0f});
        box.set_center({0.0f, 1.0f, 0.0f});
        hits = &player->add_component<PlayerHits>();
        walker = &player->add_component<playercontroller>();
        walker->set_enabled(false);  // only its crouch flags are read
    }

    // A bot at the origin facing +z, aiming at the player, brain switched off.
    void make_bot(glm::vec3 at = glm::vec3(0.0f)) {
        bot = &scene().create("Bot");
        bot->set_layer(kNpcsLayer);
        bot->transform().set_position(at);
        source = &bot->add_component<AudioSource>();
        source->play_on_awake = false;
        auto& animator = bot->add_component<Animator>();
        // The gun raises this parameter when it starts a reload, and the burst test reads it back
        // from the animator.
        animator.add_trigger("Reload");
        brain = &bot->add_component<BotBrain>();
        brain->set_enabled(false);
        brain->player = player;
        brain->player_position = player;
        brain->animator = animator;
        gun = &bot->add_component<NPCAttack>();
        gun->playerObj = player;
        gun->burstShots = 3;
        // Without random extras a burst is exactly `burstShots` long, so tests can work out its
        // cartridges and duration.
        gun->randomShots = 0;
        gun->firesnd = AudioClip("shot", 0.2f);
        gun->reloadsnd = AudioClip("reload", 0.5f);
        // The components get their first frame before the clip is filled below, so nothing they
        // set up in that frame can replace those numbers.
        frames(1);
        // A deep clip, so that many single shots need no reload; burst tests set their own.
        gun->bulletsPerClip = 1000;
        gun->bulletsLeft = 1000;
        aim_at_player();
    }

    // The gun needs both values: a burst goes on only while `target` is set, and the shot is
    // directed at `last_seen_position`. The position is a snapshot, so call this again if the
    // player moves.
    void aim_at_player() {
        brain->target = player;
        brain->last_seen_position = player->transform().position();
    }

    int count(const std::string& clip) {
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }

    // One shot now, whatever the burst state.
    void shoot_once() {
        // Fire() starts nothing while a burst is running, so the flag is cleared first. The first
        // shot falls inside the call itself and later ones need frames to pass; a loop of calls
        // without frames therefore spends exactly one cartridge per call.
        gun->shooting = false;
        gun->Fire();
    }
};

TEST_F(NPCAttackTest, CloseTargetIsAimedAtExactlyWithoutSpread) {
    make_player({0.0f, 0.0f, 2.0f});
    make_bot();
    for (int i = 0; i < 10; ++i) {
        shoot_once();
        // Exact equality is intended: at 2 units the gun takes the player's own position, the
        // feet, with neither eye lift nor random offset. The next test, at 20 units, sees both.
        EXPECT_EQ(gun->targetPos, player->transform().position());
    }
    EXPECT_EQ(hits->amounts.size(), 10u);
}

TEST_F(NPCAttackTest, StandingPlayerGetsTheEyeLiftCrouchedOnlySpread) {
    make_player({0.0f, 0.0f, 20.0f});
    make_bot();
    const glm::vec3 seen = brain->last_seen_position;
    const float r = gun->inaccuracy;
    const glm::vec3 lift = glm::vec3(0, 1, 0) * brain->target_eye_height;
    for (bool crouched : {false, true}) {
        SCOPED_TRACE(crouched ? "crouched" : "standing");
        walker->crouching = crouched;
        // The bounds start the wrong way round so that the first sample replaces both.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < 200; ++i) {
            shoot_once();
            // Taking away the seen position, and the lift for a standing player, leaves only the
            // random part, which must lie within -r..r on each axis.
            const glm::vec3 off = gun->targetPos - seen - (crouched ? glm::vec3(0.0f) : lift);
            lo = glm::min(lo, off);
            hi = glm::max(hi, off);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(lo[axis], -r);
            EXPECT_LE(hi[axis], r);
            // The outer fifth of one side is a tenth of the whole range. With even draws, 200
            // shots all miss it with a chance of 0.9^200, under one in a billion, so this does not
            // fail by bad luck.
            EXPECT_LT(lo[axis], -0.8f * r);  // the spread really is used, on every axis
            EXPECT_GT(hi[axis], 0.8f * r);
        }
    }
    // Cleared first, so that the crouch-aim flag alone has to remove the lift.
    walker->crouching = false;
    walker->aimingandcrouching = true;  // crouch-aim counts as crouched
    shoot_once();
    EXPECT_LE(gun->targetPos.y - seen.y, r);
}

TEST_F(NPCAttackTest, EveryHitOnThePlayerDealsDamageToTwiceDamage) {
    make_player({0.0f, 0.0f, 10.0f});
    make_bot();
    gun->isMeleeAttack = true;
    for (int i = 0; i < 300; ++i)
        shoot_once();
    // Has to stop the test on a mismatch: with no hits, the iterators found below would point at
    // the end and could not be read.
    ASSERT_EQ(hits->amounts.size(), 300u);
    const auto [lo, hi] = std::minmax_element(hits->amounts.begin(), hits->amounts.end());
    EXPECT_GE(*lo, 10.0f);
    EXPECT_LE(*hi, 20.0f);
    // Checks that the whole range of 10 to 20 is used. With even draws, 300 hits all miss the
    // lowest twentieth with a chance of 0.95^300, about two in ten million.
    EXPECT_LT(*lo, 10.5f);
    EXPECT_GT(*hi, 19.5f);
    EXPECT_EQ(hits->last_attacker, bot);
    EXPECT_TRUE(hits->last_melee);
}

TEST_F(NPCAttackTest, BurstOfAClipFiresAboutATenthApartThenReloadsFor175) {
    make_player({0.0f, 0.0f, 10.0f});
    make_bot();
    gun->burstShots = 5;
    gun->bulletsPerClip = 5;
    gun->bulletsLeft = 5;
    std::vector<double> shot_times;
    gun->Fire();  // the brain's call starts the burst
    shot_times.push_back(engine.time().time_precise());
    // Read after Fire() has spent the first cartridge, so the loop records only the four later
    // shots.
    int left = gun->bulletsLeft;
    // The fifth shot comes about 0.4 s after the first, so 0.8 s covers the burst. It also ends
    // well before the 1.75 s reload, whose refill would change `bulletsLeft` and be taken for a
    // shot.
    while (engine.time().time() < 0.8f) {
        frames(1);
        if (gun->bulletsLeft != left) shot_times.push_back(engine.time().time_precise());
        left = gun->bulletsLeft;
    }
    ASSERT_EQ(shot_times.size(), 5u);
    for (size_t i = 1; i < shot_times.size(); ++i)
        EXPECT_NEAR(shot_times[i] - shot_times[i - 1], 0.1, 1.0 / 60.0 + 1e-6) << i;
    EXPECT_EQ(gun->bulletsLeft, 0);
    EXPECT_TRUE(gun->reloading);
    EXPECT_TRUE(brain->animator->get_bool("Reload"));
    EXPECT_EQ(count("shot"), 5);
    EXPECT_EQ(count("reload"), 1);
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);

    const double reload_start = shot_times.back();
    // The reload begins with the last shot, and the loop above has used up part of it. Running to
    // 1.7 s after that shot stops 0.05 s short of the end; the further 0.1 s below passes it.
    engine.run_for(reload_start + 1.7 - engine.time().time_precise());
    gun->Fire();  // refused while reloading
    EXPECT_EQ(gun->bulletsLeft, 0);
    EXPECT_TRUE(gun->reloading);
    engine.run_for(0.1);
    EXPECT_FALSE(gun->reloading);
    EXPECT_EQ(gun->bulletsLeft, 5);
    // The five cartridges for the new clip come out of the reserve: 10000 - 5 = 9995.
    EXPECT_EQ(gun->ammo, 9995);
    EXPECT_EQ(hits->amounts.size(), 5u);
}

TEST_F(NPCAttackTest, BurstsStopWhenTheTargetIsLostAndAddRandomExtras) {
    make_player({0.0f, 0.0f, 10.0f});
    make_bot();
    gun->burstShots = 2;
    gun->randomShots = 3;  // 0, 1 or 2 extra
    std::vector<int> sizes;
    for (int burst = 0; burst < 40; ++burst) {
        const int before = gun->bulletsLeft;
        gun->Fire();
        // The longest burst here has 4 shots and lasts about 0.3 s, so one second ends each burst
        // before the next Fire(). Forty bursts use at most 160 of the 1000 cartridges, so no
        // reload disturbs the count.
        frames(60);
        sizes.push_back(before - gun->bulletsLeft);
        EXPECT_TRUE(gun->doneShooting);
    }
    // The smallest burst is 2 + 0 and the largest 2 + 2. If the three extras are equally likely,
    // 40 bursts miss one of them with a chance of (2/3)^40, about one in ten million.
    EXPECT_EQ(*std::min_element(sizes.begin(), sizes.end()), 2);
    EXPECT_EQ(*std::max_element(sizes.begin(), sizes.end()), 4);

    gun->Fire();
    brain->target = nullptr;  // target gone: the burst ends after its first shot
    const int after_first = gun->bulletsLeft;
    frames(30);
    EXPECT_EQ(gun->bulletsLeft, after_first);
    EXPECT_TRUE(gun->doneShooting);
}

TEST_F(NPCAttackTest, EmptyReserveLeavesTheClipEmptyForGood) {
    make_player({0.0f, 0.0f, 10.0f});
    make_bot();
    gun->ammo = 0;
    gun->burstShots = 5;
    gun->bulletsPerClip = 5;
    gun->bulletsLeft = 5;
    gun->Fire();
    // Burst and reload together would take about 2.15 s, so after three seconds a reload started
    // by mistake would have shown itself as a filled clip.
    engine.run_for(3.0);
    EXPECT_EQ(gun->bulletsLeft, 0);
    EXPECT_FALSE(gun->reloading);
    EXPECT_EQ(count("reload"), 0);
    gun->Fire();
    frames(30);
    EXPECT_EQ(hits->amounts.size(), 5u);
}

TEST_F(NPCAttackTest, ReloadTakesWhatIsLeftOfASmallReserve) {
    make_player({0.0f, 0.0f, 10.0f});
    make_bot();
    gun->ammo = 3;
    gun->burstShots = 5;
    gun->bulletsPerClip = 5;
    gun->bulletsLeft = 5;
    gun->Fire();
    engine.run_for(2.5);
    // The clip wants 5 but the reserve holds 3, so all 3 move over and the reserve ends at zero,
    // not below it.
    EXPECT_EQ(gun->bulletsLeft, 3);
    EXPECT_EQ(gun->ammo, 0);
}

TEST_F(NPCAttackTest, OwnCollidersOnTheRayAreSkipped) {
    make_player({0.0f, 0.0f, 10.0f});
    make_bot();
    // A hit zone of the bot itself, right in front of its eyes.
    GameObject& zone = scene().create("OwnZone", bot);
    zone.set_layer(kNpcsLayer);
    // The zone reaches from z = 0.35 to 0.85 and the player's box begins at 9.5, so the bot's own
    // collider is the first thing on the ray. The gun has to look past it instead of stopping at
    // the nearest hit.
    zone.transform().set_local_position({0.0f, 1.6f, 0.6f});
    zone.add_component<BoxCollider>().set_size(glm::vec3(0.5f));
    frames(1);
    shoot_once();
    EXPECT_TRUE(gun->hitObject);
    EXPECT_EQ(hits->amounts.size(), 1u);
}

TEST_F(NPCAttackTest, RayThatHitsOnlyTheBotItselfStillSoundsAndUsesACartridge) {
    make_player({0.0f, 0.0f, 10.0f});
    make_bot();
    GameObject& zone = scene().create("OwnZone", bot);
    zone.set_layer(kNpcsLayer);
    zone.transform().set_local_position({0.0f, 1.6f, 0.6f});
    zone.add_component<BoxCollider>().set_size(glm::vec3(0.5f));
    // The player's box leaves the ray, but the brain's `target` still points at the player, so the
    // gun has a reason to fire.
    player->set_active(false);  // nothing else on the ray
    frames(1);
    const int left = gun->bulletsLeft;
    shoot_once();
    // A ray that meets only the bot's own colliders counts as having hit nothing, yet the shot is
    // still heard and paid for.
    EXPECT_FALSE(gun->hitObject);
    EXPECT_EQ(gun->bulletsLeft, left - 1);
    EXPECT_EQ(count("shot"), 1);
    EXPECT_TRUE(hits->amounts.empty());
}

TEST_F(NPCAttackTest, DamageGoesByLayerAndOtherLayersAreOnlyPushed) {
    struct Case {
        const char* what;
        int layer;
        bool hurt;
    };
    const Case cases[] = {
        {"world", kDefaultLayer, true},
        {"bots", kNpcsLayer, true},
        {"water", kWaterLayer, false},
        {"transparent effects", kTransparentFxLayer, false},
    };
    make_player({0.0f, 0.0f, 30.0f});
    make_bot();
    // Widened so that the shot can strike crates on the water and transparent effects layers too;
    // a ray that passed through them could not show the push.
    brain->sight_mask = kAllLayers & ~layer_bit(kIgnoreRaycastLayer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& crate = scene().create("Crate");
        crate.set_layer(c.layer);
        crate.transform().set_position({0.0f, 1.6f, 5.0f});
        crate.add_component<BoxCollider>().set_size(glm::vec3(1.0f));
        auto& body = crate.add_component<Rigidbody>();
        // Without gravity the crate stays at the height aimed at, and the shot alone gives it
        // speed.
        body.set_use_gravity(false);
        auto& breakable = crate.add_component<botlayer::BreakableObject>();
        // Each crate carries both kinds of damage component, so the one that loses points shows
        // which way the layer was handled. One shot deals at most 20, so 1000 points keep the
        // crate whole.
        breakable.hit_points = 1000;
        auto& character = crate.add_component<botlayer::CharacterDamage>();
        character.hit_points = 1000;
        frames(1);
        // The gun adds the eye lift of a standing player to this point, so it is set 1.5 below the
        // crate's centre to bring the shot back up to the box.
        brain->last_seen_position = crate.transform().position() - glm::vec3(0, 1.5f, 0);
        brain->target = player;
        shoot_once();
        frames(2);
        EXPECT_GT(body.velocity().z, 0.0f);  // pushed along the shot
        const bool hurt = breakable.hit_points < 1000 || character.hit_points < 1000;
        EXPECT_EQ(hurt, c.hurt);
        if (c.layer == kDefaultLayer) {
            EXPECT_LT(breakable.hit_points, 1000);
        }
        if (c.layer == kNpcsLayer) {
            EXPECT_LT(character.hit_points, 1000);
        }
        // The player stands on the same line at z = 30, behind the crate, so this shows that the
        // shot ends at the crate.
        EXPECT_TRUE(hits->amounts.empty());
        // Removed at once, because the next crate takes the same place and must be the only one on
        // the ray.
        scene().destroy_immediate(crate);
    }
}

TEST_F(NPCAttackTest, ShotSoundIsHeardAtPoint8WithARandomPitch) {
    make_player({0.0f, 0.0f, 10.0f});
    make_bot();
    source->set_volume(0.5f);
    for (int i = 0; i < 50; ++i) {
        shoot_once();
        EXPECT_GE(source->pitch(), 0.86f);
        EXPECT_LE(source->pitch(), 1.0f);
    }
    EXPECT_EQ(count("shot"), 50);
    EXPECT_EQ(source->clip->name(), "shot");
    source->set_volume(0.0f);
    shoot_once();  // a silent source plays nothing
    EXPECT_EQ(count("shot"), 50);
}

TEST_F(NPCAttackTest, MuzzleFlashShowsForAThirdOfTheFireInterval) {
    make_player({0.0f, 0.0f, 10.0f});
    make_bot();
    GameObject& flash = scene().create("Flash", bot);
    auto& light = flash.add_component<FlashRenderer>();
    gun->muzzleFlash = light;
    gun->fireRate = 0.3f;
    // Starts dark, so that the gun alone can be what lights it.
    light.set_enabled(false);
    frames(1);
    gun->Fire();
    frames(1);  // the flash is switched after the frame's movement
    EXPECT_TRUE(light.enabled());
    // A third of the 0.3 s interval is 0.1 s. With the frame already run, about 0.117 s have
    // passed since the shot, so the flash must be off.
    engine.run_for(0.1);
    EXPECT_FALSE(light.enabled());
}

TEST_F(NPCAttackTest, BrainFireHookFiresTheGun) {
    make_player({0.0f, 0.0f, 10.0f});
    make_bot();
    ASSERT_TRUE(brain->fire);
    brain->fire();
    EXPECT_EQ(gun->shotsFired, 1);
    EXPECT_EQ(gun->GetBulletsLeft(), 999);
    // The component goes away during the next frame, hence the frame before the check. A hook left
    // in the brain would call into a gun that no longer exists.
    scene().destroy(*gun);
    frames(1);
    EXPECT_FALSE(brain->fire);  // the gun took its hook away
}

}  // namespace
}  // namespace sp::test
