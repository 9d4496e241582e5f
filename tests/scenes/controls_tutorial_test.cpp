// The first match's controls tutorial as the player meets it on the real HUD: the dimming, the
// moving hands, the hints and the lifted controls follow the player's own look, move and fire,
// and a later match shows none of it.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pick.h"
#include "frontend/UITutorial_script.h"
#include "scenes/hud/tutorial_hand.h"
#include "scenes/player_view_fixture.h"
#include "store/keys.h"

namespace sp::test {
namespace {

// These names are searched for in the scene, so renaming an object there means changing it here.
constexpr const char* kControls[] = {"LookArea", "Joystick", "FireButton"};
constexpr const char* kHands[] = {"LookHand", "MoveHand", "FireHand"};
const std::string kLookHint = "Swipe on the right side of the screen to look around";
const std::string kMoveHint = "Push the stick to move";
const std::string kFireHint = "Tap FIRE to shoot";

// What the player sees of the tutorial at one moment.
struct Seen {
    bool overlay = false;
    std::string hand;    // the one hand shown
    std::string hint;    // the hint box's text while it shows
    std::string lifted;  // the control above the dimming
    // All four fields must agree, so a check fails if just one of them is off. A default Seen
    // stands for a screen without any tutorial.
    bool operator==(const Seen&) const = default;
};

// The test library prints a failed comparison through this operator, so a mismatch reads as text
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{overlay " << s.overlay << ", hand '" << s.hand << "', hint '" << s.hint
              << "', lifted '" << s.lifted << "'}";
}

class ControlsTutorial : public PlayerViewTest {
  protected:
    void start_match() {
        // Tests call this again in mid-run to play another match, so objects found in the earlier
        // match must not be kept across it.
        ASSERT_TRUE(start("MapOne", GameMode::Campaign, 1, 0)) << engine.scenes().last_error();
        frames(1);
    }
    GameObject& touch() { return *director().cf2_penal; }
    GameObject* overlay() {
        // Looked up anew on each call, and null where there is no overlay.
        Transform* t = touch().transform().find("TutorialOverlay");
        return t ? &t->game_object() : nullptr;
    }
    // A control or a hand, wherever the tutorial has put it.
    GameObject* part(const std::string& name) {
        // The tutorial moves the control it is teaching from the touch panel to the overlay, so
        // both parents have to be searched.
        Transform* t = touch().transform().find(name);
        if (!t && overlay()) t = overlay()->transform().find(name);
        return t ? &t->game_object() : nullptr;
    }

    Seen seen() {
        Seen s;
        GameObject* o = overlay();
        // With the overlay hidden the rest is not looked at, and the empty result equals a default
        // Seen.
        if (!o || !o->active_in_hierarchy()) return s;
        s.overlay = true;
        for (const char* name : kHands) {
            GameObject* hand = part(name);
            if (!hand || !hand->active_in_hierarchy()) continue;
            // Two visible hands fail the test here, whatever the later comparison says, because
            // the field can hold just one name.
            EXPECT_TRUE(s.hand.empty()) << "two hands at once: " << s.hand << ", " << name;
            s.hand = name;
        }
        Transform* hint = o->transform().find("HintBox");
        if (hint && hint->game_object().active_self())
            if (auto* text = hint->find("HintText")->game_object().get_component<Text>())
                s.hint = text->text;
        // A control counts as lifted by its parent, not by how it looks. As the overlay's first
        // child it is drawn above the dimming yet under the hand.
        for (const char* name : kControls)
            if (part(name)->transform().parent() == &o->transform()) {
                EXPECT_TRUE(s.lifted.empty()) << "two controls lifted";
                EXPECT_EQ(part(name)->transform().sibling_index(), 0) << "below the hand";
                s.lifted = name;
            }
        return s;
    }

