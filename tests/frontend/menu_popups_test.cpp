// The menu's pop-ups as the player meets them: the confirmation before a web page or quitting,
// the rate prompts after levels won, the first run's name prompt, the promotion panel and the
// ad-suite button; the addresses come from the content's links file.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "content/content_paths.h"
#include "content/link_addresses.h"
#include "frontend/PopUpManager.h"
#include "frontend/menu_fixture.h"
#include "services/advertising.h"

namespace sp::test {
namespace {

// Drives the real menu scene by tapping widget paths, then reads the effects from the pop-up's
// texts, the application's opened addresses, the saved preferences and the ad requests. Expected
// addresses are loaded from the same kind of links file as the menu uses, so changing an address
// in the content needs no edit here. A test that depends on saved values writes them before
// open_menu(), because the rate prompt, the name prompt and the daily reward are decided while the
// menu starts.
class MenuPopUps : public MenuSceneTest {
  protected:
    // The base fixture comes first, since the tests rely on its engine. A problem in the links
    // file is a fatal failure here, and GoogleTest then skips the test body instead of comparing
    // against empty addresses.
    void SetUp() override {
        MenuSceneTest::SetUp();
        std::string problem;
        links = load_link_addresses(link_addresses_path(), problem);
        ASSERT_EQ(problem, "");
    }
    // Looked up afresh on each call, so a test that opens the menu again does not keep a pointer
    // from the earlier opening.
    GameObject* popup() { return widget("PopUps/PopUp"); }
    std::string heading() { return PopUpManager::instance->heading->text; }
    std::string description() { return PopUpManager::instance->description->text; }
    // Returns the application's own list by reference, so it grows as pages open. Copy the size
    // first when a before and after comparison is needed.
    const std::vector<std::string>& opened() { return engine.application().opened_urls(); }

