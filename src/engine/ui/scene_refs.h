#pragma once
// Null-safe steps on configured references: a reference the scene left empty is skipped, so a
// half-configured scene degrades instead of crashing.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace sp {

inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};

inline void set_shown(const Ref<GameObject>& object, bool shown) {
    if (object) object->set_active(shown);
}

inline void set_text(const Ref<Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

inline void set_text(const Ref<Text>& text, std::string value, glm::vec4 color) {
    if (!text) return;
    text->text = std::move(value);
    text->color = color;
}

// The object directly above `object` in the hierarchy, or null.
inline GameObject* parent_object(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    return parent ? &parent->game_object() : nullptr;
}

inline void show_parent(const GameObject* object) {
    if (!object) return;
    if (GameObject* parent = parent_object(*object)) parent->set_active(true);
}

// The entry at `index`, or null when the index is outside the list.
template <class T>
T* entry_at(const std::vector<Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

}  // namespace sp
