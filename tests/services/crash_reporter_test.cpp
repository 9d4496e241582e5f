/*
 * Checks that each crash report is stamped with game time, kept in memory and appended to
 * crash.log as one line. When the file cannot be written the reports are still kept and the
 * failure is logged once; without a data folder memory is the only store.
 */
#include "services/crash_reporter.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "services/services_fixture.h"

namespace sp {
namespace {

class CrashReporterFileTest : public test::DataDirTest {};

TEST_F(CrashReporterFileTest, AppendsOneLinePerReportToCrashLog) {
    std::ofstream(root / "crash.log") << "t=1 earlier session\n";
    Engine& e = start_engine(root);
    CrashReporter& crashes = e.service<CrashReporter>();
    crashes.initialise();
    e.step(0.25f);
    crashes.report("index out of range");
    // Raw breaks would split one report over several lines, so they are written as a backslash and
    // a letter.
    crashes.report("two\nlines\r");

    const std::vector<std::string> expected = {
        "t=1 earlier session",
        "t=0.25 index out of range",
        "t=0.25 two\\nlines\\r",
    };
    EXPECT_EQ(read_lines(root / "crash.log"), expected);
    // Memory holds only this session's reports, so the line already in the file is skipped.
    EXPECT_EQ(crashes.reports(), std::vector<std::string>(expected.begin() + 1, expected.end()));
    EXPECT_TRUE(crashes.initialised());
}

TEST_F(CrashReporterFileTest, UnwritableFolderLogsOnceAndKeepsReports) {
    std::ofstream(root / "blocker") << "x";
    // The data folder is itself a plain file here, so no crash.log can be created beneath it.
    Engine& e = start_engine(root / "blocker");
    CrashReporter& crashes = e.service<CrashReporter>();
    crashes.report("a");
    crashes.report("b");
    EXPECT_EQ(crashes.reports().size(), 2u);
    EXPECT_EQ(e.log().count("crash reports: cannot write"), 1);
}

class CrashReporterTest : public test::EngineTest {};

TEST_F(CrashReporterTest, WithoutDataFolderReportsStayInMemory) {
    CrashReporter& crashes = engine.service<CrashReporter>();
    crashes.report("boom");
    EXPECT_EQ(crashes.reports(), std::vector<std::string>{"t=0 boom"});
    EXPECT_TRUE(crashes.file().path().empty());
    EXPECT_TRUE(logged("crash report: t=0 boom"));
}

}  // namespace
}  // namespace sp
