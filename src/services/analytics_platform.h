#pragma once
// The analytics platform under the analytics services: a dependency check that completes
// later, on a worker thread, with a status (0: available) and the default application object.
#include <functional>
#include <future>
#include <optional>
#include <string>

#include "engine/core/engine.h"

namespace sp {

struct AnalyticsApp {
    std::string name = "[DEFAULT]";
};

class AnalyticsPlatform : public EngineService {
  public:
    // Runs on the worker thread: it must touch nothing but its own captures.
    using Check = std::function<int()>;

    explicit AnalyticsPlatform(Engine&) {}

    // Starts the check on a worker thread and returns at once; the status arrives through the
    // future, which the caller reads on the main thread. A check that throws, or a thread that
    // cannot start, answers -1 (not available).
    std::shared_future<int> check_and_fix_dependencies();
    AnalyticsApp default_app() const { return {}; }

    // The local platform is always available; tests make it answer another status, or answer
    // through a check of their own.
    void set_status(int status);
    void set_check(Check check);

  private:
    Check check_ = [] { return 0; };
};

}  // namespace sp
