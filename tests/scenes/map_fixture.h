/*
 * Supplies the map loader's tests with a document that passes every check and with a place on disk
 * to put files. A test takes its own copy of the JSON, changes one field and parses the result, so
 * the error it gets can only come from that change. The boxes, points and level targets are
 * therefore tied to the tests' indices and expected numbers, and moving one here can break a test
 * elsewhere. The folder lives as long as its object, so paths it handed out are dead after that.
 */
#pragma once
// A small valid map document for tests that break one field at a time, and a temporary
// content folder for tests that load files.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>
#include <nlohmann/json.hpp>

namespace sp::test {

// A 40 x 40 m map with four boxes, every point list, a ladder and a cutscene.
inline nlohmann::json valid_map_json() {
    using nlohmann::json;
    // Height is fixed at 0, so each point stands on the ground, and x and z must keep clear of the
    // boxes.
    auto point = [](float x, float z, float yaw = 0.0f) {
        return json{{"position", {x, 0.0f, z}}, {"yaw", yaw}};
    };
    // Integer division gives three levels in a row the same target: 300, 300, 300, 400 and so on
    // up to 2200 for index 59.
    json levels = json::array();
    for (int i = 0; i < 60; ++i)
        levels.push_back((3 + i / 3) * 100);
    // In these brace lists, a list made up only of pairs that start with a string becomes an
    // object; any other becomes an array. A list holding a single object therefore needs the extra
    // pair of braces seen at "ladders".
    return json{
        {"name", "Test Yard"},
        {"size", {40, 40}},
        {"wall", {{"height", 5}, {"thickness", 1}, {"color", {0.5, 0.5, 0.5}}}},
        {"ground_color", {0.3, 0.3, 0.3}},
        {"palette", {{0.6, 0.2, 0.2}, {0.2, 0.6, 0.2}}},
        {"light", {{"color", {1, 1, 1}}, {"intensity", 1.0}, {"pitch", 45}, {"yaw", 10}}},
        {"boxes",
         {{{"name", "Block"}, {"center", {0, 2, 0}}, {"size", {6, 4, 6}}, {"color", 0}},
          {{"name", "Shed"},
           {"center", {10, 1.5, 10}},
           {"size", {4, 3, 4}},
           {"yaw", 30},
           {"color", 1}},
          {{"name", "Crate"},
           {"center", {-10, 0.5, 10}},
           {"size", {1, 1, 1}},
           {"color", {0.5, 0.4, 0.2}},
           {"tag", "Crate"}},
          {{"name", "Wall piece"}, {"center", {-10, 1, -10}}, {"size", {5, 2, 1}}, {"color", 1}}}},
        {"points",
         {{"player_start", {point(-15, -15), point(-13, -15)}},
          {"enemy_spawn", {point(15, 15), point(15, -5), point(5, 15), point(-15, 15)}},
          {"tdm_player_spawn", {point(-15, -12)}},
          {"tdm_friend_spawn", {point(-12, -12)}},
          {"tdm_enemy_spawn", {point(15, 12)}}}},
        {"pickups",
         {{{"kind", "health"}, {"position", {5, 0, -5}}},
          {{"kind", "ammo"}, {"position", {-5, 0, 5}}}}},
        {"ladders", {{{"position", {0, 0, -3.3}}, {"yaw", 0}, {"height", 4}}}},
        {"cutscene",
         {{"playerpos", point(-15, 0, 90)}, {"enemypos", {point(5, 5), point(7, 5), point(9, 5)}}}},
        {"levelPoints", levels},
    };
}

// A fresh folder under the system temp dir, removed at the end of the test.
class TempDir {
  public:
    TempDir() {
        static int count = 0;
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for several folders within one process.
        path_ =
            std::filesystem::temp_directory_path() /
            ("strikepoint_scenes_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
        // A run that ended without its destructor may have left a folder of the same name, since
        // process ids are reused.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        // The overload with an error code does not report a failed removal by throwing; an
        // exception leaving a destructor would end the whole test program.
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the original still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Creates the folders in between, so "maps/a.json" works at once. The path must be relative,
    // because operator/ drops its left side for an absolute one.
    std::filesystem::path write(const std::filesystem::path& relative, const std::string& text) {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is returned. Binary mode keeps line ends as given.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace sp::test
