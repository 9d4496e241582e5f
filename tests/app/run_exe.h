#pragma once
// Runs the strikepoint executable with arguments; returns its exit status and standard output.
#include <array>
#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace sp::app {

inline int run(const std::string& args, std::string* out = nullptr) {
    std::string cmd = std::string(SP_STRIKEPOINT_EXE) + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::array<char, 512> buf{};
    std::string text;
    while (fgets(buf.data(), buf.size(), p))
        text += buf.data();
    if (out) *out = text;
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace sp::app
