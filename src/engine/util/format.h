#pragma once
// Number-to-text conversions shared by the log and the HUD texts.
#include <concepts>
#include <string>
#include <string_view>

namespace sp {

// Shortest text that reads back as the same single-precision number: 0.75f * 100 prints "75".
std::string to_text(float value);
std::string to_text(double value);
std::string to_text(bool value);

template <std::integral T>
requires(!std::same_as<T, bool>) std::string to_text(T value) {
    return std::to_string(value);
}

inline std::string to_text(std::string_view s) {
    return std::string(s);
}
inline std::string to_text(const char* s) {
    return s ? std::string(s) : std::string();
}
inline std::string to_text(const std::string& s) {
    return s;
}
inline std::string to_text(char c) {
    return std::string(1, c);
}

// Appends the text of `part` to `out`; strings go in without a copy of their own.
inline void append_text(std::string& out, std::string_view s) {
    out.append(s);
}
inline void append_text(std::string& out, const char* s) {
    if (s) out.append(s);
}
inline void append_text(std::string& out, const std::string& s) {
    out.append(s);
}
inline void append_text(std::string& out, char c) {
    out.push_back(c);
}
template <class T>
void append_text(std::string& out, const T& part) {
    out.append(to_text(part));
}

// Concatenates the text of every argument.
template <class... A>
std::string concat(const A&... parts) {
    std::string out;
    (append_text(out, parts), ...);
    return out;
}

}  // namespace sp
