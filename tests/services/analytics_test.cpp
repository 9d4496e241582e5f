/*
 * Follows analytics events from the service into memory and on to its backend, which by default
 * appends them as JSON lines to events.jsonl in the engine's data folder. The file tests start an
 * engine on a temporary folder and read the log back; the others run without a data folder or put
 * in a backend of their own. Initialise is expected before the first event, but events sent
 * earlier are kept all the same.
 */
#include "services/analytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/engine_fixture.h"
#include "services/local_analytics_backend.h"
#include "services/services_fixture.h"

namespace sp {
namespace {

namespace fs = std::filesystem;
using Kind = AnalyticsEvent::Kind;

class AnalyticsFileTest : public test::DataDirTest {};

TEST_F(AnalyticsFileTest, WritesOneJsonLinePerEventWithKeysInOrder) {
    Engine& e = start_engine(root);
    Analytics& analytics = e.service<Analytics>();
    analytics.initialise();
    // Quarter seconds add up exactly in binary floating point, so the time can be compared as
    // text: 0.25 + 0.25 prints as 0.5.
    e.step(0.25f);
    e.step(0.25f);
    analytics.progression_event(ProgressionStatus::Start, "Main Menu");
    analytics.log_event("MainMenu");
    // At scale 2 a step of 0.25 adds 0.5, taking t from 0.5 to 1.0; unscaled time would give 0.75.
    e.time().set_time_scale(2.0f);
    e.step(0.25f);  // t is scaled game time
    analytics.progression_event(ProgressionStatus::Complete, "Gun Selection");
    analytics.progression_event(ProgressionStatus::Fail, "x");
    analytics.progression_event(ProgressionStatus::Undefined, "y");

    const auto lines = read_lines(root / "events.jsonl");
    // Whole lines are compared because parsing them would hide the key order. Only progression
    // events carry a status.
    const std::vector<std::string> expected = {
        R"({"kind":"progression","status":"Start","name":"Main Menu","t":0.5})",
        R"({"kind":"event","name":"MainMenu","t":0.5})",
        R"({"kind":"progression","status":"Complete","name":"Gun Selection","t":1.0})",
        R"({"kind":"progression","status":"Fail","name":"x","t":1.0})",
        R"({"kind":"progression","status":"Undefined","name":"y","t":1.0})",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(AnalyticsFileTest, LinesParseBackToTheEventsKeptInMemory) {
    Engine& e = start_engine(root);
    Analytics& analytics = e.service<Analytics>();
    analytics.initialise();
    e.run_frames(7);
    analytics.progression_event(ProgressionStatus::Start, "Level 3 Start Map Sand TrapModeTDM");
    // Each of these characters could break a line or its quoting if written raw; the last two
    // bytes are one valid UTF-8 character that must survive the round trip.
    analytics.log_event("quote \" backslash \\ line\nbreak tab\t \xC3\xA9");
    // The bytes FF and FE never occur in UTF-8 and the JSON parser rejects them, so the writer has
    // to substitute something for the line to parse.
    analytics.log_event("bad utf8 \xFF\xFE end");

    const auto& events = analytics.events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::progression);
    EXPECT_EQ(events[0].status, ProgressionStatus::Start);
    EXPECT_EQ(events[1].kind, Kind::event);
    EXPECT_FLOAT_EQ(events[2].t, e.time().time());

    const auto lines = read_lines(root / "events.jsonl");
    ASSERT_EQ(lines.size(), 3u) << "a line break inside a name stays escaped";
    // Stops at two because the third name is altered on its way to the file and no longer equals
    // the one in memory.
    for (std::size_t i = 0; i < 2; ++i) {
        const auto j = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(j.at("name").get<std::string>(), events[i].name);
        EXPECT_FLOAT_EQ(j.at("t").get<float>(), events[i].t);
        EXPECT_EQ(j.contains("status"), events[i].kind == Kind::progression);
    }
    const auto replaced = nlohmann::json::parse(lines[2]);
    EXPECT_TRUE(replaced.at("name").get<std::string>().starts_with("bad utf8 "));
}

TEST_F(AnalyticsFileTest, AppendsToAnExistingLogAndCreatesMissingFolders) {
    const fs::path dir = root / "deeper" / "data";
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the old line is on disk before
    // an engine appends to the file.
    std::ofstream(dir / "events.jsonl") << R"({"kind":"event","name":"old","t":3.0})" << '\n';
    {
        // The block limits the life of this reference: the next start_engine destroys the engine
        // behind it.
        Engine& e = start_engine(dir);
        e.service<Analytics>().log_event("first run");
    }
    start_engine(dir).service<Analytics>().log_event("second run");

    const auto lines = read_lines(dir / "events.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"old\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"first run\""), std::string::npos);
    EXPECT_NE(lines[2].find("\"second run\""), std::string::npos);

    // Neither "not" nor "yet" exists, so writing has to create more than one level.
    const fs::path missing = root / "not" / "yet";
    start_engine(missing).service<Analytics>().log_event("made");
    EXPECT_EQ(read_lines(missing / "events.jsonl").size(), 1u);
}

TEST_F(AnalyticsFileTest, NoEventsCreateNoFile) {
    // Starting and initialising must leave no trace on disk; the file appears only with an event.
    start_engine(root / "quiet").service<Analytics>().initialise();
    EXPECT_FALSE(fs::exists(root / "quiet" / "events.jsonl"));
}

TEST_F(AnalyticsFileTest, UnwritableFolderLogsOnceAndKeepsEventsInMemory) {
    // A plain file in the folder's place makes creation fail for every user, whereas permission
    // bits would not stop root.
    std::ofstream(root / "blocker") << "a file where the folder should be";
    Engine& e = start_engine(root / "blocker" / "data");
    Analytics& analytics = e.service<Analytics>();
    analytics.initialise();
    analytics.log_event("one");
    analytics.progression_event(ProgressionStatus::Start, "two");
    analytics.log_event("three");

    EXPECT_EQ(analytics.events().size(), 3u);
    // Three events fail to reach the disk but only one message is logged, so a bad folder cannot
    // flood the log.
    EXPECT_EQ(e.log().count("analytics: cannot write"), 1);
    EXPECT_FALSE(fs::exists(root / "blocker" / "data"));
}

class AnalyticsTest : public test::EngineTest {};

TEST_F(AnalyticsTest, WithoutDataFolderEventsStayInMemory) {
    Analytics& analytics = engine.service<Analytics>();
    EXPECT_EQ(&analytics, &engine.service<Analytics>()) << "one service per engine";
    analytics.initialise();
    analytics.log_event("MainMenu");
    ASSERT_EQ(analytics.events().size(), 1u);
    // A plain event keeps the value-initialised status, and t is 0 because no frame has run.
    EXPECT_EQ(analytics.events()[0], (AnalyticsEvent{Kind::event, {}, "MainMenu", 0.0f}));
    auto* local = dynamic_cast<LocalAnalyticsBackend*>(&analytics.backend());
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->file().path().empty());
    EXPECT_FALSE(logged("cannot write"));
}

TEST_F(AnalyticsTest, InitialiseIsRecordedAndEarlyEventsAreFlaggedOnce) {
    Analytics& analytics = engine.service<Analytics>();
    analytics.log_event("early");
    analytics.log_event("early too");
    EXPECT_FALSE(analytics.initialised());
    // Two early events, one warning.
    EXPECT_EQ(engine.log().count("before initialise"), 1);
    EXPECT_EQ(analytics.events().size(), 2u) << "fire and forget: still recorded";

    analytics.initialise();
    EXPECT_TRUE(analytics.initialised());
    EXPECT_EQ(analytics.initialise_calls(), 1);
}

// Reports through pointers because the service takes ownership of the backend. The targets are
// locals of the test that end before the fixture's engine, so nothing here may touch them on
// destruction.
struct CountingBackend : AnalyticsBackend {
    int* initialised;
    std::vector<std::string>* names;
    CountingBackend(int* i, std::vector<std::string>* n) : initialised(i), names(n) {}
    void initialise() override { ++*initialised; }
    void send(const AnalyticsEvent& event) override { names->push_back(event.name); }
};

TEST_F(AnalyticsTest, ReplacedBackendReceivesCallsAndEmptyOneIsRefused) {
    int initialised = 0;
    std::vector<std::string> names;
    Analytics& analytics = engine.service<Analytics>();
    analytics.set_backend(std::make_unique<CountingBackend>(&initialised, &names));
    // Comes after the real replacement so that the calls below prove the refusal left the counting
    // backend in place.
    analytics.set_backend(nullptr);
    EXPECT_TRUE(logged("refused an empty backend"));

    analytics.initialise();
    analytics.progression_event(ProgressionStatus::Start, "Gun Store");
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(names, std::vector<std::string>{"Gun Store"});
}

TEST(AnalyticsEventLine, UnknownStatusIsWrittenAsUndefined) {
    // to_json_line is handed no engine, yet its message is looked for in this one's log, so an
    // engine has to be live during the call.
    Engine engine(EngineConfig{.echo_log = false});
    const AnalyticsEvent e{Kind::progression, static_cast<ProgressionStatus>(9), "n", 2.0f};
    EXPECT_EQ(to_json_line(e), R"({"kind":"progression","status":"Undefined","name":"n","t":2.0})");
    EXPECT_TRUE(engine.log().contains("unknown progression status 9"));
}

}  // namespace
}  // namespace sp
