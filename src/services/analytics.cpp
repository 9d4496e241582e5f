/*
 * Turns each report into an AnalyticsEvent and passes it through record(), which stamps the time,
 * keeps the event and then hands it to the backend.
 */
#include "services/analytics.h"

#include <utility>

#include "services/local_analytics_backend.h"

namespace sp {

Analytics::Analytics(Engine& engine)
    : engine_(engine),
      backend_(std::make_unique<LocalAnalyticsBackend>(engine.config().data_dir)) {}

void Analytics::initialise() {
    ++initialise_calls_;
    log("analytics: initialised");
    backend_->initialise();
}

void Analytics::progression_event(ProgressionStatus status, std::string_view name) {
    record({AnalyticsEvent::Kind::progression, status, std::string(name), 0.0f});
}

void Analytics::log_event(std::string_view name) {
    record({AnalyticsEvent::Kind::event, ProgressionStatus::Undefined, std::string(name), 0.0f});
}

// The new backend receives records from here on; earlier events are not replayed to it and
// initialise() is not called on it.
void Analytics::set_backend(std::unique_ptr<AnalyticsBackend> backend) {
    if (!backend) {
        log("analytics: refused an empty backend; keeping the current one");
        return;
    }
    backend_ = std::move(backend);
}

void Analytics::record(AnalyticsEvent event) {
    // Still recorded: fire and forget, but the menu is meant to initialise first.
    if (!initialised() && !warned_uninitialised_) {
        // Set once and not cleared, so the warning is logged for the first early event only.
        warned_uninitialised_ = true;
        log("analytics: event '", event.name, "' sent before initialise");
    }
    event.t = engine_.time().time();
    events_.push_back(event);
    // The backend sees the stored element by reference; a later push_back may move it, so a
    // backend that needs the event afterwards must copy it.
    backend_->send(events_.back());
}

}  // namespace sp