    LinkAddresses links;
};

TEST_F(MenuPopUps, EachLinkButtonAsksFirstAndOpensItsPageOnlyOnYes) {
    open_menu();
    struct Case {
        const char* button;
        const char* heading;
        const char* description;
        std::string address;
    } cases[] = {
        {"RateUs", "RATE US", "DO YOU WANT TO RATE THIS GAME?", links.rate_us},
        {"MoreGames", "MORE GAMES", "DO YOU WANT TO VISIT OUR MORE GAMES", links.more_games},
        {"Privacy", "PRIVACY POLICY", "DO YOU WANT TO VISIT OUR PRIVACY POLICY?",
         links.privacy_policy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string button = std::string("MainMenuPanel/Links/") + c.button;
        // Pages opened by earlier cases stay in the list, so each case counts from its own start:
        // the second begins with 1 and must end with 2.
        const size_t before = opened().size();
        ASSERT_TRUE(tap(button));
        EXPECT_TRUE(shown(popup()));
        EXPECT_EQ(heading(), c.heading);
        EXPECT_EQ(description(), c.description);
        // No is tried before yes on the same button. If the refused question left its answer
        // attached, the yes further down would open two pages and break the before + 1 check.
        ASSERT_TRUE(tap("PopUps/PopUp/Box/NoButton"));
        EXPECT_FALSE(shown(popup()));
        EXPECT_EQ(opened().size(), before);

        ASSERT_TRUE(tap(button));
        ASSERT_TRUE(tap("PopUps/PopUp/Box/YesButton"));
        EXPECT_FALSE(shown(popup()));
        // Fatal on a wrong count, because back() on an empty list is undefined.
        ASSERT_EQ(opened().size(), before + 1);
        EXPECT_EQ(opened().back(), c.address);
    }
    // Asking and answering happen over the main panel and must not move the panel state machine.
    EXPECT_EQ(menu().CurrentPanelState, panelState::MainMenu);
}

TEST_F(MenuPopUps, TheMenuManagersOwnLinkOperationsOpenTheSameContent) {
    open_menu();
    // These operations open their page directly, with no question and no yes. rateUs() also builds
    // its address differently from the button: app_page followed by the application identifier,
    // not the rate_us entry.
    menu().rateUs();
    menu().moreGamesLink();
    menu().privacyLink();
    const std::vector<std::string> expected = {links.app_page + engine.application().identifier(),
                                               links.more_games, links.privacy_policy};
    EXPECT_EQ(opened(), expected);
}

TEST_F(MenuPopUps, TheExitButtonAsksAndOnlyYesEndsTheGame) {
    open_menu();
    ASSERT_TRUE(tap("ExitButton"));
    EXPECT_EQ(heading(), "EXIT GAME");
    EXPECT_EQ(description(), "DO YOU WANT TO QUIT THE GAME?");
    ASSERT_TRUE(tap("PopUps/PopUp/Box/NoButton"));
    EXPECT_FALSE(shown(popup()));
    EXPECT_FALSE(engine.application().quit_requested());

    // The exit pop-up after a link's: yes now quits instead of opening the page.
    ASSERT_TRUE(tap("MainMenuPanel/Links/MoreGames"));
    ASSERT_TRUE(tap("PopUps/PopUp/Box/NoButton"));
    ASSERT_TRUE(tap("ExitButton"));
    ASSERT_TRUE(tap("PopUps/PopUp/Box/YesButton"));
    EXPECT_TRUE(engine.application().quit_requested());
    // The link's question was answered with no, so the exit's yes must not carry out the link's
    // action as well.
    EXPECT_TRUE(opened().empty());
}

TEST_F(MenuPopUps, TheRatePromptOpensOnceAfterThreeLevelsWonAndOnceAfterSeven) {
    engine.prefs().set_int("FirstTime", 1);  // not the first run: no name prompt
    struct Step {
        int levels_won;
        bool prompt;
        int three, seven;
    } steps[] = {
        {2, false, 0, 0}, {3, true, 1, 0}, {6, false, 1, 0}, {7, true, 1, 1}, {9, false, 1, 1}};
    // The saved flags carry over from step to step, so the order of the table matters. At 3 levels
    // the prompt sets three to 1, which keeps 6 quiet; 7 prompts again because seven is still 0; 9
    // finds both set.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.levels_won);
        engine.prefs().set_int("LevelsCompleted", s.levels_won);
        open_menu();
        EXPECT_EQ(shown(popup()), s.prompt);
        EXPECT_EQ(engine.prefs().get_int("three"), s.three);
        EXPECT_EQ(engine.prefs().get_int("seven"), s.seven);
        // The yes answer proves that the prompt is wired to the same page as the Rate Us button,
        // and closes it before the next step.
        if (s.prompt) {
            EXPECT_EQ(heading(), "RATE US");
            ASSERT_TRUE(tap("PopUps/PopUp/Box/YesButton"));
            EXPECT_EQ(opened().back(), links.rate_us);
        }
    }
}

// The first run shows one panel at a time: the name prompt, then the day's reward.
TEST_F(MenuPopUps, TheNamePromptGrowsInOnTheFirstRunOnlyAndTheDailyRewardWaitsForIt) {
    open_menu(true, true);
    GameObject* prompt = widget("ProfilePanel");
    GameObject* ok = widget("ProfilePanel/Box/ProfileOk");
    // Both pointers are used below without further checks, so a missing widget has to stop the
    // test here.
    ASSERT_TRUE(prompt && ok);
    frames(140);  // grown in, then settled
    EXPECT_TRUE(shown(ok));
    EXPECT_FALSE(daily_panel_shown()) << "the reward waits behind the prompt";
    EXPECT_NEAR(prompt->transform().local_scale().x, 1.0f, 1e-3f);
    EXPECT_GT(prompt->transform().local_position().y, 0.0f) << "settled above the keyboard";
    // tap() gives false when the button cannot be reached. The same Play tap succeeds at the end
    // of this run, once both panels are gone.
    EXPECT_FALSE(tap("MainMenuPanel/Buttons/PlayButton")) << "the prompt covers the menu";
    EXPECT_FALSE(tap("MainMenuPanel/Buttons/DailyRewardButton"));
    EXPECT_FALSE(daily_panel_shown());

    ASSERT_TRUE(tap("ProfilePanel/Box/HeaderNameInput"));
    widget("ProfilePanel/Box/HeaderNameInput")->get_component<InputField>()->type("Ace");
    ASSERT_TRUE(tap("ProfilePanel/Box/ProfileOk"));
    EXPECT_EQ(engine.prefs().get_string("playername"), "Ace");
    EXPECT_EQ(menu().profilebtnnametxt->text, "Ace");
    EXPECT_FALSE(shown(ok));
    // The OK button hides at once, but the panel still has to shrink. The check at 30 frames falls
    // inside that movement, and 31 more bring it to 61, when the scale has reached zero and the
    // reward may open.
    frames(30);
    EXPECT_FALSE(daily_panel_shown()) << "not while the prompt is on its way out";
    frames(31);
    EXPECT_NEAR(prompt->transform().local_scale().x, 0.0f, 1e-3f);
    ASSERT_TRUE(daily_panel_shown()) << "the day's reward, once the prompt has gone";
    ASSERT_TRUE(tap("DailyReward/DailyRewardPanel/Box/ClaimDailyButton"));
    // Written as a sum to keep the balance before the claim apart from the day's reward.
    EXPECT_EQ(engine.prefs().get_int("Coins"), 500 + 500);
    EXPECT_EQ(menu().playerCoins->text, "1000");
    ASSERT_TRUE(tap("DailyReward/DailyRewardPanel/Box/CloseDailyButton"));
    EXPECT_FALSE(daily_panel_shown());
    EXPECT_TRUE(tap("MainMenuPanel/Buttons/PlayButton"));
    EXPECT_EQ(menu().CurrentPanelState, panelState::ModeSelection);

    // The next start, a day later: no prompt, and the reward opens at once over the menu.
    engine.service<WallClock>().advance_days(1);
    open_menu(true, true);
    EXPECT_FALSE(shown(widget("ProfilePanel/Box/ProfileOk")));
    // The resting state of the prompt is scale zero with OK hidden. No frames are run before these
    // checks, so it must hold from the start, without a closing animation.
    EXPECT_FLOAT_EQ(widget("ProfilePanel")->transform().local_scale().x, 0.0f);
    EXPECT_TRUE(daily_panel_shown());
    ASSERT_TRUE(tap("DailyReward/DailyRewardPanel/Box/CloseDailyButton"));
    EXPECT_TRUE(tap("MainMenuPanel/Buttons/PlayButton"));
    EXPECT_EQ(engine.prefs().get_string("playername"), "Ace");
}

TEST_F(MenuPopUps, ThePromotionBringsItsPiecesAndStarsInAndOpensTheOtherGame) {
    open_menu();
    ASSERT_TRUE(tap("MainMenuPanel/Links/NewGame"));
    GameObject* get = widget("PromotionPanel/Box/GetButton");
    GameObject* star = widget("PromotionPanel/Box/Star 5");
    ASSERT_TRUE(get && star);
    // The pieces begin hidden. This makes the later shown check evidence of the animation and not
    // of the scene's initial state.
    EXPECT_FALSE(shown(get));
    frames(230);  // the last star lands 3.3 s after the panel opens
    EXPECT_TRUE(shown(get));
    EXPECT_TRUE(shown(star));
    // Arrived means local position zero and scale one, so the pieces are measured against their
    // parent and not against screen coordinates.
    for (GameObject* piece : {get, star}) {
        EXPECT_NEAR(glm::length(piece->transform().local_position()), 0.0f, 1e-3f);
        EXPECT_NEAR(piece->transform().local_scale().x, 1.0f, 1e-3f);
    }
    ASSERT_TRUE(tap("PromotionPanel/Box/GetButton"));
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened().back(), links.new_game);
    ASSERT_TRUE(tap("PromotionPanel/Box/ClosePromotion"));
    EXPECT_FALSE(shown(widget("PromotionPanel")));

