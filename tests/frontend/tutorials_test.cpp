// The first match's controls tutorial and the team deathmatch pointer of the menu.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/engine_fixture.h"
#include "engine/input/scripted_input.h"
#include "frontend/UITutorial_script.h"
#include "frontend/tdmmatchtutorial.h"
#include "store/keys.h"

namespace sp::test {
namespace {

// Builds a small HUD with three controls and a scripted input. The scene owns the objects and the
// engine owns the input, so the pointers here are only for looking and steering. A test sets its
// stored keys before build(), since the tutorial begins there.
class Tutorials : public EngineTest {
  protected:
    ScriptedInput* script = nullptr;
    UITutorial_script* tutorial = nullptr;
    GameObject *hud = nullptr, *overlay = nullptr, *hint_box = nullptr;
    std::vector<GameObject*> controls, hands;

    void SetUp() override {
        auto backend = std::make_unique<ScriptedInput>();
        script = backend.get();
        engine.input().set_backend(std::move(backend));
    }
    void build() {
        hud = &scene().create("hud");
        overlay = &scene().create("overlay", hud);
        overlay->set_active(false);
        hint_box = &scene().create("hint box", overlay);
        hint_box->set_active(false);
        Text& hint = scene().create("hint", hint_box).add_component<Text>();
        GameObject& director = scene().create("director");
        tutorial = &director.add_component<UITutorial_script>();
        tutorial->set_enabled(false);  // the director switches it on
        // The three lists run in parallel: one index names a control, its hand and its hint, so
        // they must be filled in the same order.
        for (const char* name : {"look", "move", "fire"}) {
            controls.push_back(&scene().create(name, hud));
            hands.push_back(&scene().create(std::string(name) + " hand", overlay));
            hands.back()->set_active(false);
            tutorial->PlayerButton.push_back(Ref<GameObject>(*controls.back()));
            tutorial->hand_indicator.push_back(Ref<GameObject>(*hands.back()));
            tutorial->IndicatorsStrings.push_back(std::string("hint ") + name);
        }
        tutorial->TutorailObject = Ref<GameObject>(*overlay);
        tutorial->Indicators_text = Ref<Text>(hint);
        // Only now are the lists and references complete, so the tutorial never runs on half-wired
        // fields.
        tutorial->set_enabled(true);
        frames(1);
    }
    int tutorial_value() { return engine.prefs().get_int(keys::StartingTutorial); }
    // During its step a control is moved from the HUD to the overlay, which draws it above the
    // dimming. The parent therefore tells which step is active.
    bool under_overlay(int step) {
        return controls[step]->transform().parent() == &overlay->transform();
    }
};

TEST_F(Tutorials, EachStepWaitsForItsOwnInputThenTheOverlayGoes) {
    build();
    EXPECT_TRUE(overlay->active_self());
    frames(61);  // the 1 s wait
    // The counter runs one ahead of the index: it is 1 while control 0 is being taught.
    EXPECT_EQ(tutorial->counter, 1);
    EXPECT_TRUE(under_overlay(0));
    EXPECT_EQ(controls[0]->transform().sibling_index(), 0);  // below the hand and the hint
    EXPECT_TRUE(hands[0]->active_self());
    EXPECT_EQ(tutorial->Indicators_text->text, "hint look");
    EXPECT_TRUE(hint_box->active_self());

    // Five seconds without input, to show that no timeout moves the step on.
    frames(300);  // no look: the step waits
    EXPECT_EQ(tutorial->counter, 1);
    EXPECT_EQ(tutorial_value(), 0);
    // A look of two frames is enough. The 121 frames after it, about 2 s, give the step time to
    // close and the next one to open.
    script->set_axis("Mouse X", 0.3f);
    frames(2);
    script->set_axis("Mouse X", 0.0f);
    frames(121);
    EXPECT_EQ(tutorial_value(), 1);  // stored after the look step
    EXPECT_EQ(tutorial->counter, 2);
    EXPECT_FALSE(under_overlay(0));
    EXPECT_FALSE(hands[0]->active_self());
    EXPECT_TRUE(under_overlay(1));

    frames(200);  // the move stick rests: still waiting
    EXPECT_EQ(tutorial->counter, 2);
    // A push to the negative side must count as well, so the size of the movement matters and not
    // its sign.
    script->set_axis("Horizontal", -0.2f);
    frames(125);
    EXPECT_EQ(tutorial->counter, 3);  // fire step: passes at once as nothing is held
    frames(125);
    EXPECT_FALSE(overlay->active_self());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(under_overlay(i));
        EXPECT_FALSE(hands[i]->active_self());
        // Back under the dimming: drawn before the overlay.
        EXPECT_LT(controls[i]->transform().sibling_index(), overlay->transform().sibling_index());
    }
    EXPECT_TRUE(logged("Complete"));
}

TEST_F(Tutorials, AFinishedTutorialRemovesItselfAtOnce) {
    engine.prefs().set_int(keys::StartingTutorial, 1);
    build();
    // The frame lets the removal take effect before the scene is searched.
    frames(1);
    EXPECT_EQ(scene().find_object_of_type<UITutorial_script>(), nullptr);
    EXPECT_FALSE(overlay->active_self());
}

TEST_F(Tutorials, TheTeamDeathmatchPointerIsOfferedUntilTheFirstTeamMatch) {
    // The absent key has to come first: nothing deletes it between passes, so after the second
    // pass a value is always stored.
    for (int seen : {-1, 1, 3, 4}) {
        SCOPED_TRACE(seen);
        if (seen >= 0) engine.prefs().set_int(keys::TdmTutorial, seen);
        GameObject& panel = scene().create("line-up");
        // Kept off while the image is being assigned, so that the delay begins with the panel's
        // showing.
        panel.set_active(false);
        GameObject& pointer = scene().create("pointer");
        pointer.set_active(false);
        panel.add_component<tdmmatchtutorial>().tutorialimg = Ref<GameObject>(pointer);
        panel.set_active(true);
        // 140 frames are 2.33 s and the 20 after them make 2.67 s, so the pointer has to appear
        // between the two.
        frames(140);
        EXPECT_FALSE(pointer.active_self());
        frames(20);
        EXPECT_EQ(pointer.active_self(), seen < 3);
    }
}

}  // namespace
}  // namespace sp::test
