/*
 * Walks a parsed JSON document and turns a wrong kind, range or key into a ContentError carrying
 * the node's path. Each step down, through find or operator[], makes a child view with a longer
 * path and the same file and key log, and the typed getters check the node before converting it.
 * find notes requested keys in the log, and reject_unknown_keys compares that log with the
 * document, so it has to run after the last read.
 */
#include "content/json_field.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace sp {

// Objects are told apart by address, so the document must neither move nor be changed while the
// log is in use.
void KeyLog::asked(const nlohmann::json& object, std::string_view key) {
    if (&object != last_object_) {
        last_object_ = &object;
        // A std::map keeps its elements in place as it grows, so this pointer stays valid when
        // later objects are added.
        last_keys_ = &asked_[&object];
    }
    if (last_keys_->find(key) == last_keys_->end()) last_keys_->emplace(key);
}

const std::set<std::string, std::less<>>* KeyLog::keys_of(const nlohmann::json& object) const {
    auto it = asked_.find(&object);
    return it == asked_.end() ? nullptr : &it->second;
}

void JsonField::reject_unknown_keys() const {
    if (node_->is_array()) {
        for (size_t i = 0; i < node_->size(); ++i)
            if ((*node_)[i].is_object() || (*node_)[i].is_array()) (*this)[i].reject_unknown_keys();
        return;
    }
    if (!node_->is_object() || !keys_) return;
    // Null when nothing was asked of this object: its first member then fails, with no list of
    // expected keys, while an empty object passes.
    const auto* known = keys_->keys_of(*node_);
    for (auto it = node_->begin(); it != node_->end(); ++it) {
        const bool asked = known && known->find(it.key()) != known->end();
        // Only a member that fails or holds more members needs its path.
        if (asked && !it.value().is_object() && !it.value().is_array()) continue;
        const std::string where = path_.empty() ? it.key() : path_ + "." + it.key();
        if (!asked) {
            std::string expected;
            if (known)
                for (const std::string& k : *known)
                    expected += (expected.empty() ? "" : ", ") + k;
            throw ContentError(*file_, where,
                               expected.empty() ? "unknown key"
                                                : "unknown key (expected one of " + expected + ")");
        }
        // The key was asked for, so the check goes on inside its value under the longer path.
        JsonField(it.value(), *file_, where, keys_).reject_unknown_keys();
    }
}

// Gives 100000 as "100000" and 0.05f as "0.05"; the 1e9 bound keeps the cast well inside long
// long.
std::string JsonField::number_text(float value) {
    if (value == 0.0f) return "0";  // also folds -0
    // Whole numbers in full: a limit of 100000 reads better than 1e+05.
    if (std::abs(value) < 1e9f && value == std::trunc(value))
        return std::to_string(static_cast<long long>(value));
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

void JsonField::fail(std::string_view problem) const {
    throw ContentError(*file_, path_, problem);
}

std::string JsonField::kind_of(const nlohmann::json& node) {
    if (node.is_null()) return "null";
    if (node.is_boolean()) return "a boolean";
    if (node.is_number()) return "a number";
    if (node.is_string()) return "a string";
    if (node.is_array()) return "an array";
    return "an object";
}

void JsonField::expect_object() const {
    if (!node_->is_object()) fail("must be an object, not " + kind_of(*node_));
}

JsonField JsonField::at(std::string_view key) const {
    if (auto field = find(key)) return *field;
    std::string where = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    throw ContentError(*file_, where, "missing");
}

std::optional<JsonField> JsonField::find(std::string_view key) const {
    expect_object();
    // Noted before the lookup, so an optional key that is absent still appears among the expected
    // keys of an error.
    if (keys_) keys_->asked(*node_, key);
    auto it = node_->find(key);
    if (it == node_->end()) return std::nullopt;
    std::string where = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    return JsonField(*it, *file_, std::move(where), keys_);
}

size_t JsonField::size() const {
    if (!node_->is_array()) fail("must be an array, not " + kind_of(*node_));
    return node_->size();
}

JsonField JsonField::operator[](size_t index) const {
    if (index >= size()) fail("has no entry " + std::to_string(index));
    return JsonField((*node_)[index], *file_, path_ + "[" + std::to_string(index) + "]", keys_);
}

float JsonField::number() const {
    if (!node_->is_number()) fail("must be a number, not " + kind_of(*node_));
    // Checked as a double before narrowing: 1e39 is a valid double but exceeds the float maximum
    // of about 3.4e38.
    const double value = node_->get<double>();
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max())
        fail("must be a finite number");
    return static_cast<float>(value);
}

float JsonField::number_within(float min, float max) const {
    const float v = number();
    if (v < min || v > max) fail("must be within " + number_text(min) + ".." + number_text(max));
    return v;
}

size_t JsonField::size_at_most(size_t max) const {
    const size_t n = size();
    if (n > max)
        fail("has " + std::to_string(n) + " entries, at most " + std::to_string(max) +
             " are allowed");
    return n;
}

// Goes by value, not by spelling: 3.0 gives 3 and 3.5 fails. The limit is symmetric, so
// -2147483648 is refused as well.
int JsonField::integer() const {
    if (!node_->is_number()) fail("must be a whole number, not " + kind_of(*node_));
    const double value = node_->get<double>();
    if (value != std::floor(value) || std::abs(value) > std::numeric_limits<int>::max())
        fail("must be a whole number");
    return static_cast<int>(value);
}

std::string JsonField::string() const {
    if (!node_->is_string()) fail("must be a string, not " + kind_of(*node_));
    return node_->get<std::string>();
}

glm::vec3 JsonField::vec3() const {
    if (size() != 3) fail("must be an array of 3 numbers");
    return {(*this)[0].number(), (*this)[1].number(), (*this)[2].number()};
}

glm::vec4 JsonField::color() const {
    const size_t n = size();
    if (n != 3 && n != 4) fail("must be [r, g, b] or [r, g, b, a]");
    // Starting from ones leaves alpha at 1 when only three channels are given: [0.2, 0.4, 0.6]
    // becomes (0.2, 0.4, 0.6, 1).
    glm::vec4 c(1.0f);
    for (size_t i = 0; i < n; ++i) {
        const float v = (*this)[i].number();
        if (v < 0.0f || v > 1.0f) (*this)[i].fail("must be within 0..1");
        c[static_cast<int>(i)] = v;
    }
    return c;
}

// The fallback covers only an absent key; a member that is present but not a number, null
// included, still fails.
float JsonField::number_or(std::string_view key, float fallback) const {
    auto field = find(key);
    return field ? field->number() : fallback;
}

std::string JsonField::string_or(std::string_view key, std::string fallback) const {
    auto field = find(key);
    return field ? field->string() : std::move(fallback);
}

}  // namespace sp
