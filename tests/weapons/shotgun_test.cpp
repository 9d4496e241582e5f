// The shotgun: its scene parts, the pellets, the pump after a shot and its pacing, the
// shell-by-shell reload, the camera kick through zoom and reload, the gun kick, dry fire and
// the debug lines.
#include "weapons/shotgun.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "scenes/guns/shotgun_parts.h"
#include "weapons_fixture.h"

namespace sp::test {

namespace {

// Puts a shotgun on the loadout's rifle and plays it frame by frame through scripted input,
// checking ammo, clips, sounds and poses. SetUp edits the catalogue, build_sg turns that into a
// rig, and ready_sg also waits until the gun can fire; the order matters because the clip lengths
// are derived from the catalogue while building. A shot runs through a fire clip and then a pump,
// and a reload through an opening clip, one pass per shell and a closing clip. Tests call
// until_idle between actions because input during those phases can be held back or ignored.
constexpr int kRifle = 5;  // the rifle of the loadout carries the shotgun
// Doubles as the clip size in the catalogue and in the expected values, so both change together.
// The written-out reload steps below assume six.
constexpr int kShells = 6;

class ShotgunTest : public WeaponsTest {
  protected:
    // Empty until build_sg has run, since the gun is only made inside the build callback.
    Ref<shotgun> sg;

    void SetUp() override {
        WeaponsTest::SetUp();
        loadout(0, 0, 0, 0);
        GunData& data = catalogue.guns[kRifle];
        data.behaviour = "shotgun";
        data.clip = kShells;
        data.projectiles = 8;
        data.fire_clip = 0.3f;  // shot interval 0.3 s: fire clip 0.135 s, pump 0.165 s
        data.reload_clip = 0.6f;
    }

