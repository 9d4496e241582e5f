#pragma once
// One process per data folder: two copies of the game on one store would each keep their own
// progress in memory and the last to write would win. The lock is an flock on a file in the
// folder, held while this object lives and released by the system if the process dies.
#include <filesystem>
#include <string>

namespace sp {

class FolderLock {
  public:
    enum class State { held, busy, failed };

    // Creates the folder if needed (owner-only) and tries the lock without waiting.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    // busy: who holds the folder ("process 1234"); failed: why the lock file is unusable.
    const std::string& detail() const { return detail_; }

    static constexpr const char* kFileName = "strikepoint.lock";

  private:
    int fd_ = -1;
    State state_ = State::failed;
    std::string detail_;
};

}  // namespace sp