    // Every opening brings the pieces in again.
    ASSERT_TRUE(tap("MainMenuPanel/Links/NewGame"));
    // The pointers still refer to the same menu's widgets. Had the panel kept its finished state,
    // both pieces would be visible immediately here, so the sequence must reset on opening and
    // then run its full length again.
    EXPECT_FALSE(shown(get));
    EXPECT_FALSE(shown(star));
    frames(230);
    EXPECT_TRUE(shown(star));
    EXPECT_NEAR(star->transform().local_scale().x, 1.0f, 1e-3f);
}

TEST_F(MenuPopUps, TheFreeGamesButtonAsksForTheAdSuite) {
    open_menu();
    ASSERT_TRUE(tap("MainMenuPanel/Links/FreeGames"));
    // Other requests may be in the list too, so only those equal to an ad-suite request with an
    // empty second field are counted. Exactly one means that a single tap does not ask twice.
    const auto& requests = engine.service<Advertising>().local()->requests();
    EXPECT_EQ(
        std::count(requests.begin(), requests.end(), AdRequest{AdRequest::Kind::show_ad_suite, ""}),
        1);
}

// A links file that is not right: one log line at the menu's start, and no page opens.
class BadLinks : public MenuPopUps {
  protected:
    // MenuPopUps::SetUp() must run before the environment variable is set: it loads the links and
    // requires that there is no problem, which the damaged file would fail.
    void SetUp() override {
        MenuPopUps::SetUp();
        dir = std::filesystem::temp_directory_path() / "sp_bad_links";
        // Removes what an interrupted run may have left. Without an overwrite option, the
        // recursive copy reports an error on files that already exist.
        std::filesystem::remove_all(dir);
        std::filesystem::copy(content_dir(), dir, std::filesystem::copy_options::recursive);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the menu reads it.
        std::ofstream(dir / "links.json", std::ios::trunc) << kBadLinks;
        setenv(kContentEnv, dir.c_str(), 1);
    }
    // The variable outlives the test unless it is unset, and later tests in the same process would
    // then look for content in a deleted directory.
    void TearDown() override {
        unsetenv(kContentEnv);
        std::filesystem::remove_all(dir);
        MenuPopUps::TearDown();
    }
    // One entry has a scheme that is not accepted and the others are empty, so both kinds of
    // unusable address are covered by one file.
    static constexpr const char* kBadLinks =
        R"({"app_page": "", "rate_us": "ftp://files.example/x", "more_games": "", )"
        R"("privacy_policy": "", "new_game": ""})";
    std::filesystem::path dir;
};

TEST_F(BadLinks, AreLoggedOnceAndOpenNothing) {
    open_menu();
    EXPECT_EQ(engine.log().count("Links: "), 1);
    EXPECT_TRUE(logged("links.json: rate_us: must be an http:// or https:// address"));
    for (const char* button : {"RateUs", "MoreGames", "Privacy"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(tap(std::string("MainMenuPanel/Links/") + button));
        // The question still appears and yes still closes it. Only the opening of the page is
        // refused.
        ASSERT_TRUE(tap("PopUps/PopUp/Box/YesButton"));
        EXPECT_FALSE(shown(popup()));
    }
    EXPECT_TRUE(opened().empty());
    // One refusal for each of the three buttons, while the problem in the file itself was logged
    // just once at the start.
    EXPECT_EQ(engine.log().count("Open URL refused"), 3);
}

}  // namespace
}  // namespace sp::test
