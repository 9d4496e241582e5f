#pragma once
// The menu's scene content addresses parts of a widget by child index (a button's selected
// frame, label, lock icon); a missing child is skipped like a missing reference.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace sp {

inline GameObject* child_object(const GameObject* parent, int index) {
    if (!parent) return nullptr;
    const Transform* child = parent->transform().child(index);
    return child ? &child->game_object() : nullptr;
}

inline void set_child_shown(const GameObject* parent, int index, bool shown) {
    if (GameObject* child = child_object(parent, index)) child->set_active(shown);
}

template <class T>
T* child_component(const GameObject* parent, int index) {
    GameObject* child = child_object(parent, index);
    return child ? child->get_component<T>() : nullptr;
}

}  // namespace sp
