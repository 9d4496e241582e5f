/*
 * Takes an exclusive flock on a file in the folder on construction and releases it by closing the
 * descriptor. After construction fd_ is open only in the held state; otherwise it is -1 and
 * detail_ tells why.
 */
#include "engine/prefs/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/util/format.h"
#include "engine/util/private_files.h"

namespace sp {

namespace {

// The holder writes its process id into the file once it has the lock.
std::string holder_of(int fd) {
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    std::string pid(buf, n > 0 ? static_cast<size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
        pid.pop_back();
    // The file can still be empty when its holder has locked it but not yet written, hence the
    // vaguer answer.
    const bool digits = !pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos;
    return digits ? concat("process ", pid) : std::string("another process");
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = normal_path(folder) / kFileName;
    if (const std::error_code ec = make_private_dirs(file.parent_path())) {
        detail_ = concat("cannot create the folder: ", ec.message());
        return;
    }
    // No O_TRUNC, since the holder's id must survive a failed attempt. O_CLOEXEC keeps a launched
    // program from inheriting the descriptor, and with it the lock.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        detail_ = concat("cannot open ", file.string(), ": ", std::strerror(errno));
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved before later calls can overwrite errno.
        const int err = errno;
        state_ = err == EWOULDBLOCK ? State::busy : State::failed;
        detail_ = state_ == State::busy
                      ? holder_of(fd_)
                      : concat("cannot lock ", file.string(), ": ", std::strerror(err));
        ::close(fd_);
        fd_ = -1;
        return;
    }
    state_ = State::held;
    const std::string pid = concat(static_cast<long>(::getpid()), "\n");
    // Emptied under the lock, so a shorter id leaves no digits of a longer one.
    if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, pid.data(), pid.size(), 0) < 0)
        detail_ = "cannot note the process id";  // the lock itself still holds
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace sp
