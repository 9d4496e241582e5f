/*
 * Errors caught by the engine and direct calls to report() both end up as one escaped line, sent
 * to the log, then the file, then memory. The constructor subscribes to the engine's log and the
 * destructor unsubscribes, so the engine must outlive this object.
 */
#include "services/crash_reporter.h"

#include <utility>

namespace sp {

namespace {

// One report per line, whatever the message holds.
std::string escape_breaks(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (char c : message) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

}  // namespace

CrashReporter::CrashReporter(Engine& engine)
    : engine_(engine), file_(engine.config().data_dir, "crash.log", "crash reports") {
    error_listener_ =
        engine.log().add_error_listener([this](std::string_view line) { report(line); });
}

CrashReporter::~CrashReporter() {
    // The listener captures this, so it must be gone before the members report() writes to are
    // destroyed.
    engine_.log().remove_error_listener(error_listener_);
}

void CrashReporter::initialise() {
    initialised_ = true;
    log("crash reports: initialised");
}

void CrashReporter::report(std::string_view message) {
    std::string line = concat("t=", engine_.time().time(), " ", escape_breaks(message));
    log("crash report: ", line);
    file_.append(line);
    reports_.push_back(std::move(line));
}

}  // namespace sp
