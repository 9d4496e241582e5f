/*
 * Converts analytics records to text: a name for each status and one JSON object per event.
 */
#include "services/analytics_event.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/util/format.h"
#include "engine/util/log.h"

namespace sp {

std::string_view progression_status_name(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Undefined:
            return "Undefined";
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value cast from a number outside the enum, such as 7, since each
    // enumerator returns above.
    log("analytics: unknown progression status ", static_cast<int>(status));
    return "Undefined";
}

std::string to_json_line(const AnalyticsEvent& event) {
    // The ordered type writes keys in the order they are inserted, so moving these assignments
    // changes the line.
    nlohmann::ordered_json line;
    const bool progression = event.kind == AnalyticsEvent::Kind::progression;
    line["kind"] = progression ? "progression" : "event";
    if (progression) line["status"] = progression_status_name(event.status);
    line["name"] = event.name;
    // Through the float's shortest text, so 0.1f is written 0.1 and not 0.10000000149011612.
    line["t"] = std::strtod(to_text(event.t).c_str(), nullptr);
    // Indent -1 keeps the object on one line, and newlines inside a name are escaped, so one
    // record stays one line. The replace handler avoids the exception that dump would otherwise
    // throw on invalid UTF-8.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace sp
