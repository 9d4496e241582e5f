// Any bytes as the command line: arguments split at NUL bytes. A parse result or an error,
// never a crash.
#include <string>
#include <vector>

#include "app/options.h"
#include "fuzz_target.h"

namespace sp::fuzz {

int command_line(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"strikepoint"};
    words.emplace_back();
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            words.emplace_back();
        else
            words.back() += static_cast<char>(data[i]);
    }
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    const app::ParseResult r = app::parse_options(argv);
    (void)r;
    return 0;
}

}  // namespace sp::fuzz

SP_FUZZ_ENTRY(command_line)
