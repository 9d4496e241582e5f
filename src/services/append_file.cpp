/*
 * Appends lines to a file through a small state machine: unopened until the first append, then
 * open, and off for good after a failure. append() opens or rotates the file when needed and
 * leaves the writing to write_all(). Errors in these steps end in fail(), which closes the
 * descriptor and logs the reason.
 */
#include "services/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/util/log.h"
#include "engine/util/private_files.h"

namespace sp {

AppendFile::AppendFile(const std::filesystem::path& folder, std::string_view file_name,
                       std::string label)
    : label_(std::move(label)), state_(folder.empty() ? State::off : State::unopened) {
    if (!folder.empty()) path_ = normal_path(folder) / file_name;
}

AppendFile::~AppendFile() {
    close_file();
}

std::filesystem::path AppendFile::rotated_path() const {
    std::filesystem::path out = path_;
    out.replace_filename(path_.stem().string() + ".1" + path_.extension().string());
    return out;
}

bool AppendFile::append(std::string_view line) {
    if (state_ == State::unopened && !open()) return false;
    if (state_ != State::open) return false;
    // The 1 counts the newline. With 16,777,200 bytes in the file, a 15-byte line reaches the
    // limit of 16,777,216 exactly and stays, while a 16-byte line rotates first. An empty file is
    // not rotated, so an oversized line is still written.
    if (size_ > 0 && size_ + line.size() + 1 > kRotateBytes && !rotate()) return false;
    std::string record;
    record.reserve(line.size() + 1);
    record.append(line).push_back('\n');
    return write_all(record);
}

// Opened on the first line, so a session without records creates no file or folder. Never
// through a link: the game writes only files of its own.
bool AppendFile::open() {
    if (const std::error_code ec = make_private_dirs(path_.parent_path())) {
        fail(ec.message());
        return false;
    }
    if (const std::string why = refusal(path_); !why.empty()) {
        fail(why);
        return false;
    }
    // Opened for reading too, because the last byte is read back below. O_NOFOLLOW makes the call
    // fail if the file name itself is a link, and 0600 gives a new file to its owner alone.
    fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
                 0600);
    if (fd_ < 0) {
        fail(std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        fail("not a regular file");
        return false;
    }
    state_ = State::open;
    // Starts from the existing length, so content from earlier sessions counts towards rotation.
    size_ = static_cast<uint64_t>(st.st_size);
    // A crash mid-write leaves a last line without its newline: end it before adding more.
    char last = '\n';
    if (size_ > 0 && ::pread(fd_, &last, 1, st.st_size - 1) == 1 && last != '\n')
        return write_all("\n");
    return true;
}

bool AppendFile::rotate() {
    // Closed before the rename, so that open() then creates a fresh file under the old name.
    close_file();
    std::error_code ec;
    std::filesystem::rename(path_, rotated_path(), ec);
    if (ec) {
        fail(concat("cannot rotate it: ", ec.message()));
        return false;
    }
    return open();
}

// A write may take only part of the bytes, so the loop drops what was written and continues with
// the rest. An interrupted call is retried. size_ grows with each part, so it also counts a line
// cut short by a later error.
bool AppendFile::write_all(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail(n < 0 ? std::strerror(errno) : "write failed");
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
        size_ += static_cast<uint64_t>(n);
    }
    return true;
}

void AppendFile::close_file() {
    if (fd_ >= 0) ::close(fd_);
    // Marks the descriptor as closed, so the destructor does not close it again after fail().
    fd_ = -1;
}

void AppendFile::fail(std::string_view why) {
    state_ = State::off;
    close_file();
    log(label_, ": cannot write ", path_.string(), " (", why, "); records stay in memory only");
}

}  // namespace sp
