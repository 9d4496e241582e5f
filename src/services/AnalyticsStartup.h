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

    // The check still running, or an empty future once it answered (or before start).
    const std::shared_future<int>& pending_check() const { return check_; }

  protected:
    void start() override;
    // The check answers on a worker thread; the answer is taken here, on the main thread, the
    // first frame after it arrived, so `app` is only ever touched by the main thread.
    void update() override;

  private:
    std::shared_future<int> check_;
};

}  // namespace sp
