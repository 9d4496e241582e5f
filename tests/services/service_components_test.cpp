// The services' scene components: the crash-report diagnostic and the rectangle-banner panel.
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <thread>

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
    // Sits on the same object and is added after the check, so it shows whether an exception in
    // one component stops the next from updating.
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
    // The first raise set the counter to 60. Frames 2 to 61 use it up quietly and frame 62 raises
    // again.
    frames(60);
    EXPECT_EQ(crashes.reports().size(), 1u);
    frames(1);
    EXPECT_EQ(crashes.reports().size(), 2u) << "the 62nd frame is the 61st after the first";
}

TEST_F(ServiceComponents, BannerPanelSwapsBannersEachTimeItShowsAndHides) {
    Advertising& ads = engine.service<Advertising>();
    GameObject& panel = scene().create("OfferPanel");
    // The panel is switched off before the component is added, so NativePos is set before the
    // first showing requests a banner with it.
    panel.set_active(false);
    panel.add_component<NativeBannerAdSCript>().NativePos = BannerPosition::BottomRight;
    // A second round catches work done only on the first activation.
    for (int round = 0; round < 2; ++round) {
        panel.set_active(true);
        EXPECT_TRUE(ads.rectangle_banner_active());
        panel.set_active(false);
        EXPECT_FALSE(ads.rectangle_banner_active());
    }
    // Showing makes the first three requests and hiding the last three. The ordinary banner is
    // hidden before the rectangle is requested and comes back before the rectangle is hidden.
    const std::vector<AdRequest> cycle = {
        {Kind::hide_banner, ""},
        {Kind::request_rectangle_banner, "BottomRight"},
        {Kind::set_rectangle_banner_active, "true"},
        {Kind::show_banner, ""},
        {Kind::hide_rectangle_banner, ""},
        {Kind::set_rectangle_banner_active, "false"},
    };
    std::vector<AdRequest> expected = cycle;
    // Appends from `cycle`, not from `expected` itself, because a vector may not insert a range of
    // its own elements.
    expected.insert(expected.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(ads.local()->requests(), expected);
}

// Lets a test hold the platform's worker until it opens the gate; opens it when it goes, so a
// failed check never leaves the engine waiting for the worker.
class Gate {
  public:
    ~Gate() { open(); }
    // May be called again, as the destructor does after a test has opened the gate: a promise
    // throws if its value is set twice, and the flag prevents that.
    void open() {
        if (!opened_) gate_.set_value();
        opened_ = true;
    }
    // Returns a copy, so the worker can wait on its own handle to the shared state even after the
    // gate object is gone.
    std::shared_future<void> passage() const { return passage_; }

  private:
    std::promise<void> gate_;
    // Has to follow `gate_`, from which it is initialised. The future can be taken from a promise
    // only once, so it is shared here for repeated use.
    std::shared_future<void> passage_ = gate_.get_future().share();
    bool opened_ = false;
};

TEST_F(ServiceComponents, AnalyticsStartupKeepsTheAppOnlyWhenThePlatformIsAvailable) {
    struct Case {
        const char* what;
        AnalyticsPlatform::Check check;
        bool app;
        const char* logged;
    };
    // A result of 0 means available; any other status is reported as it is, and a check that
    // throws counts as -1. The throwing lambda names its return type because it would otherwise be
    // deduced as void.
    const Case cases[] = {
        {"available", [] { return 0; }, true, nullptr},
        {"missing dependency", [] { return 3; }, false, "not available (status 3)"},
        {"check throws", []() -> int { throw std::runtime_error("no platform"); }, false,
         "not available (status -1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.service<AnalyticsPlatform>().set_check(c.check);
        auto& startup = scene().create(c.what).add_component<AnalyticsStartup>();
        EXPECT_FALSE(startup.app) << "none until initialised";
        frames(1);  // starts the check; the answer may come on a later frame
        // The answer may already have been taken in the first frame, leaving an invalid future,
        // and waiting on one of those is undefined.
        if (startup.pending_check().valid()) startup.pending_check().wait();
        // The answer is ready by now, and this frame lets the component collect it.
        frames(1);
        EXPECT_EQ(startup.app.has_value(), c.app);
        EXPECT_FALSE(startup.pending_check().valid()) << "the answer was taken";
        if (c.logged) {
            EXPECT_TRUE(logged(c.logged));
        }
    }
    // The three components stay in the scene, so further frames would expose one that asks again.
    frames(10);
    EXPECT_EQ(engine.log().count("dependency check started"), 3) << "one check each, no retry";
}

TEST_F(ServiceComponents, AnalyticsStartupTakesTheWorkersAnswerOnTheMainThread) {
    Gate gate;
    std::promise<std::thread::id> worker;
    std::future<std::thread::id> worker_id = worker.get_future();
    // The lambda holds its own copy of the passage but only a reference to `worker`. The promise
    // accepts one value, so this check can run only once.
    engine.service<AnalyticsPlatform>().set_check([passage = gate.passage(), &worker] {
        worker.set_value(std::this_thread::get_id());
        passage.wait();
        return 0;
    });
    auto& startup = scene().create("Analytics").add_component<AnalyticsStartup>();
    frames(3);
    // Blocks until the worker has really started, so the check for an empty `app` below is made
    // while the worker is under way.
    EXPECT_NE(worker_id.get(), std::this_thread::get_id()) << "the check runs on a worker";
    EXPECT_FALSE(startup.app) << "nothing while the platform has not answered";
    ASSERT_TRUE(startup.pending_check().valid());

    gate.open();
    // After this wait the answer exists, but it reaches `app` only in the next frame, on the main
    // thread.
    startup.pending_check().wait();
    EXPECT_FALSE(startup.app) << "the worker itself never writes the component";
    frames(1);
    EXPECT_TRUE(startup.app);
    EXPECT_EQ(startup.app->name, "[DEFAULT]");
}

}  // namespace
}  // namespace sp
