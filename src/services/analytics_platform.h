#pragma once
// The analytics platform under the analytics services: a dependency check that completes
// later with a status (0: available) and the default application object.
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
    explicit AnalyticsPlatform(Engine&) {}

    // The local platform is always available; tests may make it answer another status.
    std::shared_future<int> check_and_fix_dependencies();
    AnalyticsApp default_app() const { return {}; }
    void set_status(int status) { status_ = status; }

  private:
    int status_ = 0;
};

}  // namespace sp
