/*
 * Turns each analytics event into one JSON line and appends it as it arrives, without batching.
 */
#include "services/local_analytics_backend.h"

namespace sp {

LocalAnalyticsBackend::LocalAnalyticsBackend(const std::filesystem::path& data_dir)
    : file_(data_dir, "events.jsonl", "analytics") {}

void LocalAnalyticsBackend::send(const AnalyticsEvent& event) {
    file_.append(to_json_line(event));
}

}  // namespace sp
