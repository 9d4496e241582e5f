#include "engine/util/private_files.h"

#include <sys/stat.h>

#include <cerrno>

namespace sp {

namespace fs = std::filesystem;

fs::path normal_path(const fs::path& p) {
    if (p.empty()) return p;
    std::error_code ec;
    fs::path out = fs::absolute(p, ec);
    if (ec) out = p;
    out = out.lexically_normal();
    // "/x/" normalises to "/x/": drop the empty last part so joins and names stay simple.
    if (!out.has_filename() && out.has_relative_path()) out = out.parent_path();
    return out;
}

std::error_code make_private_dirs(const fs::path& dir) {
    if (dir.empty()) return {};
    fs::path partial;
    for (const fs::path& part : dir) {
        partial /= part;
        if (part.empty() || partial == partial.root_path()) continue;
        if (::mkdir(partial.c_str(), 0700) == 0) continue;
        const int err = errno;
        struct stat st {};
        // An existing folder is fine; a link to one is the user's own choice of place.
        if (err == EEXIST && ::stat(partial.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        return std::error_code(err == EEXIST ? ENOTDIR : err, std::generic_category());
    }
    return {};
}

std::string refusal(const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return {};
    if (S_ISLNK(st.st_mode))
        return p.filename().string() + " is a symbolic link, which the game does not follow";
    if (!S_ISREG(st.st_mode)) return p.filename().string() + " is not a regular file";
    return {};
}

}  // namespace sp
