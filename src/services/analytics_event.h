#pragma once
// One analytics record and its JSON line in the local event log.
#include <string>
#include <string_view>

namespace sp {

// The progression analytics service's statuses.
enum class ProgressionStatus : int { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

// "Undefined", "Start", "Complete", "Fail"; an unknown value is logged and named "Undefined".
std::string_view progression_status_name(ProgressionStatus status);

struct AnalyticsEvent {
    enum class Kind { progression, event };

    Kind kind = Kind::event;
    ProgressionStatus status = ProgressionStatus::Undefined;  // progression events only
    std::string name;
    float t = 0.0f;  // game time (scaled) when it was sent

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

// One line, keys in this order:
//   {"kind":"progression","status":"Start","name":"...","t":12.5}
//   {"kind":"event","name":"...","t":12.5}
// Names are escaped as JSON; invalid UTF-8 is replaced rather than refused.
std::string to_json_line(const AnalyticsEvent& event);

}  // namespace sp
