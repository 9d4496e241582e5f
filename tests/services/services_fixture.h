#pragma once
// An engine whose data folder is a fresh temporary directory, for the services' local files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace sp::test {

class DataDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               concat("sp_services_", info->test_suite_name(), "_", info->name(), "_", ::getpid());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(root);
    }

    // Engines must end in reverse order of their start: the old one goes first.
    Engine& start_engine(std::filesystem::path data_dir) {
        engine.reset();
        engine = std::make_unique<Engine>(
            EngineConfig{.data_dir = std::move(data_dir), .echo_log = false});
        return *engine;
    }

    static std::vector<std::string> read_lines(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::filesystem::path root;
    std::unique_ptr<Engine> engine;
};

}  // namespace sp::test
