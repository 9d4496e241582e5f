#include "content/content_paths.h"

#include <cstdlib>

#ifndef SP_CONTENT_DIR
#define SP_CONTENT_DIR "data"
#endif

namespace sp {

std::filesystem::path content_dir() {
    // Read each time, so a test can point a load at a temporary folder.
    const char* env = std::getenv(kContentEnv);
    if (env && *env) return std::filesystem::path(env);
    return std::filesystem::path(SP_CONTENT_DIR);
}

std::filesystem::path map_path(std::string_view file) {
    return content_dir() / "maps" / std::filesystem::path(file);
}

}  // namespace sp
