// The menu's confirmation pop-up, the rate prompts' counting, the animated promotion panel and
// the first-run profile panel.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/engine_fixture.h"
#include "frontend/PopUpManager.h"
#include "frontend/profileController.h"
#include "frontend/promotionPanel.h"
#include "store/keys.h"

namespace sp::test {
namespace {

// Builds small scenes by hand, without the menu's content, to test the pop-up manager and the two
// animated panels on their own. Each panel is assembled while inactive and then activated, so its
// component starts with its references and the saved preferences already in place. Time moves only
// through frames(), which makes the animation checks repeatable; 60 frames stand for one second.
class PopUps : public EngineTest {
  protected:
    // Non-owning pointers to objects created in the scene. They are null until build() runs, and a
    // second build() points them at the new set.
    PopUpManager* popups = nullptr;
    GameObject* popup = nullptr;
    Button *rate = nullptr, *exit = nullptr, *yes = nullptr, *no = nullptr;
    Text *heading = nullptr, *description = nullptr;

    void build() {
        GameObject& root = scene().create("popups");
        // Kept inactive until every reference and link is assigned. The manager decides about the
        // rate prompt when it starts and would otherwise do so with an empty pop-up.
        root.set_active(false);
        popup = &scene().create("popup", &root);
        // The pop-up has its own inactive flag, so activating the root does not show it. Only the
        // manager can.
        popup->set_active(false);
        yes = &scene().create("yes", popup).add_component<Button>();
        no = &scene().create("no", popup).add_component<Button>();
        heading = &scene().create("heading", popup).add_component<Text>();
        description = &scene().create("description", popup).add_component<Text>();
        rate = &scene().create("rate").add_component<Button>();
        exit = &scene().create("exit").add_component<Button>();
        popups = &root.add_component<PopUpManager>();
        popups->rateButton = Ref<Button>(*rate);
        popups->exitButton = Ref<Button>(*exit);
        popups->yes = Ref<Button>(*yes);
        popups->no = Ref<Button>(*no);
        popups->heading = Ref<Text>(*heading);
        popups->description = Ref<Text>(*description);
        popups->rateuslink = "https://store.example/rate";
        popups->moreGamesLink = "https://store.example/more";
        popups->privacyPolicyLink = "https://store.example/privacy";
        root.set_active(true);
        // One frame lets the manager start. The rate prompt may already be open when build()
        // returns, depending on the saved counts.
        frames(1);
    }
    const std::vector<std::string>& opened() { return engine.application().opened_urls(); }
};

TEST_F(PopUps, EachMenuButtonFillsThePopUpAndItsYesAndNoAnswer) {
    build();
    EXPECT_EQ(PopUpManager::instance, popups);
    rate->click();
    EXPECT_TRUE(popups->popup_shown());
    EXPECT_EQ(heading->text, "RATE US");
    EXPECT_EQ(description->text, "DO YOU WANT TO RATE THIS GAME?");
    no->click();
    EXPECT_FALSE(popups->popup_shown());
    EXPECT_TRUE(opened().empty());

    rate->click();
    yes->click();
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], popups->rateuslink);
    EXPECT_FALSE(popups->popup_shown());
    // An answered question must take its listener off the yes button. If it stayed, the next
    // question's yes would also open this page.
    EXPECT_EQ(yes->on_click.listener_count(), 0);

    // Called directly, because this scene has buttons only for rating and leaving.
    popups->onMainButtonClicked("Privacy");
    EXPECT_EQ(heading->text, "PRIVACY POLICY");
    yes->click();
    EXPECT_EQ(opened().back(), popups->privacyPolicyLink);

    exit->click();
    EXPECT_EQ(heading->text, "EXIT GAME");
    // Opening the question alone must not quit, so this is checked before yes is clicked.
    EXPECT_FALSE(engine.application().quit_requested());
    yes->click();
    EXPECT_TRUE(engine.application().quit_requested());
}

