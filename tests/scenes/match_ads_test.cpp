// What the gameplay scenes ask of the advertising service: the pause panels carry a rectangle
// banner and the pause an interstitial; the medkit panel's video pays a medkit.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "scenes/scene_fixture.h"
#include "services/advertising.h"
#include "services/local_ads_backend.h"

namespace sp::test {
namespace {

using Kind = AdRequest::Kind;

// The local backend keeps a list of the requests made to it. A test notes the list's length with
// mark(), acts, and reads what was added with since(), so requests from loading the scene do not
// count.
class MatchAds : public GameplaySceneTest {
  protected:
    // The requests made from now on.
    std::vector<AdRequest> since(size_t mark) {
        const auto& all = engine.service<Advertising>().local()->requests();
        // Returns a copy, which later requests do not alter. The min keeps the start within the
        // list: a mark beyond its end gives an empty result instead of an invalid range.
        return {all.begin() + static_cast<long>(std::min(mark, all.size())), all.end()};
    }
    size_t mark() { return engine.service<Advertising>().local()->requests().size(); }
};

TEST_F(MatchAds, PauseSwapsInTheRectangleBannerAndAsksForAnInterstitialResumeSwapsBack) {
    struct Case {
        const char* scene;
        GameMode mode;
    };
    // The campaign and the team match are separate scenes, and both must send the same requests.
    for (const Case& c : {Case{"MapOne", GameMode::Campaign}, Case{"TDM", GameMode::TDM}}) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(start(c.scene, c.mode, 1, 0));
        frames(2);
        GameManager& gm = director();
        size_t before = mark();
        gm.Pause();
        // Compared as a whole, so the order counts too, and an additional request fails the test
        // just as a missing one does.
        const std::vector<AdRequest> paused = {
            {Kind::hide_banner, ""},
            {Kind::request_rectangle_banner, "Bottom"},
            {Kind::set_rectangle_banner_active, "true"},
            {Kind::show_interstitial, "PlaceHolder_GamePlay"},
        };
        EXPECT_EQ(since(before), paused);
        EXPECT_TRUE(engine.service<Advertising>().rectangle_banner_active());
        // A new mark leaves out the four requests of the pause, so the next comparison sees only
        // what Resume sends.
        before = mark();
        gm.Resume();
        const std::vector<AdRequest> resumed = {
            {Kind::show_banner, ""},
            {Kind::hide_rectangle_banner, ""},
            {Kind::set_rectangle_banner_active, "false"},
        };
        EXPECT_EQ(since(before), resumed);
        EXPECT_FALSE(engine.service<Advertising>().rectangle_banner_active());
    }
}

TEST_F(MatchAds, MedkitVideoPaysOneMedkitWhenWatched) {
    ASSERT_TRUE(start("MapOne", GameMode::Campaign, 1, 0));
    frames(2);
    GameManager& gm = director();
    ASSERT_TRUE(gm.medKitPanel);
    Transform* video = gm.medKitPanel->transform().find("Box/VideoButton");
    ASSERT_TRUE(video);
    auto* button = video->game_object().get_component<Button>();
    ASSERT_TRUE(button);
    const int before = gm.medKitsLeft;
    gm.medKitPanel->set_active(true);
    ASSERT_TRUE(button->click());
    // Checked straight after the click with no frame run: unless videos are held, the local
    // backend finishes one and pays within the click.
    EXPECT_EQ(gm.medKitsLeft, before + 1);

    // A video that is never watched to its end pays nothing.
    engine.service<Advertising>().local()->hold_videos(true);
    // The click is still accepted while videos are held; only the reward is missing.
    ASSERT_TRUE(button->click());
    // Still one more than at the start, the medkit of the first video, while the second video
    // stays pending.
    EXPECT_EQ(gm.medKitsLeft, before + 1);
    EXPECT_TRUE(engine.service<Advertising>().local()->rewarded_video_pending());
}

}  // namespace
}  // namespace sp::test
