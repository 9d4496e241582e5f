#pragma once
// Starts the analytics platform: asks it to check its dependencies and, once it answers that
// it is available, keeps its default application. Any other answer leaves `app` empty; there
// is no retry.
#include <future>
#include <optional>

#include "engine/core/component.h"
#include "services/analytics_platform.h"

namespace sp {

class AnalyticsStartup : public Component {
  public:
    std::optional<AnalyticsApp> app;

  protected:
    void start() override;
    // The answer may come on a later frame; it is taken on the main thread.
    void update() override;

  private:
    std::shared_future<int> check_;
};

}  // namespace sp
