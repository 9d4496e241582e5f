/*
 * Converts a stored variant to the kind a caller asks for, without changing it. Each conversion
 * returns a matching alternative directly and handles the other kinds after it. Text read as a
 * number goes through one strict parser, so a partly numeric string counts as no number at all.
 */
#include "engine/prefs/prefs_value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

#include "engine/util/format.h"

namespace sp::prefs_value {

namespace {

// The whole text must be consumed: "12ab" stops at the a and "12.5" read as an int stops at the
// dot, so both yield nothing, as does a number out of range.
template <class T>
std::optional<T> parse_all(std::string_view text) {
    T out{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return out;
}

}  // namespace

const char* kind_name(const Value& v) {
    constexpr const char* kNames[] = {"int", "float", "string"};
    return kNames[v.index()];
}

std::optional<int32_t> as_int(const Value& v) {
    if (const auto* i = std::get_if<int32_t>(&v)) return *i;
    if (const auto* f = std::get_if<float>(&v)) {
        // 2^31 is exact as a float; anything at or past it does not fit.
        constexpr float kLimit = 2147483648.0f;
        // The range test must come before the cast, which is undefined for a float that does not
        // fit. -2^31 itself is allowed: 3.0 gives 3, 3.5 nothing.
        if (std::isfinite(*f) && std::trunc(*f) == *f && *f >= -kLimit && *f < kLimit)
            return static_cast<int32_t>(*f);
        return std::nullopt;
    }
    return parse_all<int32_t>(std::get<std::string>(v));
}

std::optional<float> as_float(const Value& v) {
    if (const auto* f = std::get_if<float>(&v)) return *f;
    // Large ints may round, as a float holds 24 significant bits: 16777217 becomes 16777216.
    if (const auto* i = std::get_if<int32_t>(&v)) return static_cast<float>(*i);
    const std::optional<float> f = parse_all<float>(std::get<std::string>(v));
    // from_chars accepts "inf" and "nan", so they are dropped here.
    if (f && !std::isfinite(*f)) return std::nullopt;
    return f;
}

std::string as_string(const Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<int32_t>(&v)) return to_text(*i);
    return to_text(std::get<float>(v));
}

bool non_zero(const Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) {
        if (s->empty()) return false;
        const std::optional<double> d = parse_all<double>(*s);
        // Text that is no number counts as non-zero: "abc" is true, "0.0" false.
        return !d || *d != 0.0;
    }
    if (const auto* i = std::get_if<int32_t>(&v)) return *i != 0;
    return std::get<float>(v) != 0.0f;
}

}  // namespace sp::prefs_value
