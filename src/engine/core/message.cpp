/*
 * Reads a message's variant argument as the type the receiver wants. Bool, int and float convert
 * to one another, each reader trying its own type first; text, vectors and an absent argument give
 * a numeric reader its default.
 */
#include "engine/core/message.h"

#include "engine/util/format.h"

namespace sp {

float Message::as_float(float def) const {
    if (auto* f = std::get_if<float>(&arg)) return *f;
    if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&arg)) return *b ? 1.0f : 0.0f;
    return def;
}

int Message::as_int(int def) const {
    if (auto* i = std::get_if<int>(&arg)) return *i;
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&arg)) return *b ? 1 : 0;
    return def;
}

bool Message::as_bool(bool def) const {
    if (auto* b = std::get_if<bool>(&arg)) return *b;
    if (auto* i = std::get_if<int>(&arg)) return *i != 0;
    if (auto* f = std::get_if<float>(&arg)) return *f != 0.0f;
    return def;
}

std::string Message::as_string() const {
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    if (auto* f = std::get_if<float>(&arg)) return to_text(*f);
    if (auto* i = std::get_if<int>(&arg)) return to_text(*i);
    if (auto* b = std::get_if<bool>(&arg)) return to_text(*b);
    // An absent argument and a vec3 both end here as empty text.
    return {};
}

glm::vec3 Message::as_vec3() const {
    if (auto* v = std::get_if<glm::vec3>(&arg)) return *v;
    return glm::vec3(0.0f);
}

}  // namespace sp
