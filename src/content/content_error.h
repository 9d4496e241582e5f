#pragma once
// The one error a bad content file gives: its message names the file and the field, as in
// "data/maps/sand_trap.json: boxes[3].size: must be positive".
#include <stdexcept>
#include <string>
#include <string_view>

namespace sp {

class ContentError : public std::runtime_error {
  public:
    ContentError(std::string_view file, std::string_view field, std::string_view problem)
        : std::runtime_error(compose(file, field, problem)) {}

  private:
    static std::string compose(std::string_view file, std::string_view field,
                               std::string_view problem) {
        std::string text(file);
        if (!field.empty()) text.append(": ").append(field);
        return text.append(": ").append(problem);
    }
};

}  // namespace sp