    // Every control the tutorial is not showing stays in its place under the dimming, and the
    // fire button takes touches through the overlay.
    void expect_controls_in_place() {
        GameObject* o = overlay();
        ASSERT_TRUE(o);
        for (const char* name : kControls) {
            GameObject* control = part(name);
            ASSERT_TRUE(control) << name;
            // The lifted control is left out here because seen() has already checked its place.
            if (control->transform().parent() == &o->transform()) continue;
            EXPECT_EQ(control->transform().parent(), &touch().transform()) << name;
            // Siblings are drawn in order, so a lower index than the overlay's puts the control
            // beneath the dimming.
            EXPECT_LT(control->transform().sibling_index(), o->transform().sibling_index())
                << name << " is drawn over the dimming";
        }
        if (!part("FireButton")->active_in_hierarchy()) return;  // under the instructions
        auto* fire = part("FireButton")->get_component<RectTransform>();
        // The pick goes through the real touch lookup at the button's centre. It has to return the
        // button itself, so nothing drawn above it may swallow the touch.
        EXPECT_EQ(ui_pick(scene(), fire->world_rect().center()),
                  part("FireButton")->get_component<Button>());
    }
};

TEST_F(ControlsTutorial, EachStepShowsItsHandHintAndControlUntilThePlayerDoesIt) {
    start_match();
    const Seen none{};
    const Seen look{true, "LookHand", kLookHint, "LookArea"};
    const Seen move{true, "MoveHand", kMoveHint, "Joystick"};
    const Seen fire{true, "FireHand", kFireHint, "FireButton"};
    // The rows form one continuous match: each starts from the state the last one left, so their
    // order and times matter. The swipe begins at 7.5 seconds (0.5 + 4 + 3); at 7.6 the look step
    // still shows, and by 9.7, 2.2 seconds after the swipe began, the move step has replaced it.
    const struct {
        const char* doing;
        std::function<void()> act;
        double seconds;
        Seen expect;
    } steps[] = {
        {"the instructions cover the controls", [] {}, 0.5, none},
        {"the controls appear on the look step", [] {}, 4.0, look},
        {"no swipe: the step waits", [] {}, 3.0, look},
        {"a swipe", [&] { script->set_axis("Mouse X", 0.4f); }, 0.1, look},
        {"two seconds after it", [&] { script->set_axis("Mouse X", 0.0f); }, 2.1, move},
        {"the stick rests: the step waits", [] {}, 3.0, move},
        {"the stick moves, fire is held",
         [&] {
             // Fire is pressed early, during the move step, to show that holding it does not
             // finish the fire step when that arrives; letting go does.
             script->set_axis("Horizontal", 0.6f);
             script->hold("Fire");
         },
         2.2, fire},
        {"fire still held: the step waits", [&] { script->set_axis("Horizontal", 0.0f); }, 3.0,
         fire},
        {"fire let go, two seconds later", [&] { script->release("Fire"); }, 2.2, none},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.doing);
        step.act();
        engine.run_for(step.seconds);
        EXPECT_EQ(seen(), step.expect);
        expect_controls_in_place();
    }
    // The overlay stays in the scene after the last step and is merely switched off.
    EXPECT_FALSE(overlay()->active_self());
    // This saved value is what keeps the tutorial out of the second match below.
    EXPECT_EQ(engine.prefs().get_int(keys::StartingTutorial), 1);
    EXPECT_TRUE(logged("Complete"));