TEST_F(PopUps, UnknownValuesAndBadAddressesChangeNothing) {
    build();
    popups->onMainButtonClicked("More");
    // Neither this value nor the next one is recognised, so the question already open has to keep
    // its heading and stay visible.
    popups->onMainButtonClicked("Rateyes");
    popups->UpdatePopUpStatus("Quit");
    EXPECT_EQ(heading->text, "MORE GAMES");
    EXPECT_TRUE(popups->popup_shown());
    // Changed while the question is already open. The refusal in the log shows that the address is
    // read when yes is clicked, not when the question is asked.
    popups->moreGamesLink = "file:///etc/passwd";
    yes->click();
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(logged("Open URL refused"));
    popups->moreGamesLink = "";
    // Gives the answer by value, without a click, to show that an empty address opens nothing on
    // that path either.
    popups->onMainButtonClicked("MoreYes");
    EXPECT_TRUE(opened().empty());
}

TEST_F(PopUps, TheRatePromptOpensOnceAfterThreeAndOnceAfterSevenLevels) {
    struct Case {
        int completed, three, seven;
        bool opens;
        int three_after, seven_after;
    } cases[] = {{2, 0, 0, false, 0, 0}, {3, 0, 0, true, 1, 0},  {3, 1, 0, false, 1, 0},
                 {7, 1, 0, true, 1, 1},  {7, 1, 1, false, 1, 1}, {8, 0, 0, true, 1, 1}};
    // Each case writes all three values itself, so unlike the steps in the menu test these do not
    // build on each other. The last one jumps to 8 levels with neither flag set: one prompt opens
    // and both flags become 1, so the player is not asked a second time.
    for (const Case& c : cases) {
        // Packs the case into one number for the failure message: 7 levels with three set and
        // seven clear reads 710.
        SCOPED_TRACE(c.completed * 100 + c.three * 10 + c.seven);
        engine.prefs().set_int(keys::LevelsCompleted, c.completed);
        engine.prefs().set_int(keys::RatePromptThree, c.three);
        engine.prefs().set_int(keys::RatePromptSeven, c.seven);
        // Adds a fresh set of objects to the same scene for each case, because the prompt is
        // decided only when a manager starts.
        build();
        EXPECT_EQ(popups->popup_shown(), c.opens);
        if (c.opens) {
            EXPECT_EQ(heading->text, "RATE US");
        }
        EXPECT_EQ(engine.prefs().get_int(keys::RatePromptThree), c.three_after);
        EXPECT_EQ(engine.prefs().get_int(keys::RatePromptSeven), c.seven_after);
    }
}

using AnimatedPanels = EngineTest;

TEST_F(AnimatedPanels, PromotionPiecesArriveOneAfterAnotherThenTheStars) {
    GameObject& panel = scene().create("promotion");
    panel.set_active(false);
    auto& promo = panel.add_component<promotionPanel>();
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 3; ++i) {
        GameObject& piece = scene().create("piece");
        // The first piece is visible from the beginning and the others wait, so the hidden checks
        // below concern pieces 1 and 2.
        piece.set_active(i == 0);
        GameObject& place = scene().create("place");
        // The places lie at x 0, 10 and 20 with a scale of 2, which a piece created with default
        // values cannot match by accident.
        place.transform().set_position({float(i) * 10.0f, 5.0f, 0.0f});
        place.transform().set_local_scale(glm::vec3(2.0f));
        promo.objects.push_back(Ref<GameObject>(piece));
        promo._pos.push_back(Ref<GameObject>(place));
        pieces.push_back(&piece);
    }
    GameObject& star = scene().create("star");
    star.set_active(false);
    promo._stars.push_back(Ref<GameObject>(star));
    promo._posStars.push_back(Ref<GameObject>(scene().create("star place")));
    promo._boo = true;
    panel.set_active(true);

    frames(24);  // 0.4 s: piece 0 is there, piece 1 on its way, piece 2 still hidden
    EXPECT_NEAR(pieces[0]->transform().position().y, 5.0f, 1e-3f);
    EXPECT_NEAR(pieces[0]->transform().local_scale().x, 2.0f, 1e-3f);
    EXPECT_TRUE(pieces[1]->active_self());
    EXPECT_FALSE(pieces[2]->active_self());
    frames(30);  // 0.9 s
    EXPECT_TRUE(pieces[2]->active_self());
    EXPECT_FALSE(star.active_self());
    // That makes 114 frames in all, or 1.9 s. The last piece must have reached its own place at x
    // 20 as well.
    frames(60);  // past the 0.6 s pause and the star's 0.3 s wait
    EXPECT_TRUE(star.active_self());
    EXPECT_NEAR(pieces[2]->transform().position().x, 20.0f, 1e-3f);
}

