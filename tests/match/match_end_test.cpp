// The end of a match: prize, claim, win payment and unlocks, doubling, loss, team deathmatch
// results, exits and their loading screen, and the analytics and ad requests.
#include <algorithm>

#include "engine/util/format.h"
#include "engine/util/mathf.h"
#include "match/SpawnManager.h"
#include "match/match_fixture.h"
#include "scenes/main_menu_scene.h"
#include "services/advertising.h"

namespace sp::test {
namespace {

// Adds to the shared fixture a level won by one kill, the widgets of the end panels and a helper
// that carries a match through to its payment. The readers take balances from the saved keys, and
// ads and events from the engine's services, so the checks see what was stored or requested and
// not what the director's fields say.
class MatchEnd : public MatchTest {
  protected:
    Ref<GameObject> next_control;  // the win panel's descendant at 0, 7, 0, 0

    void SetUp() override {
        MatchTest::SetUp();
        level_points = {100};  // one kill wins
    }

    // The match scene plus the end-of-match widgets the shared fixture leaves out.
    GameManager& load_match() {
        return load([this](GameManager& g) { add_end_widgets(g); });
    }

    // Builds the win panel so that the next button is reached through the child indices 0, 7, 0,
    // 0. The reward images go into the same box only after the eight rows; placed earlier they
    // would shift the rows and move the button off that path.
    void add_end_widgets(GameManager& g) {
        Scene& s = g.scene();
        GameObject& win = s.create("WinPanel");
        GameObject& box = s.create("Box", &win);
        GameObject* exits = nullptr;
        for (int i = 0; i < 8; ++i)
            exits = &s.create("Row", &box);
        GameObject& slot = s.create("NextSlot", exits);
        next_control = s.create("NextButton", &slot);
        win.set_active(false);
        g.gameWinPanel = win;
        for (int i = 0; i < 4; ++i) {
            GameObject& image = s.create("rewardImg", &box);
            image.set_active(false);
            g.rewardsImg.emplace_back(image);
        }
        for (auto* text : {&g.coinsin_win, &g.rewardLvl, &g.headShotsBonusLvl, &g.killsLvl,
                           &g.headshotsLvl, &g.headShotsBonusLvlLose, &g.killsLvlLose,
                           &g.headshotsLvlLose, &g.playerPointsTextWin, &g.headshotTextLose,
                           &g.enemykillValuesLose, &g.enemyScoreValue, &g.playerScoreValueLose,
                           &g.battleRewards, &g.loadinginstructiontxt})
            *text = s.create("text").add_component<Text>();
        // The marks start hidden, so a later check that one is shown proves that it was switched
        // on.
        for (auto* object : {&g.double_coins, &g.double_gems, &g.double_reward, &g.LoadingDailog}) {
            *object = s.create("mark");
            (*object)->set_active(false);
        }
        g.loadingtexts = {"hint one", "hint two"};
    }

    // Kills to the target, waits for the prize panel, claims, and lets the win routine pay.
    void win(GameManager& g) {
        // objectiveCount holds points, 100 for each kill, so it is compared with 100 times the
        // target. With a target of 1 the loop makes a single kill.
        while (g.objectiveCount < 100 * g.maxEnemies)
            g.UpdateObjective();
        run_seconds(7.1);
        // A failed assertion leaves only this helper; the calling test goes on after it.
        ASSERT_TRUE(shown(g.rewardPanel));
        g.ClaimReward();
        // The claim only starts the win routine. Payment comes on a following frame, and a balance
        // read before it would still be the old one.
        frames(2);
    }

