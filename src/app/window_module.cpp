#include "app/window_module.h"

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <dlfcn.h>

namespace sp::app {

namespace {

// Set by the build: the module's file name and its folder relative to the installed executable's.
constexpr const char* kModuleFile = SP_WINDOW_MODULE_FILE;
constexpr const char* kModuleRelative = SP_WINDOW_MODULE_RELATIVE;

std::string last_dl_error() {
    const char* e = ::dlerror();
    return e ? e : "unknown error";
}

// Installed, then in a build folder.
std::vector<std::filesystem::path> window_module_candidates(const std::filesystem::path& exe_dir) {
    return {(exe_dir / kModuleRelative / kModuleFile).lexically_normal(), exe_dir / kModuleFile};
}

}  // namespace

std::unique_ptr<FrontEnd> open_window(const Options& options, std::string& error) {
    std::error_code ec;
    // The executable's own file, never the current folder: no code from where an outsider may
    // write.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        error = "cannot find the game's folder to load its window module (" + ec.message() + ")";
        return nullptr;
    }
    const auto candidates = window_module_candidates(exe.parent_path());
    std::filesystem::path path;
    for (const auto& c : candidates) {
        if (std::filesystem::is_regular_file(c, ec)) {
            path = c;
            break;
        }
    }
    if (path.empty()) {
        error = "the window module is missing (looked for " + candidates[0].string() + " and " +
                candidates[1].string() + ")";
        return nullptr;
    }
    // Every symbol bound now: a module that does not fit fails here, not in the middle of a run.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        error = "the window module does not load: " + last_dl_error();
        return nullptr;
    }
    const auto* version = static_cast<const char*>(::dlsym(module, kWindowModuleVersionSymbol));
    const auto open = reinterpret_cast<OpenWindow>(::dlsym(module, kOpenWindowSymbol));
    if (!version || !open || std::strcmp(version, kVersion) != 0) {
        error = "the window module " + path.string() + " does not fit this game (" +
                (version ? std::string("version ") + version : std::string("no version")) +
                ", the game is " + kVersion + ")";
        return nullptr;
    }
    std::unique_ptr<FrontEnd> window;
    if (!open(options, window, error)) return nullptr;
    return window;
}

}  // namespace sp::app
