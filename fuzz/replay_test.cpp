// Every input a fuzzer once crashed on (fuzz/regressions/<target>/) and every seed goes
// through its target again, so a fixed crash stays fixed. Under the sanitizer build a memory
// or undefined-behaviour fault fails the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_target.h"

namespace sp::fuzz {
namespace {

namespace fs = std::filesystem;

// One test parameter. The name also picks the input folders (regressions/map_loader,
// seeds/map_loader) and ends the test's name, so it has to match the folder on disk and use only
// characters GoogleTest accepts there.
struct TargetRow {
    const char* name;
    Target run;
    std::vector<fs::path> extra_seeds;  // content files from data/
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would show the row as
// raw bytes.
void PrintTo(const TargetRow& row, std::ostream* os) {
    *os << row.name;
}

std::vector<fs::path> inputs_of(const TargetRow& row) {
    std::vector<fs::path> out = row.extra_seeds;
    for (const char* kind : {"regressions", "seeds"}) {
        const fs::path dir = fs::path(SP_FUZZ_DIR) / kind / row.name;
        std::error_code ec;
        // With the error_code, a folder that cannot be opened gives an empty range instead of an
        // exception, so a target may have seeds but no regressions yet.
        for (const auto& e : fs::recursive_directory_iterator(dir, ec))
            if (e.is_regular_file() && e.path().filename() != ".keep") out.push_back(e.path());
    }
    return out;
}

class FuzzReplay : public ::testing::TestWithParam<TargetRow> {};

TEST_P(FuzzReplay, SavedInputsRunCleanly) {
    // Outside the fuzzer build SP_FUZZ_ENTRY expands to nothing, so the log has to be quieted
    // here.
    quiet_log();
    const std::vector<fs::path> inputs = inputs_of(GetParam());
    // With no inputs the loop below would pass without running the target at all, for example
    // after a folder was renamed.
    EXPECT_FALSE(inputs.empty()) << "every target has seeds";
    for (const fs::path& p : inputs) {
        SCOPED_TRACE(p.string());
        std::ifstream in(p, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        EXPECT_EQ(GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

// No error_code here: a missing maps folder throws rather than quietly dropping the shipped maps.
std::vector<fs::path> maps() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(fs::path(SP_DATA_DIR) / "maps"))
        out.push_back(e.path());
    return out;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay,
                         ::testing::Values(TargetRow{"map_loader", map_loader, maps()},
                                           TargetRow{"gun_catalogue",
                                                     gun_catalogue,
                                                     {fs::path(SP_DATA_DIR) / "guns.json"}},
                                           TargetRow{"store_file", store_file, {}},
                                           TargetRow{"store_rows", store_rows, {}},
                                           TargetRow{"command_line", command_line, {}},
                                           TargetRow{"replay_file", replay_file, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sp::fuzz