    start_match();  // the second match
    // Eight seconds go well past the 4.5 at which the first match showed its look step, and
    // looking once a second also catches a brief appearance.
    for (int second = 0; second < 8; ++second) {
        engine.run_for(1.0);
        EXPECT_EQ(seen(), none) << "second " << second;
    }
    // The tutorial's component must be absent from the scene, not just idle.
    EXPECT_EQ(scene().find_object_of_type<UITutorial_script>(), nullptr);
    expect_controls_in_place();
}

TEST_F(ControlsTutorial, TheHandsShowTheirGestures) {
    start_match();
    engine.run_for(4.5);  // the look step, controls shown
    const struct {
        const char* hand;
        // Each entry continues from the step before it, so the hands must be visited in this
        // order.
        std::function<void()> reach;  // brings the tutorial to this hand's step
    } hands[] = {
        {"LookHand", [] {}},
        {"MoveHand",
         [&] {
             // Two frames of swipe are enough to set the step going; the 2.1 seconds then cover
             // the two-second wait before the next hand.
             script->set_axis("Mouse X", 1.0f);
             frames(2);
             script->set_axis("Mouse X", 0.0f);
             engine.run_for(2.1);
         }},
        {"FireHand",
         [&] {
             script->set_axis("Horizontal", 1.0f);
             engine.run_for(2.1);
             script->set_axis("Horizontal", 0.0f);
         }},
    };
    for (const auto& h : hands) {
        SCOPED_TRACE(h.hand);
        h.reach();
        ASSERT_EQ(seen().hand, h.hand);
        auto* rect = part(h.hand)->get_component<RectTransform>();
        // These are copies, since the rect itself changes while the engine runs.
        const glm::vec2 place = rect->anchored_position, size = rect->size_delta;
        engine.run_for(0.3);
        // A gesture may shift the hand or change its size, so either counts as movement.
        EXPECT_TRUE(rect->anchored_position != place || rect->size_delta != size)
            << "the hand stands still";
        EXPECT_GT(rect->size_delta.x, 40.0f) << "the hand stays large enough to see";
    }
}

TEST_F(ControlsTutorial, TheHandsSitOnTheirControlsAndTheHintClearsEveryButtonOnAnyScreen) {
    const struct { int width, height; } screens[] = {{1280, 720}, {2400, 1080}, {1024, 768}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
        // The size is set before the match starts, so the HUD is built for this screen.
        engine.application().set_screen_size(screen.width, screen.height);
        start_match();
        engine.run_for(4.5);
        const UiRect hint = part("HintBox")->get_component<RectTransform>()->world_rect();
        // The comparisons are strict, so boxes that merely share an edge do not overlap: one
        // ending at x 10 and one starting at x 10 pass.
        auto overlap = [](const UiRect& a, const UiRect& b) {
            return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y &&
                   b.min.y < a.max().y;
        };
        // Those that show later too: the grenade, stand and run buttons, the gun buttons.
        for (auto* button : director().controls->get_components_in_children<Button>(true)) {
            const UiRect r = button->get_component<RectTransform>()->world_rect();
            EXPECT_FALSE(overlap(hint, r)) << button->name();
        }
        // The top middle of the hand is its fingertip.
        auto fingertip = [&](const char* hand) {
            // Y grows upwards, so the tip lies a tenth of the hand's height below its top edge.
            // For a hand 100 tall with its top at 300 that is y 290.
            const UiRect r = part(hand)->get_component<RectTransform>()->world_rect();
            return glm::vec2(r.center().x, r.max().y - r.size.y * 0.1f);
        };
        const struct {
            const char* hand;
            const char* control;
        } pairs[] = {{"MoveHand", "Joystick"}, {"FireHand", "FireButton"}};
        for (const auto& p : pairs) {
            SCOPED_TRACE(p.hand);
            auto* rect = part(p.hand)->get_component<RectTransform>();
            auto* hand = part(p.hand)->get_component<TutorialHand>();
            for (float t : {0.0f, 0.25f, 0.5f}) {
                // The hand is placed by its own motion function at the start, a quarter and half
                // of its period. No frame runs before the check, so its animation cannot move it
                // away.
                rect->anchored_position = hand->position_at(t * hand->period);
                EXPECT_TRUE(
                    part(p.control)->get_component<RectTransform>()->contains(fingertip(p.hand)));
            }
        }
        const glm::vec2 look = fingertip("LookHand");
        // On the 1280 wide screen the tip must be beyond x 640.
        EXPECT_GT(look.x, screen.width * 0.5f) << "the swipe is on the look half";
    }
}

TEST_F(ControlsTutorial, AnEarlierMatchDecidesWhetherTheNextOneTeaches) {
    const struct {
        const char* earlier;
        std::function<void()> play;
        bool taught;
    } cases[] = {
        {"none", [] {}, true},
        {"quit on the look step", [&] { engine.run_for(6.0); }, true},
        {"quit after the look step",
         [&] {
             // A swipe and about two more seconds complete the look step, and the match is left in
             // the move step. That alone must be enough for the next match not to teach.
             engine.run_for(4.5);
             script->set_axis("Mouse X", 0.5f);
             engine.run_for(0.1);
             script->set_axis("Mouse X", 0.0f);
             engine.run_for(2.2);
         },
         false},
        {"a saved value past the last step",
         [&] { engine.prefs().set_int(keys::StartingTutorial, 7); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.earlier);
        // The saved progress is cleared for each case, so the first match of each starts as if
        // none had been played.
        engine.prefs().delete_key(keys::StartingTutorial);
        start_match();
        c.play();
        // Starting again while the first match is still running is what stands for quitting it.
        start_match();
        engine.run_for(4.5);
        EXPECT_EQ(seen().overlay, c.taught);
        // The overlay and the component must agree: both present when the match teaches, both
        // missing from view when it does not.
        EXPECT_EQ(scene().find_object_of_type<UITutorial_script>() != nullptr, c.taught);
    }
}

}  // namespace
}  // namespace sp::test