TEST_F(AnimatedPanels, TheProfilePanelPulsesOnlyOnTheFirstRun) {
    // The two runs differ only in the saved flag: 0 is a first run and 1 a returning player. New
    // objects are created for each.
    for (int first_time : {0, 1}) {
        SCOPED_TRACE(first_time);
        engine.prefs().set_int(keys::FirstTime, first_time);
        GameObject& panel = scene().create("profile");
        panel.set_active(false);
        // A starting scale that differs from the target of 0.5, so both moving and staying put can
        // be recognised.
        panel.transform().set_local_scale(glm::vec3(0.1f));
        auto& profile = panel.add_component<profileController>();
        GameObject& hint = scene().create("hint");
        GameObject& done = scene().create("done");
        GameObject& place = scene().create("place");
        place.transform().set_position({0.0f, 3.0f, 0.0f});
        place.transform().set_local_scale(glm::vec3(0.5f));
        GameObject& back = scene().create("back");
        back.transform().set_position({0.0f, -9.0f, 0.0f});
        profile._Dn = Ref<GameObject>(hint);
        profile._done = Ref<GameObject>(done);
        profile._pos = Ref<GameObject>(place);
        profile._backPos = Ref<GameObject>(back);
        panel.set_active(true);
        frames(150);
        // For a returning player the panel keeps its scale of 0.1 and the hint does not pulse. The
        // done object was created active, so finding it inactive shows that the controller hid it.
        if (first_time != 0) {
            EXPECT_FALSE(done.active_self());
            EXPECT_FLOAT_EQ(panel.transform().local_scale().x, 0.1f);
            EXPECT_FLOAT_EQ(hint.transform().local_scale().x, 1.0f);
            continue;
        }
        EXPECT_TRUE(done.active_self());
        EXPECT_NEAR(panel.transform().position().y, 3.0f, 1e-3f);
        EXPECT_NEAR(panel.transform().local_scale().x, 0.5f, 1e-3f);
        // The pulse changes the scale continuously, so only a lower bound is checked and not an
        // exact value.
        EXPECT_GT(hint.transform().local_scale().x, 1.0f);  // still pulsing
        profile.Done();
        // One frame more than a second, enough for the panel to reach the back position at y -9.
        frames(61);
        EXPECT_NEAR(panel.transform().position().y, -9.0f, 1e-3f);
        EXPECT_FALSE(done.active_self());
    }
}

TEST_F(AnimatedPanels, AProfilePanelDoneBeforeItSettledStaysAway) {
    engine.prefs().set_int(keys::FirstTime, 0);
    GameObject& panel = scene().create("profile");
    panel.set_active(false);
    auto& profile = panel.add_component<profileController>();
    GameObject& place = scene().create("place");
    place.transform().set_position({0.0f, 3.0f, 0.0f});
    GameObject& back = scene().create("back");
    back.transform().set_position({0.0f, -9.0f, 0.0f});
    // Scale zero at the back position lets the test tell a panel that went away from one that is
    // merely displaced.
    back.transform().set_local_scale(glm::vec3(0.0f));
    profile._pos = Ref<GameObject>(place);
    profile._backPos = Ref<GameObject>(back);
    panel.set_active(true);
    // A sixth of a second, so Done() arrives while the panel is still on its way in.
    frames(10);
    profile.Done();
    // If the entrance went on after Done(), it would pull the panel back to y 3 during this wait.
    // Checking only shortly after Done() could miss that.
    frames(150);  // well past the moment it would have settled
    EXPECT_NEAR(panel.transform().position().y, -9.0f, 1e-3f);
    EXPECT_NEAR(panel.transform().local_scale().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace sp::test
