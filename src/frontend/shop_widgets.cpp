/*
 * Looks up a widget's parts at each call and changes just those it finds.
 */
#include "frontend/shop_widgets.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace sp {

void set_clickable(GameObject* object, bool clickable) {
    if (!object) return;
    if (auto* button = object->get_component<Button>()) button->interactable = clickable;
}

void paint_tab(GameObject* tab, bool selected, const MenuColours& colours) {
    if (!tab) return;
    const glm::vec4 colour = selected ? colours.selected : colours.normal;
    // Paints this one tab, so a change of selection needs a call for the old tab as well.
    set_child_shown(tab, 1, selected);
    if (Text* label = child_component<Text>(tab, 2)) label->color = colour;
    if (Image* icon = child_component<Image>(tab, 3)) icon->color = colour;
}

}  // namespace sp
