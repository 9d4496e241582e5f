#pragma once
// Installs a quiet log for one test and puts the previous one back afterwards.
#include "engine/util/log.h"

namespace sp::test {

class LogCapture {
  public:
    LogCapture() : previous_(&Log::active()) {
        log_.set_echo(false);
        Log::install(&log_);
    }
    ~LogCapture() { Log::install(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(std::string_view fragment) const { return log_.contains(fragment); }
    bool empty() const { return log_.lines().empty(); }

  private:
    Log log_;
    Log* previous_;
};

}  // namespace sp::test
