#pragma once
// A read-only view of one node of a content file that knows its own path ("boxes[3].size"),
// so every failed read throws a ContentError naming the file and the exact field.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "content/content_error.h"

namespace sp {

class JsonField {
  public:
    // `node` and `file` must outlive the field and every field read from it.
    JsonField(const nlohmann::json& node, const std::string& file, std::string path = {})
        : node_(&node), file_(&file), path_(std::move(path)) {}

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
    int integer() const;   // a whole number within int range
    std::string string() const;
    glm::vec3 vec3() const;   // [x, y, z]
    glm::vec4 color() const;  // [r, g, b] or [r, g, b, a], each 0..1

    // Shorthands for an optional member with a default.
    float number_or(std::string_view key, float fallback) const;
    std::string string_or(std::string_view key, std::string fallback) const;

    [[noreturn]] void fail(std::string_view problem) const;

    // The shortest text that reads back as `value`, for messages: 0.5f gives "0.5".
    static std::string number_text(float value);

  private:
    void expect_object() const;
    static std::string kind_of(const nlohmann::json& node);

    const nlohmann::json* node_;
    const std::string* file_;
    std::string path_;
};

}  // namespace sp
