#pragma once
// A fresh folder per test for the saved store, a quiet captured log, and file helpers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/log.h"

namespace sp::test {

namespace fs = std::filesystem;

inline std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Names in a folder that start with a prefix, sorted.
inline std::vector<std::string> names_starting(const fs::path& dir, std::string_view prefix) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(prefix)) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The folder lives under the temp directory and is removed afterwards, whatever its mode.
class PrefsFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               concat("sp_prefs_", static_cast<int>(getpid()), "_", counter++, "_", info->name());
        fs::remove_all(dir_);
        Log::active().set_echo(false);
        Log::active().clear();
    }

    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (const auto& e : fs::directory_iterator(dir_, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
        Log::active().clear();
        Log::active().set_echo(true);
    }

    fs::path db_file() const { return dir_ / "prefs.sqlite"; }
    static int prefs_lines() { return Log::active().count("prefs:"); }

    fs::path dir_;
};

}  // namespace sp::test
