#pragma once
// Reading a stored value as another kind than it holds: a row written by hand or by an older
// build may hold "4321" where the game reads an int. Only clean numbers convert.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace sp::prefs_value {

// The alternative's index is the kind: 0 int, 1 float, 2 string.
using Value = std::variant<int32_t, float, std::string>;

// "int", "float" or "string".
const char* kind_name(const Value& v);

// The value as each kind, or nothing when it is not a clean number of that kind: a float
// converts to an int only when whole and in range, text only when it is all number.
std::optional<int32_t> as_int(const Value& v);
std::optional<float> as_float(const Value& v);
std::string as_string(const Value& v);

// False for 0, 0.0, "0" (any clean zero) and "".
bool non_zero(const Value& v);

}  // namespace sp::prefs_value
