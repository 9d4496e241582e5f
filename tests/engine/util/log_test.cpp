// Log lines, developer traces that stay off the console, and errors with their listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/log.h"

namespace sp {
namespace {

// The log echoes to the error stream, so that is captured around the calls. The first trace is
// missing from the echo, yet all three lines are kept.
TEST(Log, TracesAreKeptButEchoedOnlyWhenAskedFor) {
    Log log;
    testing::internal::CaptureStderr();
    log.write("a line");
    log.debug("a trace");
    log.set_echo_debug(true);
    log.debug("a shown trace");
    const std::string echoed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(echoed, "a line\na shown trace\n");
    EXPECT_TRUE(log.contains("a trace"));
    EXPECT_EQ(log.lines().size(), 3u);
}

// The listener copies each line into a string, because a view need not outlive the call. Removing
// it stops the calls but not the count, which still reaches 2.
TEST(Log, ErrorsReachTheirListenersUntilRemoved) {
    Log log;
    log.set_echo(false);
    std::vector<std::string> heard;
    const int id = log.add_error_listener([&](std::string_view line) { heard.emplace_back(line); });
    log.error("first");
    log.write("not an error");
    log.remove_error_listener(id);
    log.error("second");
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    EXPECT_EQ(log.error_count(), 2);
    EXPECT_TRUE(log.contains("second"));
}

}  // namespace
}  // namespace sp