    int coins() { return engine.prefs().get_int("Coins"); }
    int gems() { return engine.prefs().get_int("gems"); }
    int grenades() { return engine.prefs().get_int("GrenadeCount"); }
    int medkits() { return engine.prefs().get_int("MedKitCount"); }
    // Counts the show requests of the whole test, so a second end of match in the same test reads
    // as 2.
    int interstitials() {
        const auto& requests = engine.service<Advertising>().local()->requests();
        return static_cast<int>(std::count_if(requests.begin(), requests.end(), [](auto& r) {
            return r.kind == AdRequest::Kind::show_interstitial;
        }));
    }
    // Kind, status and the full name must all agree, so a wrong map, level or mode within the name
    // counts as not sent.
    bool sent(ProgressionStatus status, const std::string& name) {
        for (const auto& e : engine.service<Analytics>().events())
            if (e.kind == AnalyticsEvent::Kind::progression && e.status == status && e.name == name)
                return true;
        return false;
    }
    bool sent_event(const std::string& name) {
        for (const auto& e : engine.service<Analytics>().events())
            if (e.kind == AnalyticsEvent::Kind::event && e.name == name) return true;
        return false;
    }
};

TEST_F(MatchEnd, WinWithThreeHeadshotsPaysTheBonusAndFreezesBehindThePanel) {
    GameManager& g = load_match();
    for (int i = 0; i < 3; ++i)
        g.AddHeadShots();
    win(g);

    EXPECT_EQ(engine.time().time_scale(), 0.0f);
    EXPECT_TRUE(shown(g.gameWinPanel));
    // The coins and gems vary from win to win, so their ranges are checked first and the balances
    // are then compared with the values drawn.
    EXPECT_GE(g.wincoins, 1000);
    EXPECT_LE(g.wincoins, 1999);
    EXPECT_GE(g.wingems, 3);
    EXPECT_LE(g.wingems, 7);
    // The three headshots pay 100 coins each on top of the drawn coins, and the balance started at
    // zero.
    EXPECT_EQ(coins(), g.wincoins + 300);
    EXPECT_EQ(gems(), g.wingems);
    EXPECT_EQ(g.pointsScored, g.wincoins + 300);
    EXPECT_EQ(g.rewardLvl->text, to_text(g.wincoins + 300));
    EXPECT_EQ(g.coinsin_win->text, to_text(g.wincoins + 300));
    EXPECT_EQ(g.headShotsBonusLvl->text, "150") << "the panel shows 50 per headshot";
    EXPECT_EQ(g.headshotsLvl->text, "3");
    EXPECT_EQ(g.killsLvl->text, "1");
    EXPECT_EQ(GameManager::headshotLvlScore, 0);
    EXPECT_TRUE(logged(concat("Reward Coins : ", coins())));
    EXPECT_TRUE(logged(concat("Reward gems : ", gems())));
    EXPECT_EQ(engine.prefs().get_int("unlockmode"), 1);
    EXPECT_FLOAT_EQ(engine.prefs().get_float("playerlevel"), 0.02f);
    EXPECT_EQ(engine.prefs().get_int("LevelsCompleted"), 1) << "counted for the rate prompts";
    EXPECT_EQ(interstitials(), 1);

    // A second claim pays nothing and does not run the win routine again.
    const int balance = coins();
    // The first claim closed the panel, so it is opened by hand to make a second claim possible.
    g.rewardPanel->set_active(true);
    g.ClaimReward();
    frames(3);
    EXPECT_FALSE(shown(g.rewardPanel));
    EXPECT_EQ(coins(), balance);
    EXPECT_EQ(engine.prefs().get_int("unlockmode"), 1);
}

TEST_F(MatchEnd, VictoryBannerShowsFromFourToSevenSecondsThenThePrize) {
    GameManager& g = load_match();
    g.gameMusic->play();
    g.UpdateObjective();
    run_seconds(3.9);
    EXPECT_FALSE(shown(g.victorypenal));
    EXPECT_FALSE(g.gamestopped);
    run_seconds(0.2);
    EXPECT_TRUE(shown(g.victorypenal));
    EXPECT_TRUE(g.gamestopped);
    EXPECT_FALSE(g.gameMusic->is_playing());
    EXPECT_FALSE(shown(g.cf2_penal)) << "the touch controls go";
    EXPECT_FALSE(shown(g.minimap));
    EXPECT_FALSE(shown(g.rewardPanel));
    // The runs of 3.9, 0.2 and 3.0 s add up to 7.1 s, just past the change from the banner to the
    // prize panel.
    run_seconds(3.0);
    EXPECT_FALSE(shown(g.victorypenal));
    EXPECT_TRUE(shown(g.rewardPanel));
    EXPECT_EQ(coins(), 0) << "nothing is paid before the claim";
}

TEST_F(MatchEnd, PrizeDrawPaysWhatItsTextSays) {
    GameManager& g = load_match();
    const int grenades_before = grenades();
    win(g);
    // Grenades are compared with the count before the win, because the match start has already
    // given two.
    const int dg = grenades() - grenades_before;
    const int dm = medkits();
    ASSERT_GE(g.rewardNum, 0);
    ASSERT_LE(g.rewardNum, 3);
    const struct {
        int grenades, medkits;
        const char* text;
        int image;
    } expected[] = {
        {1, 0, "I have Found 1 Grenade From the Environment While you were Fighting", 0},
        {0, 1, " I have Found 1 MedKit From the Environment While you were Fighting ", 1},
        {1, 1, "1 Grenade + 1 MedKit Rewarded", 3},
        {0, 0, "", -1},
    };
    // The draw in rewardNum picks the row: 0 is a grenade, 1 a medkit, 2 one of each with image 3,
    // and 3 nothing, for which neither text nor image is checked.
    const auto& e = expected[g.rewardNum];
    EXPECT_EQ(dg, e.grenades);
    EXPECT_EQ(dm, e.medkits);
    if (e.image >= 0) {
        EXPECT_EQ(g.rewardText->text, e.text);
        EXPECT_TRUE(g.rewardsImg[static_cast<size_t>(e.image)]->active_self());
    }
}

TEST_F(MatchEnd, CutsceneMatchShowsTheGiftAndPaysNoPrize) {
    GameManager& g = load_match();
    // Set directly, which spares the test the 25 s cutscene that sets it in play.
    g.donotgivereward = true;
    g.gun = scene().create("gift");
    g.gun->set_active(false);
    const int grenades_before = grenades();
    g.UpdateObjective();
    run_seconds(7.1);
    EXPECT_TRUE(shown(g.gun));
    EXPECT_EQ(grenades(), grenades_before);
    EXPECT_EQ(medkits(), 0);
    for (const auto& image : g.rewardsImg)
        EXPECT_FALSE(image->active_self());
}

TEST_F(MatchEnd, UnlockKeyRisesPerWinUpToTheLastLevel) {
    // A win raises the saved number by one and does not derive it from the level played: level 3
    // takes 0 to 1 and, played again, 1 to 2. Level 59 is the last that raises it; level 60 leaves
    // 59 in place and hides the next button.
    const struct {
        const char* name;
        int map, level, saved, expected;
        bool next_shown;
    } cases[] = {
        {"map 2 level 3", 2, 3, 0, 1, true},
        {"map 2 level 3 again", 2, 3, 1, 2, true},
        {"level 59 still raises", 1, 59, 59, 60, true},
        {"level 60 does not", 1, 60, 59, 59, false},
    };
    for (const auto& c : cases) {
        LevelSelection::currentMap = c.map;
        LevelSelection::currentLevel = c.level;
        // Map number and mode are both part of the key, as in UnlockLevels2Campaign, so each map
        // and mode keeps its own progress.
        const std::string key = concat("UnlockLevels", c.map, "Campaign");
        engine.prefs().set_int(key, c.saved);
        // The level data still has a single entry. It stands in for the missing levels 3, 59 and
        // 60, so one kill wins every row.
        GameManager& g = load_match();
        win(g);
        EXPECT_EQ(engine.prefs().get_int(key), c.expected) << c.name;
        EXPECT_EQ(next_control->active_self(), c.next_shown) << c.name;
    }
    EXPECT_EQ(engine.prefs().get_int("unlockmode"), 4) << "every win counts";
    EXPECT_EQ(engine.prefs().get_int("UnlockLevels2MinigunFuryMode"), 0);
}

// The store commits once per frame: every key a win pays must change on one frame, so a
// process killed in between keeps all of the win or none of it.
TEST_F(MatchEnd, EveryKeyOfTheWinChangesOnTheSameFrame) {
    LevelSelection::currentMap = 2;
    LevelSelection::currentLevel = 3;
    GameManager& g = load_match();
    // The win helper is not used here: it runs two frames after the claim and would hide on which
    // of them the keys change.
    while (g.objectiveCount < 100 * g.maxEnemies)
        g.UpdateObjective();
    run_seconds(7.1);
    ASSERT_TRUE(shown(g.rewardPanel));
    const std::vector<std::string> keys = {
        "UnlockLevels2Campaign", "unlockmode", "playerlevel", "Coins", "gems", "LevelsCompleted"};
    // Each key is read both as an integer and as a float, since playerlevel is a float and the
    // others are integers. A change then shows in the text whichever type the key has.
    auto snapshot = [&] {
        std::vector<std::string> out;
        for (const std::string& key : keys)
            out.push_back(concat(engine.prefs().get_int(key), "/", engine.prefs().get_float(key)));
        return out;
    };
    const std::vector<std::string> before = snapshot();
    g.ClaimReward();
    int changed_frames = 0;
    for (int frame = 0; frame < 4; ++frame) {
        const std::vector<std::string> old = snapshot();
        frames(1);
        const std::vector<std::string> now = snapshot();
        int changed = 0;
        for (size_t k = 0; k < keys.size(); ++k)
            changed += now[k] != old[k];
        // Frames on which nothing changed are passed over; on any other frame all six keys must
        // have moved together.
        if (changed == 0) continue;
        ++changed_frames;
        EXPECT_EQ(changed, static_cast<int>(keys.size())) << "frame " << frame;
    }
    EXPECT_EQ(changed_frames, 1);
    EXPECT_NE(snapshot(), before);
}

TEST_F(MatchEnd, MinigunWinRaisesItsOwnKeyAndPlayerLevelStopsAtOne) {
    LevelSelection::currentMode = GameMode::MinigunFuryMode;
    // Starts at the limit, where the 0.02 that a win adds must not take the value above 1.
    engine.prefs().set_float("playerlevel", 1.0f);
    GameManager& g = load_match();
    win(g);
    EXPECT_EQ(engine.prefs().get_int("UnlockLevels1MinigunFuryMode"), 1);
    EXPECT_EQ(engine.prefs().get_int("UnlockLevels1Campaign"), 0);
    EXPECT_FLOAT_EQ(engine.prefs().get_float("playerlevel"), 1.0f);
}

TEST_F(MatchEnd, DoublingOnTheWinPanelPaysEveryPressAndRefreezes) {
    GameManager& g = load_match();
    g.AddHeadShots();
    win(g);
    // The win paid the drawn coins plus 100 for the headshot. A doubling adds the drawn coins
    // alone.
    const int after_win = coins();
    g.windoublcoins();
    EXPECT_EQ(coins(), after_win + g.wincoins) << "the headshot part was already reset";
    EXPECT_TRUE(shown(g.double_coins));
    EXPECT_EQ(engine.time().time_scale(), 1.0f);
    // Doubling coins or gems lets the game run for one second and then freezes it again; 1.05 s is
    // just past that.
    run_seconds(1.05);
    EXPECT_EQ(engine.time().time_scale(), 0.0f);
    g.windoublcoins();
    EXPECT_EQ(coins(), after_win + 2 * g.wincoins) << "nothing limits a doubling";

    const int gems_before = gems();
    g.rewarddoublegems();
    EXPECT_EQ(gems(), gems_before + g.wingems);
    EXPECT_TRUE(shown(g.double_gems));
    run_seconds(1.05);
    EXPECT_EQ(engine.time().time_scale(), 0.0f);

    const struct {
        int prize, grenades, medkits;
        const char* text;
    } prizes[] = {{0, 2, 0, "2 Grenade Rewarded"},
                  {1, 0, 2, "2 MedKit Rewarded"},
                  {2, 1, 1, "1 Grenade + 1 MedKit Rewarded"},
                  {3, 0, 0, nullptr}};
    // Each draw is set by hand instead of waiting for chance. A doubled 0 or 1 gives two of its
    // kind, while a doubled 2 gives one of each.
    for (const auto& p : prizes) {
        const int gr = grenades(), md = medkits();
        // Cleared so that prize 3, which gives nothing and writes no text, leaves an empty string
        // behind.
        g.rewardText->text = "";
        g.rewardNum = p.prize;
        g.windoublereward();
        EXPECT_EQ(grenades() - gr, p.grenades) << p.prize;
        EXPECT_EQ(medkits() - md, p.medkits) << p.prize;
        EXPECT_EQ(g.rewardText->text, p.text ? p.text : "") << p.prize;
    }
    EXPECT_TRUE(shown(g.double_reward));
    EXPECT_EQ(engine.time().time_scale(), 1.0f);
    // Doubling the prize keeps the game running for five seconds instead of one: still running at
    // 4.9 s, frozen at 5.1 s.
    run_seconds(4.9);
    EXPECT_EQ(engine.time().time_scale(), 1.0f);
    run_seconds(0.2);
    EXPECT_EQ(engine.time().time_scale(), 0.0f);
}

// Winning takes five kills here, so the single kill made before a death does not meet the target
// and the match can still be lost.
class MatchLoss : public MatchEnd {
  protected:
    void SetUp() override {
        MatchEnd::SetUp();
        level_points = {500};
    }
};

TEST_F(MatchEnd, ADeathAfterTheWinningKillDoesNotLoseTheLevel) {
    GameManager& g = load_match();
    // The target is met before the death, and that already decides the match: Death leaves loosed
    // unset although the banner is still three seconds away.
    while (g.objectiveCount < 100 * g.maxEnemies)
        g.UpdateObjective();
    run_seconds(1.0);
    g.Death();  // shot down while the victory banner is on its way
    // Together with the 1.0 s before the death this makes 7.1 s, past the 1 s delay of a loss
    // panel as well as the 7 s of the prize panel.
    run_seconds(6.1);
    EXPECT_FALSE(g.loosed);
    EXPECT_FALSE(shown(g.gameLoosePanel));
    EXPECT_FALSE(sent(ProgressionStatus::Fail, "Level 0 Start Map War StreetsModeCampaignFailed"));
    ASSERT_TRUE(shown(g.rewardPanel)) << "the win goes on";
    g.ClaimReward();
    frames(2);
    EXPECT_TRUE(shown(g.gameWinPanel));
}

TEST_F(MatchLoss, LossShowsThePanelReportsFailureAndMutesLater) {
    GameManager& g = load_match();
    g.AddHeadShots();
    g.AddHeadShots();
    g.UpdateObjective();
    g.Death();
    run_seconds(1.05);
    EXPECT_TRUE(shown(g.gameLoosePanel));
    EXPECT_EQ(g.headShotsBonusLvlLose->text, "100");
    EXPECT_EQ(g.killsLvlLose->text, "1");
    EXPECT_EQ(g.headshotsLvlLose->text, "2");
    EXPECT_EQ(GameManager::headshotLvlScore, 0);
    EXPECT_EQ(engine.time().time_scale(), 1.0f) << "a loss does not freeze the game";
    EXPECT_EQ(coins(), 0) << "a loss pays nothing";
    EXPECT_EQ(engine.prefs().get_int("LevelsCompleted"), 0);
    EXPECT_EQ(interstitials(), 1);
    EXPECT_TRUE(sent(ProgressionStatus::Fail, "Level 0 Start Map War StreetsModeCampaignFailed"));
    EXPECT_TRUE(sent_event("Level_0StartMap_WarStreetsModeCampaignFailed"));
    EXPECT_FALSE(g.streakSource->mute);
    run_seconds(5.0);
    EXPECT_TRUE(g.streakSource->mute) << "five seconds later every source is muted";

    g.gameloose_coins_double();
    g.gameloose_coins_double();
    EXPECT_EQ(coins(), 200) << "100 per press; the headshots were reset";
    g.gameloose_gems_double();
    EXPECT_EQ(gems(), 5);
    EXPECT_TRUE(shown(g.double_coins));
    EXPECT_TRUE(shown(g.double_gems));
}

TEST_F(MatchLoss, LossDoublePrizeNeverGivesBoth) {
    GameManager& g = load_match();
    g.Death();
    run_seconds(1.1);
    bool seen[2] = {false, false};
    // The prize is drawn anew on each press, so many presses are made. Each must give two of one
    // kind, and over 40 presses both kinds have to turn up.
    for (int i = 0; i < 40; ++i) {
        const int gr = grenades(), md = medkits();
        g.looserewarddouble();
        const int dg = grenades() - gr, dm = medkits() - md;
        ASSERT_TRUE((dg == 2 && dm == 0) || (dg == 0 && dm == 2)) << dg << " " << dm;
        EXPECT_NE(g.rewardText->text, "1 Grenade + 1 MedKit Rewarded");
        // The assertion above leaves only 0 or 2 for dm, so the comparison gives index 0 for
        // grenades and 1 for medkits.
        seen[dm == 2] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "both prizes come up";
    EXPECT_TRUE(shown(g.double_reward));
}

TEST_F(MatchEnd, WinSendsTheCompletedEventsForTheMap) {
    LevelSelection::currentMap = 2;
    LevelSelection::currentLevel = 3;
    GameManager& g = load_match();
    win(g);
    EXPECT_TRUE(
        sent(ProgressionStatus::Complete, "Level 3 Start Map Terror slumsModeCampaignCompleted"));
    EXPECT_TRUE(sent_event("Level_3StartMap_TerrorslumsModeCampaignCompleted"));
}

TEST_F(MatchEnd, RestartReloadsTheRunningSceneWithTheSameLevel) {
    LevelSelection::currentLevel = 4;
    GameManager& g = load_match();
    // The headshots and the frozen clock are what a played match leaves behind. Restart has to
    // clear both, as its loading wait runs on scaled time and would not end at a time scale of
    // zero.
    GameManager::headshotLvlScore = 2;
    engine.time().set_time_scale(0.0f);
    g.Restart();
    g.Restart();  // a second press while the loading screen waits is ignored
    EXPECT_EQ(engine.time().time_scale(), 1.0f);
    EXPECT_EQ(GameManager::headshotLvlScore, 0);
    EXPECT_TRUE(shown(g.LoadingDailog));
    const std::string hint = g.loadinginstructiontxt->text;
    EXPECT_TRUE(hint == "hint one" || hint == "hint two") << hint;
    const int loads = engine.scenes().loads_completed();
    run_seconds(3.9);
    EXPECT_FALSE(g.asyncLevelLoad) << "the load starts after 4 s";
    // Steps frame by frame to stop just when the load begins, so the three frames below fall in
    // its early part. The limit of 30 ends the loop if the load never begins.
    for (int i = 0; i < 30 && !g.asyncLevelLoad; ++i)
        frames(1);
    ASSERT_TRUE(g.asyncLevelLoad);
    frames(3);
    // The bar shows the progress as read during the frame, one step behind the load.
    const float fill = g.loadingBar->fill_amount();
    EXPECT_GT(fill, 0.0f);
    // The progress rises by about a tenth in a frame, so a bar one step behind differs by 0.1 and
    // stays within 0.15.
    EXPECT_NEAR(fill, g.asyncLevelLoad->progress(), 0.15f);
    EXPECT_EQ(g.loadingText->text, concat(round_to_int(100.0f * fill), "%"));
    frames(SceneManager::kAsyncFrames + 2);
    EXPECT_EQ(engine.scenes().loads_completed(), loads + 1);
    EXPECT_EQ(engine.scenes().active_scene_name(), "MapOne");
    EXPECT_EQ(LevelSelection::currentLevel, 4);
}

TEST_F(MatchEnd, NextLevelAndHomeGoToTheMenuWithTheirFlags) {
    // The real menu builder is registered and not an empty scene, because the checks below read
    // what the menu saves on arrival.
    engine.scenes().add_scene(kMainMenuScene, build_main_menu_scene);
    LevelSelection::currentLevel = 4;
    GameManager& g = load_match();
    g.Next_Level();
    g.Next_Level();
    EXPECT_EQ(LevelSelection::currentLevel, 5) << "one level further, once";
    EXPECT_EQ(engine.prefs().get_int("levelcomplete"), 1);
    run_seconds(4.1);
    frames(SceneManager::kAsyncFrames + 2);
    EXPECT_EQ(engine.scenes().active_scene_name(), "MainMenu");
    EXPECT_EQ(engine.prefs().get_int("FirstTime"), 1) << "the menu ran the first-run set-up";
    EXPECT_EQ(engine.prefs().get_int("Coins"), 500);

    GameManager& again = load_match();
    GameManager::headshotLvlScore = 3;
    again.Home();
    // Next_Level wrote 1 to this key. After Home it is 0, and the level stays at 5 instead of
    // moving on.
    EXPECT_EQ(engine.prefs().get_int("levelcomplete"), 0);
    EXPECT_EQ(LevelSelection::currentLevel, 5);
    EXPECT_EQ(GameManager::headshotLvlScore, 0);
    run_seconds(4.1);
    frames(SceneManager::kAsyncFrames + 2);
    EXPECT_EQ(engine.scenes().active_scene_name(), "MainMenu");
    EXPECT_EQ(engine.prefs().get_int("Coins"), 500) << "the first-run set-up ran only once";
}

// An exit taken while a doubling has the win panel running for a moment must still load:
// the doubling's re-freeze would otherwise stop the loading wait, which runs on scaled time.
TEST_F(MatchEnd, ExitDuringADoublingStillLoads) {
    engine.scenes().add_scene(kMainMenuScene, build_main_menu_scene);
    GameManager& g = load_match();
    win(g);
    g.windoublereward();
    // The doubling's five seconds end at 5.0 s, while the exit pressed at 2.0 s waits until 6.0 s.
    // The re-freeze would therefore fall inside the wait, and it must not take effect.
    run_seconds(2.0);
    g.Next_Level();
    run_seconds(4.1);
    EXPECT_EQ(engine.time().time_scale(), 1.0f);
    EXPECT_TRUE(g.asyncLevelLoad) << "the loading wait ran out";
    frames(SceneManager::kAsyncFrames + 2);
    EXPECT_EQ(engine.scenes().active_scene_name(), "MainMenu");
}

TEST_F(MatchEnd, RewardCheckUnfreezesTwice) {
    GameManager& g = load_match();
    engine.time().set_time_scale(0.0f);
    g.rewardcheck();
    EXPECT_EQ(engine.time().time_scale(), 1.0f);
    run_seconds(0.5);
    // Changed between the two unfreezes, so that a return to 1.0 can only come from the second
    // one, due during the next run.
    engine.time().set_time_scale(0.5f);
    run_seconds(1.0);
    EXPECT_EQ(engine.time().time_scale(), 1.0f);
}

// The saved currentmap of 2 picks the map object, while currentMap 3 goes into the analytics
// names, where the third map is Sand Trap. The spawner is kept in a field so that a test can ask
// which of its spawn calls are still pending.
class TdmEnd : public MatchEnd {
  protected:
    void SetUp() override {
        MatchEnd::SetUp();
        LevelSelection::currentMode = GameMode::TDM;
        LevelSelection::currentMap = 3;
        engine.prefs().set_int("currentmap", 2);
    }
    Ref<SpawnManager> spawner;
    GameManager& load_tdm() {
        return load([this](GameManager& g) {
            add_end_widgets(g);
            spawner = g.scene().create("Spawner").add_component<SpawnManager>();
            g.currentSpawn = spawner;
        });
    }
};

TEST_F(TdmEnd, WinPaysOnceFillsTheResultsAndStopsTheSpawner) {
    GameManager& g = load_tdm();
    // Spawning must be pending at this point, or the later check that it has stopped would prove
    // nothing.
    ASSERT_TRUE(spawner->is_invoking("SpawnEnemyBots"));
    g.AddHeadShots();
    g.AddPlayerKilled();
    // Twenty kills at ten points reach the 200. The last one ends the match within the call, so no
    // frame is run before the checks.
    for (int i = 0; i < 20; ++i)
        g.AddEnemiesKilled();
    EXPECT_TRUE(shown(g.gameWinPanelTDM));
    EXPECT_EQ(coins(), 2000);
    EXPECT_EQ(gems(), 10);
    EXPECT_EQ(engine.prefs().get_int("TDMWins"), 1);
    EXPECT_TRUE(logged("Reward Coins : 2000"));
    EXPECT_TRUE(logged("Reward gems : 10"));
    // This text holds the 20 kills and not the 200 points, while the enemy's value is the 10
    // points from one lost team mate.
    EXPECT_EQ(g.playerPointsTextWin->text, "20");
    EXPECT_EQ(g.enemyScoreValue->text, "10");
    EXPECT_EQ(g.battleRewards->text, "5050");
    // The score is a figure of its own: 5050 here, against the 2000 coins that were paid.
    EXPECT_EQ(g.pointsScored, 5050);
    EXPECT_EQ(g.playerScore, 0);
    EXPECT_EQ(g.headShots, 0);
    EXPECT_FALSE(spawner->is_invoking("SpawnEnemyBots"));
    EXPECT_FALSE(spawner->is_invoking("SpawnFriendlyBot"));
    EXPECT_EQ(interstitials(), 1);
    EXPECT_TRUE(sent(ProgressionStatus::Complete, "Level 0 Start Map Sand TrapModeTDMCompleted"));
    EXPECT_TRUE(sent_event("Level_0StartMap_SandTrapModeTDMCompleted"));
    EXPECT_EQ(engine.prefs().get_int("unlockmode"), 0) << "team deathmatch unlocks nothing";
}

TEST_F(TdmEnd, LossPaysTheConsolationAndHomeRunsTheEndAgain) {
    engine.scenes().add_scene(kMainMenuScene, build_main_menu_scene);
    GameManager& g = load_tdm();
    // Each death gives the enemy ten points, so the twentieth reaches 200 and ends the match,
    // which pays 300 coins and 5 gems once.
    for (int i = 0; i < 20; ++i)
        g.Death();
    EXPECT_TRUE(shown(g.gameLoosePanelTDM));
    EXPECT_EQ(coins(), 300);
    EXPECT_EQ(gems(), 5);
    EXPECT_EQ(engine.prefs().get_int("TDMLoose"), 1);
    EXPECT_EQ(g.enemykillValuesLose->text, "20");
    EXPECT_EQ(g.playerScoreValueLose->text, "0");
    EXPECT_TRUE(sent(ProgressionStatus::Fail, "Level 0 Start Map Sand TrapModeTDMFailed"));
    EXPECT_TRUE(sent_event("Level_0StartMap_SandTrapModeTDMFailed"));

    g.Home();
    EXPECT_EQ(interstitials(), 2) << "the exit's own end of match asks again";
    EXPECT_EQ(coins(), 300) << "the exit pays nothing";
    EXPECT_EQ(LevelSelection::currentLevel, 0);
}

}  // namespace
}  // namespace sp::test
