/*
 * Turns floats, doubles and bools into text. Each number type is printed at its own precision,
 * since widening 0.1f to double would print 0.10000000149011612.
 */
#include "engine/util/format.h"

#include <charconv>
#include <cmath>

namespace sp {

namespace {
template <class F>
std::string shortest(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also folds -0
    // Ample room: the longest shortest-form double, such as -1.7976931348623157e+308, takes 24
    // characters.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}
}  // namespace

std::string to_text(float value) {
    return shortest(value);
}
std::string to_text(double value) {
    return shortest(value);
}
std::string to_text(bool value) {
    return value ? "True" : "False";
}

}  // namespace sp
