/*
 * Finds the data folder and reads whole files from it. content_candidates() lists the places to
 * look, content_dir() takes the first that holds guns.json, and map_path() builds on that choice.
 * Nothing is cached, so a changed environment takes effect at the next call.
 */
#include "content/content_paths.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

// The data folder relative to the executable's folder, as installed.
#ifndef SP_CONTENT_RELATIVE
#define SP_CONTENT_RELATIVE "../share/strikepoint"
#endif

namespace sp {

namespace {

// When the link cannot be read, the current folder stands in for the executable's. The error_code
// overloads report failure without throwing.
std::filesystem::path executable_dir() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : exe.parent_path();
}

bool holds_content(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::is_regular_file(dir / "guns.json", error);
}

}  // namespace

std::vector<std::filesystem::path> content_candidates() {
    // Read each time, so a test can point a load at a temporary folder.
    const char* env = std::getenv(kContentEnv);
    // A set variable is the only candidate, so a wrong value is not covered up by the installed
    // folder.
    if (env && *env) return {std::filesystem::path(env)};
    const auto exe = executable_dir();
    // With the default relative path, an executable in /usr/bin gives /usr/share/strikepoint.
    return {(exe / SP_CONTENT_RELATIVE).lexically_normal(), exe / "data"};
}

std::filesystem::path content_dir() {
    const auto candidates = content_candidates();
    for (const auto& dir : candidates)
        if (holds_content(dir)) return dir;
    // The list has at least one entry in both cases, so front() is valid.
    return candidates.front();
}

std::string missing_content_message() {
    const auto candidates = content_candidates();
    std::string looked;
    for (const auto& dir : candidates) {
        if (holds_content(dir)) return {};
        looked += (looked.empty() ? "" : ", ") + dir.string();
    }
    const char* env = std::getenv(kContentEnv);
    return "no game content (guns.json) found; looked in " + looked +
           (env && *env ? " (from " + std::string(kContentEnv) + ")"
                        : " (set " + std::string(kContentEnv) + " to the data folder)");
}

std::optional<std::string> read_text_file(const std::filesystem::path& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
    if (!in) return std::nullopt;
    std::string text;
    char chunk[1 << 14];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in.get())) > 0;)
        text.append(chunk, n);
    // fread returns 0 at the end of the file and on an error alike; only ferror tells a complete
    // text from a cut one.
    if (std::ferror(in.get())) return std::nullopt;
    return text;
}

std::filesystem::path map_path(std::string_view file) {
    return content_dir() / "maps" / std::filesystem::path(file);
}

}  // namespace sp
