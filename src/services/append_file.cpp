#include "services/append_file.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/util/log.h"

namespace sp {

AppendFile::AppendFile(const std::filesystem::path& folder, std::string_view file_name,
                       std::string label)
    : label_(std::move(label)), state_(folder.empty() ? State::off : State::unopened) {
    if (!folder.empty()) path_ = folder / file_name;
}

bool AppendFile::append(std::string_view line) {
    if (state_ == State::unopened && !open()) return false;
    if (state_ != State::open) return false;
    out_ << line << '\n';
    out_.flush();
    if (!out_) {
        fail("write failed");
        return false;
    }
    return true;
}

// Opened on the first line, so a session without records creates no file or folder.
bool AppendFile::open() {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) {
        fail(ec.message());
        return false;
    }
    errno = 0;
    out_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
    if (!out_.is_open()) {
        fail(errno ? std::generic_category().message(errno) : "cannot open");
        return false;
    }
    state_ = State::open;
    return true;
}

void AppendFile::fail(std::string_view why) {
    state_ = State::off;
    out_.close();
    log(label_, ": cannot write ", path_.string(), " (", why, "); records stay in memory only");
}

}  // namespace sp
