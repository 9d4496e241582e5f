#include "services/advertising.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"

namespace sp {
namespace {

using Kind = AdRequest::Kind;

class AdvertisingTest : public test::EngineTest {
  protected:
    Advertising& ads = engine.service<Advertising>();
    LocalAdsBackend& local = *ads.local();
};

TEST_F(AdvertisingTest, EveryRequestIsRecordedAndLoggedInOneLine) {
    ads.show_banner();
    ads.hide_banner();
    ads.request_rectangle_banner(BannerPosition::BottomLeft);
    ads.set_rectangle_banner_active(true);
    ads.show_interstitial(AdPlacement::PlaceHolder_GamePlay);
    ads.show_ad_suite();
    ads.hide_rectangle_banner();
    ads.set_rectangle_banner_active(false);

    const std::vector<AdRequest> expected = {
        {Kind::show_banner, ""},
        {Kind::hide_banner, ""},
        {Kind::request_rectangle_banner, "BottomLeft"},
        {Kind::set_rectangle_banner_active, "true"},
        {Kind::show_interstitial, "PlaceHolder_GamePlay"},
        {Kind::show_ad_suite, ""},
        {Kind::hide_rectangle_banner, ""},
        {Kind::set_rectangle_banner_active, "false"},
    };
    EXPECT_EQ(local.requests(), expected);
    EXPECT_EQ(engine.log().count("ads: "), static_cast<int>(expected.size()));
    EXPECT_TRUE(logged("ads: show interstitial PlaceHolder_GamePlay (nothing shown)"));
    EXPECT_TRUE(logged("ads: request rectangle banner at BottomLeft"));
}

TEST_F(AdvertisingTest, RectangleBannerFlagFollowsTheGamesWrites) {
    EXPECT_FALSE(ads.rectangle_banner_active());
    ads.set_rectangle_banner_active(true);
    EXPECT_TRUE(ads.rectangle_banner_active());
    ads.set_rectangle_banner_active(false);
    EXPECT_FALSE(ads.rectangle_banner_active());
}

TEST_F(AdvertisingTest, RewardedVideoCompletesOnlyWhenATestSaysSo) {
    int rewards = 0;
    ASSERT_TRUE(ads.rewarded_video_available());
    ads.show_rewarded_video([&rewards] { ++rewards; });
    frames(600);
    EXPECT_EQ(rewards, 0) << "the local backend never finishes a video by itself";
    EXPECT_TRUE(local.rewarded_video_pending());

    EXPECT_TRUE(local.complete_rewarded_video());
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(local.complete_rewarded_video()) << "a video pays once";
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdvertisingTest, NewerRewardedRequestReplacesAnUnwatchedOne) {
    int first = 0;
    int second = 0;
    ads.show_rewarded_video([&first] { ++first; });
    ads.show_rewarded_video([&second] { ++second; });
    local.complete_rewarded_video();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdvertisingTest, EmptyCallbackIsSafeToComplete) {
    ads.show_rewarded_video({});
    EXPECT_TRUE(local.complete_rewarded_video());
}

TEST_F(AdvertisingTest, EmptyBackendIsRefused) {
    ads.set_backend(nullptr);
    EXPECT_TRUE(logged("refused an empty backend"));
    EXPECT_EQ(ads.local(), &local);
}

}  // namespace
}  // namespace sp
