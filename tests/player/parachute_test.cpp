// A paratrooper's drop: the difficulty bands of the saved team deathmatch wins, the release at
// 2.5 s or on touching the ground (once), and the rig's removal at 3 s.
#include <gtest/gtest.h>

#include "bots/NPCAttack.h"
#include "engine/anim/animator.h"
#include "engine/engine_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "player/Parachute.h"
#include "store/keys.h"

namespace sp::test {
namespace {

// Counts how often it is switched on.
class EnableCounter : public Component {
  public:
    // Public so that build can zero it and the tests can read it; on_enable is the sole place that
    // adds to it.
    int enables = 0;

  protected:
    void on_enable() override { ++enables; }
};

// Every pointer is null until build has run, and gun stays null when build is told to leave it
// out. The pointers own nothing and don't notice when their object is destroyed, so a test that
// runs past the rig's removal has to watch through Ref instead.
class ParachuteTest : public EngineTest {
  protected:
    GameObject* rig = nullptr;
    GameObject* bot = nullptr;
    GameObject* canopy = nullptr;
    GameObject* pelvis = nullptr;
    NPCAttack* gun = nullptr;
    EnableCounter* script = nullptr;
    Parachute* chute = nullptr;

    // The rig at `height` with its body, collider and parachute; the bot as its first child.
    void build(float height, bool with_gun = true) {
        rig = &scene().create("Rig");
        rig->transform().set_position({0.0f, height, 0.0f});
        bot = &scene().create("Bot", rig);
        pelvis = &scene().create("Pelvis", bot);
        // Starts switched off so that the release has something visible to switch on.
        pelvis->set_active(false);
        if (with_gun) {
            gun = &bot->add_component<NPCAttack>();
            // The cases with fewer than 3 or more than 10 wins expect these same two values after
            // the first frame.
            gun->damage = 12;
            gun->inaccuracy = 0.4f;
        }
        script = &bot->add_component<EnableCounter>();
        script->set_enabled(false);
        script->enables = 0;  // count only the switches after creation
        canopy = &scene().create("Canopy", rig);
        auto& animator = canopy->add_component<Animator>();
        animator.add_state("Falling", 1.0f, true);
        // The release test looks for this state by name to see that the canopy was told to close.
        animator.add_state("CloseParachute", 1.0f);
        auto& box = rig->add_component<BoxCollider>();
        box.set_size(glm::vec3(1.0f));
        rig->add_component<Rigidbody>();
        chute = &rig->add_component<Parachute>();
        // The parachute's references are wired by hand, before the first frame runs.
        chute->parachute = canopy;
        chute->pelvis = pelvis;
        chute->collider = box;
        chute->scripts = {Ref<Component>(script)};
        chute->anim = animator;
    }

    // The box is 1 unit thick and centred at -0.5, which puts its top at y = 0. Its tag marks it
    // as ground for the landing test.
    void ground() {
        GameObject& floor = scene().create("Floor");
        floor.set_tag("Ground");
        floor.transform().set_position({0.0f, -0.5f, 0.0f});
        floor.add_component<BoxCollider>().set_size({20.0f, 1.0f, 20.0f});
    }

    // The bot is built as a child of the rig, so a missing parent means it has been let go.
    bool released() const { return bot->transform().parent() == nullptr; }
};

// The win counts sit on both sides of each edge: 2 and 3, 5 and 6, 10 and 11. The count is saved
// before build, so it is already in place when the parachute first runs.
TEST_F(ParachuteTest, TeamDeathmatchWinsSetTheGunByBand) {
    struct Case {
        int wins;
        float damage, inaccuracy;
    };
    const Case cases[] = {
        {0, 12.0f, 0.4f}, {2, 12.0f, 0.4f}, {3, 5.0f, 0.15f},  {5, 5.0f, 0.15f},
        {6, 9.0f, 0.1f},  {10, 9.0f, 0.1f}, {11, 12.0f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wins);
        engine.prefs().set_int(keys::TdmWins, c.wins);
        build(50.0f);
        frames(1);
        EXPECT_FLOAT_EQ(gun->damage, c.damage);
        EXPECT_FLOAT_EQ(gun->inaccuracy, c.inaccuracy);
        // Takes this case's drop out of the scene before the next turn of the loop builds its own.
        scene().destroy_immediate(*rig);
    }
}

TEST_F(ParachuteTest, BandWithoutAGunLogsInsteadOfCrashing) {
    // Four wins fall in the band from 3 to 5, which changes the gun, so the parachute has to look
    // for one.
    engine.prefs().set_int(keys::TdmWins, 4);
    build(50.0f, false);
    frames(1);
    EXPECT_TRUE(logged("no NPCAttack"));
}

// There is no floor here, so only the clock can cause the release. The steps bracket both moments:
// 2.45 s is just short of 2.5, 2.55 s is just past it, and 3.05 s is past the removal at 3 s.
TEST_F(ParachuteTest, FallingBotIsReleasedAt2Point5AndTheRigGoesAt3) {
    build(100.0f);
    engine.run_for(2.45);
    EXPECT_FALSE(chute->isDisabled);
    EXPECT_FALSE(released());
    EXPECT_FALSE(pelvis->active_self());
    EXPECT_FALSE(script->enabled());
    engine.run_for(0.1);
    EXPECT_TRUE(chute->isDisabled);
    EXPECT_TRUE(released());
    EXPECT_TRUE(pelvis->active_self());
    EXPECT_EQ(script->enables, 1);
    EXPECT_EQ(rig->get_component<Rigidbody>(), nullptr);
    EXPECT_EQ(rig->get_component<BoxCollider>(), nullptr);
    EXPECT_TRUE(canopy->get_component<Animator>()->is_in_state("CloseParachute"));
    // Taken while all three objects still exist; each Ref turns false once its object is
    // destroyed. The bot outlives the rig because the release has already detached it.
    Ref<GameObject> rig_ref(rig), canopy_ref(canopy), bot_ref(bot);
    engine.run_for(0.5);
    EXPECT_FALSE(rig_ref);
    EXPECT_FALSE(canopy_ref);
    EXPECT_TRUE(bot_ref);
}

TEST_F(ParachuteTest, LandingBefore2Point5ReleasesAtOnceAndNeverAgain) {
    ground();
    // The rig starts 1.5 units above the floor's top, so it lands long before the timed release is
    // due.
    build(1.5f);
    engine.run_for(1.5);
    ASSERT_TRUE(chute->isDisabled);  // touched the ground well before 2.5 s
    EXPECT_TRUE(released());
    EXPECT_EQ(script->enables, 1);
    script->set_enabled(false);  // the timed release must not switch it on again
    // This brings the total to 1.5 + 1.2 = 2.7 s, past the 2.5 s mark, where a second release
    // would raise the count to 2.
    engine.run_for(1.2);
    EXPECT_EQ(script->enables, 1);
    EXPECT_FALSE(script->enabled());
}

}  // namespace
}  // namespace sp::test
