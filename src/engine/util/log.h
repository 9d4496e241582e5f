#pragma once
// The engine's log: plain text lines, no levels. Tests capture them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/format.h"

namespace sp {

class Log {
  public:
    void write(std::string_view line);

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    int count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

    // Echo each line to stderr as it is written (on by default).
    void set_echo(bool echo) { echo_ = echo; }
    // Keep lines in memory for inspection (on by default; capped so long runs stay small).
    void set_capture(bool capture) { capture_ = capture; }

    // The log that sp::log writes to; the engine installs its own for its lifetime.
    static Log& active();
    static void install(Log* log);

  private:
    std::vector<std::string> lines_;
    bool echo_ = true;
    bool capture_ = true;
};

template <class... A>
void log(const A&... parts) {
    Log::active().write(concat(parts...));
}

}  // namespace sp
