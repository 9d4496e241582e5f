#pragma once
// Named messages between components ("Damage", "doRetract", ...).
#include <string>
#include <string_view>
#include <variant>

#include <glm/vec3.hpp>

namespace sp {

using MessageArg = std::variant<std::monostate, bool, int, float, std::string, glm::vec3>;

struct Message {
    std::string_view name;
    const MessageArg& arg;
    // A receiver may mark the message as dealt with, for the receivers further along its
    // route (a hit zone before the character it belongs to).
    mutable bool taken = false;

    bool is(std::string_view n) const { return name == n; }
    bool has_arg() const { return !std::holds_alternative<std::monostate>(arg); }
    // Numeric arguments convert to each other, as a loosely typed sender expects.
    float as_float(float def = 0.0f) const;
    int as_int(int def = 0) const;
    bool as_bool(bool def = false) const;
    std::string as_string() const;
    glm::vec3 as_vec3() const;
};

enum class SendOptions { DontRequireReceiver, RequireReceiver };

}  // namespace sp
