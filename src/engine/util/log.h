#pragma once
// The engine's log: plain text lines, no levels. Tests capture them.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/util/format.h"

namespace sp {

class Log {
  public:
    using ErrorListener = std::function<void(std::string_view)>;

    void write(std::string_view line);
    // A developer's trace line: kept like any line, but echoed only when asked for, so that
    // per-frame traces do not flood the console.
    void debug(std::string_view line);
    void set_echo_debug(bool echo) { echo_debug_ = echo; }
    // An error the engine caught and carried on from: written like any line, then handed to
    // every error listener (the crash reporter).
    void error(std::string_view line);
    // Returns an id for remove_error_listener.
    int add_error_listener(ErrorListener listener);
    void remove_error_listener(int id);
    int error_count() const { return errors_; }

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    int count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

    // Echo each line to stderr as it is written (on by default).
    void set_echo(bool echo) { echo_ = echo; }
    // Keep lines in memory for inspection (on by default; capped so long runs stay small).
    void set_capture(bool capture) { capture_ = capture; }
    // Whether a line (a debug line) would be echoed or kept at all.
    bool keeps_lines(bool debug_line) const {
        return capture_ || (echo_ && (!debug_line || echo_debug_));
    }

    // The log that sp::log writes to; the engine installs its own for its lifetime.
    static Log& active();
    static void install(Log* log);

  private:
    void append(std::string_view line, bool echo);

    std::vector<std::string> lines_;
    std::vector<std::pair<int, ErrorListener>> error_listeners_;
    int next_listener_ = 1;
    int errors_ = 0;
    bool echo_ = true;
    bool echo_debug_ = false;
    bool capture_ = true;
};

namespace detail {
// Lines are put together in one buffer per thread, so that logging allocates nothing once the
// buffer is as long as the longest line; a line nobody keeps or sees is not put together.
template <class... A>
const std::string& log_line(const A&... parts) {
    thread_local std::string line;
    line.clear();
    (append_text(line, parts), ...);
    return line;
}
}  // namespace detail

template <class... A>
void log(const A&... parts) {
    Log& out = Log::active();
    if (out.keeps_lines(false)) out.write(detail::log_line(parts...));
}

template <class... A>
void log_debug(const A&... parts) {
    Log& out = Log::active();
    if (out.keeps_lines(true)) out.debug(detail::log_line(parts...));
}

template <class... A>
void log_error(const A&... parts) {
    Log::active().error(concat(parts...));
}

}  // namespace sp
