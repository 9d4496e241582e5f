#pragma once
// The analytics services the game reports to: progression events (status and name) and named
// events. Every record is kept in memory (tests read events()) and handed to the backend.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "services/analytics_backend.h"
#include "services/analytics_event.h"

namespace sp {

class Analytics : public EngineService {
  public:
    // Starts with the local backend writing into the engine's data folder.
    explicit Analytics(Engine& engine);

    // The menu calls this once when it is created, before any event.
    void initialise();
    bool initialised() const { return initialise_calls_ > 0; }
    int initialise_calls() const { return initialise_calls_; }

    void progression_event(ProgressionStatus status, std::string_view name);
    void log_event(std::string_view name);

    // Every record sent so far, oldest first.
    const std::vector<AnalyticsEvent>& events() const { return events_; }

    void set_backend(std::unique_ptr<AnalyticsBackend> backend);
    AnalyticsBackend& backend() { return *backend_; }

  private:
    void record(AnalyticsEvent event);

    Engine& engine_;
    std::unique_ptr<AnalyticsBackend> backend_;
    std::vector<AnalyticsEvent> events_;
    int initialise_calls_ = 0;
    bool warned_uninitialised_ = false;
};

}  // namespace sp
