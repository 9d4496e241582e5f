// The executable and its data folder as a user meets them: one copy per folder, odd rows
// kept, and an exit status of 3 whenever progress could not be saved.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/folder_lock.h"

namespace sp::app {
namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::string out;  // standard output and error together
};

GameRun run_game(const std::string& args) {
    GameRun r;
    const std::string cmd = std::string(SP_STRIKEPOINT_EXE) + " --headless " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p))
        r.out += buf.data();
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

void exec_sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

nlohmann::json summary_of(const std::string& out) {
    const size_t at = out.rfind("{\"result\"");
    if (at == std::string::npos) return nlohmann::json();
    return nlohmann::json::parse(out.substr(at, out.find('\n', at) - at), nullptr, false);
}

class DataFolder : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() /
                   ("sp-folder-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir / "prefs.sqlite", fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
};

TEST_F(DataFolder, SecondCopyNamesTheHolderAndExitsWithoutTouchingTheStore) {
    {
        const FolderLock held(dir);
        ASSERT_EQ(held.state(), FolderLock::State::held);
        const GameRun second = run_game("--seconds 1 --data-dir " + dir.string());
        EXPECT_EQ(second.status, 3);
        EXPECT_NE(second.out.find("in use by process " + std::to_string(::getpid())),
                  std::string::npos)
            << second.out;
        EXPECT_FALSE(fs::exists(dir / "prefs.sqlite"));
    }
    // Released with its holder: the next copy plays.
    EXPECT_EQ(run_game("--seconds 1 --data-dir " + dir.string()).status, 0);
}

TEST_F(DataFolder, TwoRunningCopiesNeverShareAFolder) {
    // The first copy plays the longest run allowed (headless frames are fast, so a shorter one
    // could end first); the second starts while it holds the folder.
    const std::string first_cmd = std::string(SP_STRIKEPOINT_EXE) +
                                  " --headless --seconds 86400 --data-dir " + dir.string() +
                                  " >/dev/null 2>&1";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", ("exec " + first_cmd).c_str(), nullptr);
        _exit(127);
    }
    // Wait until the first copy has the lock (it writes its id into the lock file); a loaded
    // machine or a sanitizer build can take many seconds to get there.
    const fs::path lock_file = dir / FolderLock::kFileName;
    const auto holds = [&] {
        std::error_code ec;
        return fs::file_size(lock_file, ec) > 0 && !ec;
    };
    bool running = true;
    for (int i = 0; i < 24000 && running && !holds(); ++i) {
        usleep(10000);
        running = waitpid(pid, nullptr, WNOHANG) == 0;
    }
    const bool held = running && holds();
    const GameRun second = held ? run_game("--seconds 1 --data-dir " + dir.string()) : GameRun{};
    if (running) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    ASSERT_TRUE(held) << "the first copy never took the folder";
    EXPECT_EQ(second.status, 3);
    EXPECT_NE(second.out.find("in use by process " + std::to_string(pid)), std::string::npos)
        << second.out;
}

// Each case leaves progress unsaved; the run still plays and then exits with 3.
TEST_F(DataFolder, UnsavedProgressExitsWithThree) {
    struct Case {
        const char* name;
        std::string (*make)(const fs::path& dir);  // returns the --data-dir value
    };
    const Case cases[] = {
        {"folder is a file",
         [](const fs::path& d) {
             fs::create_directories(d);
             std::FILE* f = std::fopen((d / "plain").c_str(), "w");
             std::fclose(f);
             return (d / "plain").string();
         }},
        {"store is a link",
         [](const fs::path& d) {
             fs::create_directories(d);
             fs::create_symlink(d / "elsewhere.sqlite", d / "prefs.sqlite");
             return d.string();
         }},
        {"store is read-only",
         [](const fs::path& d) {
             exec_sql((fs::create_directories(d), d / "prefs.sqlite"),
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
             fs::permissions(d / "prefs.sqlite", static_cast<fs::perms>(0444));
             return d.string();
         }},
        {"name too long", [](const fs::path& d) { return (d / std::string(300, 'n')).string(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        const std::string data_dir = c.make(dir);
        const GameRun r = run_game("--seconds 1 --data-dir '" + data_dir + "'");
        EXPECT_EQ(r.status, 3) << r.out;
        EXPECT_NE(r.out.find("Done after 60 frames"), std::string::npos) << "it still plays";
        EXPECT_NE(r.out.find("progress could not be saved"), std::string::npos) << r.out;
    }
    fs::remove_all(dir);
    EXPECT_EQ(run_game("--seconds 1 --data-dir " + dir.string()).status, 0);
}

TEST_F(DataFolder, DoubledSlashesReachTheSameStore) {
    EXPECT_EQ(run_game("--seconds 1 --data-dir /" + dir.string()).status, 0);
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite"));
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Rows written by hand as text: the coins and the first-run flag are kept, not reset.
TEST_F(DataFolder, RowsOfTheWrongKindKeepTheirProgress) {
    fs::create_directories(dir);
    exec_sql(dir / "prefs.sqlite",
             "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
             "('int','float','string')), value);"
             "INSERT INTO prefs VALUES ('FirstTime', 'string', '1'), "
             "('Coins', 'string', '4321'), ('UnlockLevels3Campaign', 'string', '7');");
    const GameRun r = run_game(
        "--autoplay --seed 1 --seconds 600 --mode campaign --map 3 --level 0 "
        "--data-dir " +
        dir.string());
    EXPECT_EQ(r.status, 0) << r.out;
    const nlohmann::json s = summary_of(r.out);
    ASSERT_FALSE(s.is_discarded());
    ASSERT_EQ(s["result"], "won");
    EXPECT_GT(s["coins"].get<int>(), 4321 + 999) << "the win adds to the kept coins";
    EXPECT_NE(r.out.find("'Coins' holds the string \"4321\"; read as the int 4321"),
              std::string::npos);
}

}  // namespace
}  // namespace sp::app
