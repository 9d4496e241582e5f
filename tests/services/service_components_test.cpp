// The services' scene components: the crash-report diagnostic and the rectangle-banner panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine_fixture.h"
#include "services/AnalyticsStartup.h"
#include "services/CrashReportCheck.h"
#include "services/NativeBannerAdSCript.h"
#include "services/advertising.h"
#include "services/crash_reporter.h"
#include "services/local_ads_backend.h"

namespace sp {
namespace {

using Kind = AdRequest::Kind;

class ServiceComponents : public test::EngineTest {};

TEST_F(ServiceComponents, CrashCheckRaisesOnTheFirstFrameThenEverySixtyFirst) {
    CrashReporter& crashes = engine.service<CrashReporter>();
    GameObject& probe = scene().create("CrashProbe");
    auto& check = probe.add_component<CrashReportCheck>();
    int other_updates = 0;
    struct Counter : Component {
        int* n;
        explicit Counter(int* count) : n(count) {}
        void update() override { ++*n; }
    };
    probe.add_component<Counter>(&other_updates);
    frames(1);
    ASSERT_EQ(crashes.reports().size(), 1u);
    EXPECT_NE(crashes.reports()[0].find("test exception please ignore"), std::string::npos);
    EXPECT_TRUE(logged("Exception in update of 'CrashProbe': test exception please ignore"));
    EXPECT_EQ(check.updatesBeforeException, 60);
    EXPECT_EQ(other_updates, 1) << "the frame goes on with the next component";
    frames(60);
    EXPECT_EQ(crashes.reports().size(), 1u);
    frames(1);
    EXPECT_EQ(crashes.reports().size(), 2u) << "the 62nd frame is the 61st after the first";
}

TEST_F(ServiceComponents, BannerPanelSwapsBannersEachTimeItShowsAndHides) {
    Advertising& ads = engine.service<Advertising>();
    GameObject& panel = scene().create("OfferPanel");
    panel.set_active(false);
    panel.add_component<NativeBannerAdSCript>().NativePos = BannerPosition::BottomRight;
    for (int round = 0; round < 2; ++round) {
        panel.set_active(true);
        EXPECT_TRUE(ads.rectangle_banner_active());
        panel.set_active(false);
        EXPECT_FALSE(ads.rectangle_banner_active());
    }
    const std::vector<AdRequest> cycle = {
        {Kind::hide_banner, ""},
        {Kind::request_rectangle_banner, "BottomRight"},
        {Kind::set_rectangle_banner_active, "true"},
        {Kind::show_banner, ""},
        {Kind::hide_rectangle_banner, ""},
        {Kind::set_rectangle_banner_active, "false"},
    };
    std::vector<AdRequest> expected = cycle;
    expected.insert(expected.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(ads.local()->requests(), expected);
}

TEST_F(ServiceComponents, AnalyticsStartupKeepsTheAppOnlyWhenThePlatformIsAvailable) {
    for (int status : {0, 3}) {
        engine.service<AnalyticsPlatform>().set_status(status);
        auto& startup =
            scene().create("Analytics " + std::to_string(status)).add_component<AnalyticsStartup>();
        EXPECT_FALSE(startup.app) << "none until initialised";
        frames(2);
        EXPECT_EQ(startup.app.has_value(), status == 0) << status;
    }
    EXPECT_TRUE(logged("analytics platform: not available (status 3)"));
    EXPECT_EQ(engine.log().count("dependency check"), 2) << "one check each, no retry";
}

}  // namespace
}  // namespace sp
