// The executable's window path: bad set-ups stop with one message and exit status 2, a
// screenshot run without a display leaves a PNG of the asked size. Each run loads the window
// module with every symbol bound at once, so a module that needs something the executable
// does not export fails here.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace sp::app {
namespace {

struct Result {
    int status = -1;
    std::string err;
};

// Runs the game with `env` before it (e.g. "SP_FONT_DIR=/x"), no display, its errors caught.
Result run_without_display(const std::string& env, const std::string& args) {
    const std::string err_file = std::filesystem::temp_directory_path() /
                                 ("sp-window-run-" + std::to_string(::getpid()) + ".err");
    // Mesa keeps allocations until exit, which LeakSanitizer would report as ours (the last
    // detect_leaks given wins).
    const std::string cmd =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" " +
        env + " " + SP_STRIKEPOINT_EXE + " " + args + " >/dev/null 2>" + err_file;
    const int status = std::system(cmd.c_str());
    Result r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err_file);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(err_file);
    return r;
}

std::string data_dir(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string("sp-window-run-") + name + "-" + std::to_string(::getpid())))
        .string();
}

TEST(WindowRun, WithoutADisplayAWindowRunStopsWithStatusTwo) {
    const std::string dir = data_dir("nodisplay");
    const Result r = run_without_display("", "--seconds 1 --data-dir " + dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    // Nothing was played, so nothing was saved.
    EXPECT_FALSE(std::filesystem::exists(dir + "/prefs.sqlite"));
    std::filesystem::remove_all(dir);
}

TEST(WindowRun, ScreenshotWithoutADisplayDrawsOffscreen) {
    const std::string dir = data_dir("shot");
    const std::string png = dir + "-shot.png";
    const Result r = run_without_display("", "--seconds 0.5 --window 320x200 --data-dir " + dir +
                                                 " --scene MainMenu --screenshot " + png);
    if (r.status == 2 && r.err.find("OpenGL") != std::string::npos)
        GTEST_SKIP() << "no OpenGL 3.3 here: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(png, std::ios::binary);
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ((head[18] << 8) | head[19], 320);
    EXPECT_EQ((head[22] << 8) | head[23], 200);
    std::filesystem::remove(png);
    std::filesystem::remove_all(dir);
}

TEST(WindowRun, AMissingFontStopsWithStatusTwo) {
    const std::string dir = data_dir("font");
    const Result r =
        run_without_display("SP_FONT_DIR=/nonexistent-fonts",
                            "--seconds 0.5 --data-dir " + dir + " --screenshot " + dir + ".png");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("font"), std::string::npos) << r.err;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sp::app
