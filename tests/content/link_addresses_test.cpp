// The link addresses file: the shipped one, and what a bad one gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "content/content_paths.h"
#include "content/link_addresses.h"

namespace sp {
namespace {

// Covers the accepted forms: https, plain http and empty. The empty privacy_policy is the only
// `""` in the text, which lets a row below replace just that value.
constexpr const char* kGood = R"({"app_page": "https://store.example/details?id=",
  "rate_us": "https://store.example/rate", "more_games": "http://store.example/dev",
  "privacy_policy": "", "new_game": "https://store.example/other"})";

// The good file with one piece of text swapped for another.
std::string good_with(std::string_view what, std::string_view with) {
    std::string text = kGood;
    const auto at = text.find(what);
    // Only the first match is replaced. If nothing matches, the good text comes back unchanged,
    // and a row that expects an error then fails because no problem is reported.
    if (at == std::string::npos) return text;
    return text.substr(0, at) + std::string(with) + text.substr(at + what.size());
}

TEST(LinkAddresses, TheShippedFileGivesAWebAddressForEveryLink) {
    unsetenv(kContentEnv);
    std::string problem;
    // Loading reports trouble through `problem` instead of throwing, so an empty string is the
    // sign of success.
    const LinkAddresses links = load_link_addresses(link_addresses_path(), problem);
    EXPECT_EQ(problem, "");
    // Stricter than the parser, which also accepts http and empty values: each shipped link has to
    // be a filled https address.
    for (const std::string* a : {&links.app_page, &links.rate_us, &links.more_games,
                                 &links.privacy_policy, &links.new_game})
        EXPECT_TRUE(a->starts_with("https://")) << *a;
}

TEST(LinkAddresses, AGoodFileIsReadAsWritten) {
    const LinkAddresses links = parse_link_addresses(kGood, "links.json");
    EXPECT_EQ(links.app_page, "https://store.example/details?id=");
    EXPECT_EQ(links.rate_us, "https://store.example/rate");
    EXPECT_EQ(links.more_games, "http://store.example/dev");
    EXPECT_EQ(links.privacy_policy, "");
    EXPECT_EQ(links.new_game, "https://store.example/other");
}

TEST(LinkAddresses, ABadFileNamesItsFieldAndGivesNoAddresses) {
    struct Case {
        std::string text, message;
    } cases[] = {
        {"{", "links.json: not valid JSON"},
        {"[]", "links.json: must be an object, not an array"},
        {R"({"rate_us": "https://a.example"})", "links.json: app_page: missing"},
        {good_with("{", R"({"rate_uss": "", )"),
         "links.json: rate_uss: unknown key (expected one of app_page, more_games, new_game, "
         "privacy_policy, rate_us)"},
        {good_with("https://store.example/rate", "file:///etc/passwd"),
         "links.json: rate_us: must be an http:// or https:// address without spaces, or empty"},
        {good_with("http://store.example/dev", "https://a.example/x y"),
         "links.json: more_games: must be an http:// or https:// address without spaces, or "
         "empty"},
        {good_with("\"\"", "7"), "links.json: privacy_policy: must be a string, not a number"},
    };
    const auto dir = std::filesystem::temp_directory_path() / "sp_links_test";
    std::filesystem::create_directories(dir);
    const auto path = dir / "links.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the file is loaded.
        std::ofstream(path) << c.text;
        std::string problem;
        const LinkAddresses links = load_link_addresses(path, problem);
        // The table's messages begin with the bare name "links.json", but the loader puts the full
        // path there. Cutting off those 10 characters leaves ": not valid JSON" and the like to
        // append to the path.
        EXPECT_EQ(problem, path.string() + c.message.substr(std::string("links.json").size()));
        // In the more_games row both of these fields are good in the file, yet they come back
        // empty: one bad field discards all addresses, not just its own.
        EXPECT_EQ(links.rate_us, "");
        EXPECT_EQ(links.new_game, "");
    }
    std::string problem;
    load_link_addresses(dir / "absent.json", problem);
    EXPECT_EQ(problem, (dir / "absent.json").string() + ": cannot be read");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sp
