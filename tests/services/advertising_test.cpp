/*
 * Drives the advertising service together with its local backend, checking both what the caller
 * sees, such as rewards and flags, and the list of requests the backend keeps. Requests go in
 * through `ads` and are inspected through `local`, the backend that this same service holds.
 * Unless videos are held, a rewarded video finishes inside the show call; the held fixture leaves
 * it pending until the test completes it, which separates the request from the reward.
 */
#include "services/advertising.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/engine_fixture.h"

namespace sp {
namespace {

using Kind = AdRequest::Kind;

class AdvertisingTest : public test::EngineTest {
  protected:
    // Must stay above `local`: members are initialised in declaration order, and `local` is read
    // through this reference.
    Advertising& ads = engine.service<Advertising>();
    LocalAdsBackend& local = *ads.local();
};

// Videos a test plays to their end itself.
class HeldVideosTest : public AdvertisingTest {
  protected:
    // Runs once `local` is bound and before the test body, so even the first video is held.
    void SetUp() override { local.hold_videos(true); }
};

TEST_F(AdvertisingTest, WithNothingToShowARewardedVideoPaysAtOnceAndOnlyOnce) {
    int rewards = 0;
    ASSERT_TRUE(ads.rewarded_video_available());
    ads.show_rewarded_video([&rewards] { ++rewards; });
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(local.rewarded_video_pending());
    EXPECT_FALSE(local.complete_rewarded_video()) << "a video pays once";
    // Sixty frames would bring out a second reward queued for later instead of paid in the call.
    frames(60);
    EXPECT_EQ(rewards, 1);
    ads.show_rewarded_video([&rewards] { ++rewards; });
    EXPECT_EQ(rewards, 2) << "each video pays";
    EXPECT_EQ(local.requests().back(), (AdRequest{Kind::show_rewarded_video, ""}));
}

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
    // Eight requests must give exactly eight "ads: " lines, so a request that logs twice or not at
    // all fails here.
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

TEST_F(AdvertisingTest, ARewardThatAsksForAnotherVideoLeavesItPending) {
    int rewards = 0;
    // Needs a named std::function type, because the lambda passes itself on by reference; with
    // `auto` it could not refer to itself.
    std::function<void()> again = [&] {
        ++rewards;
        ads.show_rewarded_video(again);
    };
    ads.show_rewarded_video(again);
    // The request made inside the reward is not paid on the spot, or the two would call each other
    // without end. It waits, and completing it takes the count from 1 to 2.
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(local.rewarded_video_pending());
    EXPECT_TRUE(local.complete_rewarded_video());
    EXPECT_EQ(rewards, 2);
}

TEST_F(HeldVideosTest, RewardedVideoCompletesOnlyWhenATestSaysSo) {
    int rewards = 0;
    ASSERT_TRUE(ads.rewarded_video_available());
    ads.show_rewarded_video([&rewards] { ++rewards; });
    frames(600);
    EXPECT_EQ(rewards, 0) << "a held video is not finished by time passing";
    EXPECT_TRUE(local.rewarded_video_pending());

    EXPECT_TRUE(local.complete_rewarded_video());
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(local.complete_rewarded_video()) << "a video pays once";
    EXPECT_EQ(rewards, 1);
}

TEST_F(HeldVideosTest, NewerRewardedRequestReplacesAnUnwatchedOne) {
    int first = 0;
    int second = 0;
    ads.show_rewarded_video([&first] { ++first; });
    ads.show_rewarded_video([&second] { ++second; });
    // Completes only the newer request: the older callback was dropped unpaid, so `first` stays 0.
    local.complete_rewarded_video();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(HeldVideosTest, EmptyCallbackIsSafeToComplete) {
    // Calling an empty std::function throws, so completion has to test for one, yet it still
    // reports a finished video.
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
