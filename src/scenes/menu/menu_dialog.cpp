/*
 * Builds the shared UI dialog, then gives its box the solid menu colour if the box has an Image.
 */
#include "scenes/menu/menu_dialog.h"

#include <utility>

#include "engine/ui/image.h"

namespace sp {

Dialog menu_dialog(Scene& scene, std::string name, GameObject& parent, glm::vec2 size,
                   std::string title) {
    Dialog d = ui_dialog(scene, std::move(name), parent, size, std::move(title));
    if (auto* box = d.box.get_component<Image>()) box->color = kDialogBox;
    return d;
}

}  // namespace sp
