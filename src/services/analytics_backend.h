#pragma once
// Where analytics records go. The game talks to the Analytics service; the backend is the
// service provider behind it (a local event log by default).
#include "services/analytics_event.h"

namespace sp {

class AnalyticsBackend {
  public:
    virtual ~AnalyticsBackend() = default;

    virtual void initialise() = 0;
    // Fire and forget: a backend never reports failure to the game.
    virtual void send(const AnalyticsEvent& event) = 0;
};

}  // namespace sp