    // The rig with the shotgun on its rifle; `more` runs before any awake.
    void build_sg(const std::function<void(shotgun&)>& more = {}) {
        // The callback keeps its own copy of more, so it does not depend on the caller's function
        // object.
        build([this, more] {
            shotgun& s = family_gun<shotgun>(kRifle);
            sg = s;
            // The tests of "inscope" read this animator, so the body must be given it here, before
            // anything awakes.
            body->weaponanimator = body->weaponroot->get_component<Animator>();
            if (more) more(s);
        });
    }
    shotgun& ready_sg(const std::function<void(shotgun&)>& more = {}) {
        build_sg(more);
        wait_for(0.55f);  // past the rig's own start-up switch
        until_ready(kRifle);
        return *sg;
    }
    // Waits for reload, clip and pump cycle together, as the gun can be between clips while still
    // cycling. It gives up silently after 240 frames, or four seconds, so the checks that follow
    // have to catch a gun that is stuck.
    void until_idle(shotgun& s, int limit = 240) {
        for (int i = 0; i < limit && (s.isreloading || s.clip_playing() || s.cycling()); ++i)
            frames(1);
    }
    float kicked() { return camera->get_component<shooter::CameraRecoil>()->total(); }
};

TEST_F(ShotgunTest, PartsSplitTheShotIntoFireAndPumpAndAddTheLoadingClips) {
    build_sg();
    shotgun& s = *sg;
    const Animation& clips = *s.get_component<Animation>();
    // The 0.3 s interval is split 45 to 55: 0.135 s for the fire clip and 0.165 s for the pump.
    EXPECT_NEAR(clips.clip_length("fire"), 0.135f, 1e-5f);
    EXPECT_NEAR(clips.clip_length("pump"), 0.165f, 1e-5f);
    // Opening and closing take a fifth of the 0.6 s reload clip each, 0.24 s together. The other
    // 0.36 s is shared by six shells at 1.2 clip lengths a pass, so one shell clip lasts 0.05 s.
    EXPECT_NEAR(clips.clip_length("toreload"), 0.12f, 1e-5f);
    EXPECT_NEAR(clips.clip_length("reloadlast"), 0.12f, 1e-5f);
    // A full clip of shells loads in about the reload clip's length.
    EXPECT_NEAR(0.24f + kShells * 1.2f * clips.clip_length("reloadonce"), 0.6f, 1e-4f);
    EXPECT_EQ(s.pumpSound.name(), "shot_pump");
    EXPECT_EQ(s.reloadonceSound.name(), "reload_shell");
    EXPECT_EQ(s.reloadlastSound.name(), "reload_close");
    ASSERT_TRUE(s.handshell);
    EXPECT_FALSE(s.handshell->active_self());
    EXPECT_FALSE(s.clipShell);
    EXPECT_FLOAT_EQ(s.recoil, 5.0f);
}

TEST_F(ShotgunTest, AShotCastsEveryPelletThenPumps) {
    shotgun& s = ready_sg();
    script->tap("Fire1");
    frames(1);
    EXPECT_EQ(s.currentammo, kShells - 1);
    ASSERT_EQ(s.firer->last_shot().size(), 8u);
    // Differing offsets show that each pellet draws its own spread and that the eight rays are not
    // one ray repeated.
    EXPECT_NE(s.firer->last_shot()[0].offsets, s.firer->last_shot()[1].offsets);
    EXPECT_EQ(count_played("shot"), 1);
    EXPECT_TRUE(s.weaponanim->is_playing("fire"));
    EXPECT_FLOAT_EQ((*s.weaponanim)["fire"].speed, 1.0f) << "the fire clip keeps its speed";
    EXPECT_EQ(count_played("shot_pump"), 0);
    // Just past the 0.135 s fire clip, so the pump has started but is far from over.
    wait_for(0.14f);
    EXPECT_EQ(count_played("shot_pump"), 1);
    EXPECT_TRUE(s.weaponanim->is_playing("pump"));
    until_idle(s);
    EXPECT_FALSE(s.cycling());
}

TEST_F(ShotgunTest, AHeldTriggerWaitsForThePumpBeforeTheNextShot) {
    shotgun& s = ready_sg();
    std::vector<int> shots;
    script->hold("Fire1");
    // Seventy frames are about 1.17 s, enough for three or four shots at 0.3 s each. That stays
    // below the six shells, so no reload gets in between.
    for (int f = 0; f < 70; ++f) {
        const int before = s.currentammo;
        frames(1);
        if (s.currentammo < before) shots.push_back(f);
    }
    script->release("Fire1");
    ASSERT_GE(shots.size(), 3u);
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_GE(shots[i] - shots[i - 1], 18) << "fire 0.135 s + pump 0.165 s";
    // The loop may end while the newest shot is still in its fire clip, so that one pump may be
    // missing.
    const int pumps = count_played("shot_pump");
    EXPECT_GE(pumps, static_cast<int>(shots.size()) - 1) << "every shot but the newest pumped";
    EXPECT_LE(pumps, static_cast<int>(shots.size()));
}

TEST_F(ShotgunTest, TheLastShellPlaysNoPump) {
    shotgun& s = ready_sg();
    s.currentammo = 1;
    // With a reserve the empty gun would start a reload, so the reserve is emptied to leave only
    // the question of the pump.
    s.ammo = 0;
    script->tap("Fire1");
    frames(1);
    EXPECT_EQ(s.currentammo, 0);
    for (int f = 0; f < 30; ++f) {
        frames(1);
        EXPECT_FALSE(s.weaponanim->is_playing("pump"));
    }
    EXPECT_EQ(count_played("shot_pump"), 0);
    EXPECT_FALSE(s.cycling());
}

TEST_F(ShotgunTest, ReloadLoadsOneShellAtATimeThenCloses) {
    shotgun& s = ready_sg();
    s.currentammo = 2;
    s.ammo = 10;
    // Set so that the check below can see the reload clear it.
    body->aimingandcrouching = true;
    // Drops the sounds of the draw, so an empty list really says that the reload started silently.
    played.clear();
    script->tap("Reload");
    frames(1);
    ASSERT_TRUE(s.isreloading);
    EXPECT_FALSE(body->aimingandcrouching);
    EXPECT_FALSE(rig().canswitch);
    EXPECT_FALSE(body->canclimb);
    EXPECT_TRUE(s.weaponanim->is_playing("toreload"));
    EXPECT_TRUE(played.empty()) << "the reload itself plays no sound";

    // (clip, reserve) after every change, while the trigger is held.
    std::vector<std::pair<int, int>> steps;
    bool hand_seen = false;
    script->hold("Fire1");
    for (int f = 0; f < 200 && s.isreloading; ++f) {
        frames(1);
        // The hand shell shows only for part of each pass, so seeing it once is remembered.
        hand_seen = hand_seen || s.handshell->active_self();
        // Only changes are recorded. The first entry is the untouched 2 and 10, then four shells
        // move one at a time until the clip holds 6 and the reserve 6.
        if (steps.empty() || steps.back() != std::pair{s.currentammo, s.ammo})
            steps.emplace_back(s.currentammo, s.ammo);
    }
    script->release("Fire1");
    const std::vector<std::pair<int, int>> expected = {{2, 10}, {3, 9}, {4, 8}, {5, 7}, {6, 6}};
    EXPECT_EQ(steps, expected) << "one shell a pass and no shot while loading";
    EXPECT_TRUE(hand_seen);
    EXPECT_FALSE(s.handshell->active_self());
    EXPECT_EQ(count_played("reload_shell"), 4);
    EXPECT_EQ(count_played("reload_close"), 1);
    EXPECT_EQ(rig().reserve_of(rig().current_weapon()), 6);
    EXPECT_EQ(director->ammo_text->text, "6/6");
    EXPECT_TRUE(rig().canswitch);
    EXPECT_TRUE(body->canclimb);
    EXPECT_TRUE(s.canaim);
}

TEST_F(ShotgunTest, ReloadWithASmallReserveStopsWhenTheReserveRunsOut) {
    shotgun& s = ready_sg();
    s.currentammo = 0;
    s.ammo = 2;
    frames(1);
    EXPECT_TRUE(s.isreloading) << "an empty clip reloads by itself";
    until_idle(s);
    EXPECT_EQ(s.currentammo, 2);
    EXPECT_EQ(s.ammo, 0);
    EXPECT_EQ(count_played("reload_shell"), 2);
    EXPECT_EQ(count_played("reload_close"), 1);
}

TEST_F(ShotgunTest, KickEasesWhileZoomedAndAZoomedReloadClearsIt) {
    shotgun& s = ready_sg();
    struct Step {
        const char* what;
        std::function<void()> act;
        float recoil;
    };
    // The steps run in order on one gun, and each starts from the zoom state the one before left
    // behind, so they cannot be reordered or run alone.
    const std::vector<Step> steps = {
        {"hip", [] {}, 5.0f},
        {"toggle in", [this] { script->tap("Aim"); }, 1.0f},
        {"zoomed shot", [this] { script->tap("Fire1"); }, 1.0f},
        {"toggle out", [this] { script->tap("Aim"); }, 5.0f},
        {"hip shot", [this] { script->tap("Fire1"); }, 5.0f},
        // After a zoom-out a press zooms in from its second frame.
        {"toggle in again",
         [this] {
             script->set_axis("Aim", 1.0f);
             frames(2);
             script->set_axis("Aim", 0.0f);
         },
         1.0f},
        {"zoomed reload",
         [this, &s] {
             // Below the full six, so that there is something to reload.
             s.currentammo = 3;
             script->tap("Reload");
         },
         0.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        until_idle(s);
        frames(2);
        const float before = kicked();
        // The label decides whether the kick is checked: only steps with "shot" in their name are.
        // Renaming a step can silently drop its check.
        const bool shot = std::string_view(step.what).find("shot") != std::string_view::npos;
        step.act();
        frames(2);
        EXPECT_FLOAT_EQ(s.recoil, step.recoil);
        if (shot) {
            // The kick is recoil * 20 scaled by one frame of 1/60 s: about 1.67 from the hip with
            // recoil 5, and 0.33 zoomed with recoil 1.
            EXPECT_NEAR(kicked() - before, step.recoil * kDt * 20.0f, 1e-3f);
        }
    }
    EXPECT_TRUE(s.selected);
    EXPECT_TRUE(logged("<color=white>Wapis jana he ab . . . </color>"));
}

TEST_F(ShotgunTest, AimToggleSetsInscopeButAShotWhileZoomedDoesNot) {
    shotgun& s = ready_sg();
    Animator& animator = *body->weaponanimator;
    script->tap("Aim");
    frames(2);
    ASSERT_FALSE(s.selected);
    // Against its name, the parameter is 0 when zoomed in and goes back to 1 when the toggle zooms
    // out.
    EXPECT_FLOAT_EQ(animator.get_float("inscope"), 0.0f);
    // A marker that is neither 0 nor 1, so a write of either value by the shot would show.
    animator.set_float("inscope", 0.5f);
    script->tap("Fire1");  // the shot's zoom pass leaves "inscope" alone
    frames(1);
    EXPECT_FLOAT_EQ(animator.get_float("inscope"), 0.5f);
    until_idle(s);
    script->tap("Aim");
    frames(2);
    EXPECT_FLOAT_EQ(animator.get_float("inscope"), 1.0f);
    EXPECT_TRUE(logged("<color=red>false</color>"));
}

TEST_F(ShotgunTest, ShotsKickTheGunBack) {
    // At speed 0 the model does not ease back to its pose, so the movement measured over a frame
    // is the kick alone.
    shotgun& s = ready_sg([](shotgun& g) { g.speed = 0; });  // no pose steps back
    // Both start outside the expected range on the far side, so the first shot replaces them.
    float least = 1.0f, most = -1.0f;
    for (int shot = 0; shot < 5; ++shot) {
        until_idle(s);
        const float z = s.transform().local_position().z;
        script->tap("Fire1");
        frames(1);
        const float moved = s.transform().local_position().z - z;
        least = std::min(least, moved);
        most = std::max(most, moved);
    }
    EXPECT_GE(least, -0.05f);
    EXPECT_LE(most, -0.01f);
}

TEST_F(ShotgunTest, RetractingMovesTwiceTheCoreStepPerFrame) {
    shotgun& s = ready_sg();
    frames(10);
    s.retract = true;
    const glm::vec3 from = s.transform().local_position();
    frames(1);
    // The expected step is 4 / 60, about 0.067 units in one frame. Taking the length of the move
    // makes the check independent of its direction.
    EXPECT_NEAR(glm::length(s.transform().local_position() - from), 4.0f * kDt, 1e-4f);
}

TEST_F(ShotgunTest, DryClipClicksOnlyWhileTheSourceIsSilent) {
    shotgun& s = ready_sg();
    s.currentammo = 0;
    s.ammo = 0;
    script->hold("Fire1");
    frames(1);
    EXPECT_FALSE(s.canfire);
    EXPECT_FALSE(s.canreload);
    EXPECT_EQ(count_played("dry"), 1);
    frames(1);
    // The flag is cleared only on the frame a click starts. While that click sounds no new one
    // begins, and the flag is set again.
    EXPECT_TRUE(s.canreload) << "the click is still playing";
    script->release("Fire1");
    frames(1);
    EXPECT_TRUE(s.canreload);
    script->hold("Fire1");
    s.pickAmmo(3);  // picked up with the trigger held: still loaded
    frames(1);
    EXPECT_TRUE(s.isreloading);
    script->release("Fire1");
    until_idle(s);
    EXPECT_EQ(s.currentammo, 3);
}

TEST_F(ShotgunTest, ReadySequenceHidesTheHandShellAndLeavesTheCrosshair) {
    shotgun& s = ready_sg();
    frames(1);
    ASSERT_TRUE(aim_shown());
    // Shown by hand, as a reload cut short might leave it, so that onstart has something to hide.
    s.handshell->set_active(true);
    s.onstart();
    EXPECT_FALSE(s.handshell->active_self());
    EXPECT_FALSE(aim_shown());
    frames(1);
    EXPECT_TRUE(aim_shown());
}

TEST_F(ShotgunTest, DeactivationDuringTheShotLetsTheNextDrawFire) {
    shotgun& s = ready_sg();
    script->tap("Fire1");
    frames(1);
    // Makes sure the switch comes in the middle of the shot. A cycle left marked as running would
    // block the trigger after the next draw.
    ASSERT_TRUE(s.cycling());
    rig().pistol();
    wait_for(0.3f);
    rig().assualt();
    until_ready(kRifle);
    const int before = s.currentammo;
    script->tap("Fire1");
    frames(1);
    EXPECT_EQ(s.currentammo, before - 1);
}

TEST_F(ShotgunTest, HoldToAimReleaseLogsDone) {
    shotgun& s = ready_sg();
    script->hold("Aim1");
    frames(2);
    EXPECT_TRUE(s.zoomfire);
    EXPECT_FLOAT_EQ(body->weaponanimator->get_float("inscope"), 0.0f);
    script->release("Aim1");
    frames(1);
    EXPECT_FALSE(s.zoomfire);
    EXPECT_TRUE(logged("Done"));
    body->running = true;
    // Pulling the trigger during a sprint takes a branch of its own, which is observed here
    // through the line it logs.
    script->hold("Fire1");
    frames(1);
    EXPECT_TRUE(logged("Chal raha hai yeh wala hissa"));
    script->release("Fire1");
}

}  // namespace

}  // namespace sp::test
