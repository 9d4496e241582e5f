#pragma once
// A read-only view of one node of a content file that knows its own path ("boxes[3].size"),
// so every failed read throws a ContentError naming the file and the exact field.
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "content/content_error.h"

namespace sp {

// The keys a loader asked of each object of one file, so that a key nobody reads (a typo such
// as "ladderz", or a stale field) is refused instead of ignored.
class KeyLog {
  public:
    KeyLog() = default;
    KeyLog(const KeyLog&) = delete;  // holds a pointer into itself
    KeyLog& operator=(const KeyLog&) = delete;

    void asked(const nlohmann::json& object, std::string_view key);
    // Keys asked of `object`, in order; empty when none was.
    const std::set<std::string, std::less<>>* keys_of(const nlohmann::json& object) const;

  private:
    using Keys = std::set<std::string, std::less<>>;
    std::map<const nlohmann::json*, Keys> asked_;
    // A loader reads an object's keys one after another: the last object's set, found once.
    const nlohmann::json* last_object_ = nullptr;
    Keys* last_keys_ = nullptr;
};

class JsonField {
  public:
    // `node`, `file` and `keys` must outlive the field and every field read from it. With a
    // key log, every key read through this field and its children is noted in it.
    JsonField(const nlohmann::json& node, const std::string& file, std::string path = {},
              KeyLog* keys = nullptr)
        : node_(&node), file_(&file), path_(std::move(path)), keys_(keys) {}

    const std::string& path() const { return path_; }
    const std::string& file() const { return *file_; }
    const nlohmann::json& json() const { return *node_; }

    // Object members: `at` requires the key, `find` gives nothing when it is absent.
    JsonField at(std::string_view key) const;
    std::optional<JsonField> find(std::string_view key) const;
    // Array elements.
    size_t size() const;  // requires an array
    JsonField operator[](size_t index) const;

    bool is_number() const { return node_->is_number(); }
    bool is_array() const { return node_->is_array(); }
    float number() const;  // finite
    // A number within [min, max]; content has sane ranges so no field can blow up the game.
    float number_within(float min, float max) const;
    // An array of at most `max` entries.
    size_t size_at_most(size_t max) const;
    int integer() const;  // a whole number within int range
    std::string string() const;
    glm::vec3 vec3() const;   // [x, y, z]
    glm::vec4 color() const;  // [r, g, b] or [r, g, b, a], each 0..1

    // Shorthands for an optional member with a default.
    float number_or(std::string_view key, float fallback) const;
    std::string string_or(std::string_view key, std::string fallback) const;

    [[noreturn]] void fail(std::string_view problem) const;
    // After the loader has read everything: fails at the first key, in file order, that no
    // read asked for, in this node or below. Needs the key log.
    void reject_unknown_keys() const;

    // The shortest text that reads back as `value`, for messages: 0.5f gives "0.5".
    static std::string number_text(float value);

  private:
    void expect_object() const;
    static std::string kind_of(const nlohmann::json& node);

    const nlohmann::json* node_;
    const std::string* file_;
    std::string path_;
    KeyLog* keys_;
};

}  // namespace sp
