/*
 * Sends lines to stderr, to a capture buffer, to both or to neither, as the flags say. Errors take
 * the same path and are then counted and passed to the listeners.
 */
#include "engine/util/log.h"

#include <cstdio>

namespace sp {

namespace {
constexpr size_t kMaxCapturedLines = 100000;
Log fallback_log;
Log* active_log = &fallback_log;
}  // namespace

void Log::write(std::string_view line) {
    append(line, echo_);
}

void Log::append(std::string_view line, bool echo) {
    if (echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (capture_) {
        // Drops the oldest 50000 lines in one go, because erasing one line per write from the
        // front of a full vector would move all the others each time.
        if (lines_.size() >= kMaxCapturedLines)
            lines_.erase(lines_.begin(), lines_.begin() + kMaxCapturedLines / 2);
        lines_.emplace_back(line);
    }
}

void Log::debug(std::string_view line) {
    append(line, echo_ && echo_debug_);
}

void Log::error(std::string_view line) {
    write(line);
    ++errors_;
    // A listener may add listeners: walk by index.
    for (size_t i = 0; i < error_listeners_.size(); ++i)
        error_listeners_[i].second(line);
}

int Log::add_error_listener(ErrorListener listener) {
    error_listeners_.emplace_back(next_listener_, std::move(listener));
    return next_listener_++;
}

void Log::remove_error_listener(int id) {
    std::erase_if(error_listeners_, [id](const auto& l) { return l.first == id; });
}

bool Log::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

// Counts matching captured lines, not occurrences: a line that holds the fragment twice adds one.
int Log::count(std::string_view fragment) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

Log& Log::active() {
    return *active_log;
}
// Null brings back the fallback log, so active() has a target. The pointer is not owned: the
// installed log must outlive its use here.
void Log::install(Log* log) {
    active_log = log ? log : &fallback_log;
}

}  // namespace sp
