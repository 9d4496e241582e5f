#pragma once
// The crash-reporting service: each report is one line appended to crash.log in the data
// folder ("t=<game time> <message>", line breaks escaped) and kept in memory. Once it
// exists, every error the engine catches and carries on from is reported.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "services/append_file.h"

namespace sp {

class CrashReporter : public EngineService {
  public:
    explicit CrashReporter(Engine& engine);
    ~CrashReporter() override;
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    void initialise();
    bool initialised() const { return initialised_; }

    void report(std::string_view message);
    // Every report's line, oldest first.
    const std::vector<std::string>& reports() const { return reports_; }
    const AppendFile& file() const { return file_; }

  private:
    Engine& engine_;
    AppendFile file_;
    std::vector<std::string> reports_;
    bool initialised_ = false;
    int error_listener_ = 0;
};

}  // namespace sp
