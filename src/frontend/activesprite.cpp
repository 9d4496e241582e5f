/*
 * Sets the icon in the current category's equip slot to opaque white, unless the saved GunTutorial
 * value is 3.
 */
#include "frontend/activesprite.h"

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "frontend/GunSelection.h"
#include "frontend/child_widgets.h"
#include "store/keys.h"

namespace sp {

void activesprite::loadoutselect() {
    if (scene().engine().prefs().get_int(keys::GunTutorial) == 3) return;
    const GunSelection* shop = GunSelection::ins.get();
    if (!shop) return;
    const int category = GunSelection::currentCategorry;
    // The category is static, apart from the shop instance, so it is checked against this shop's
    // list before indexing.
    if (category < 0 || category >= static_cast<int>(shop->GunCategories.size())) return;
    const GameObject* slot = shop->GunCategories[static_cast<size_t>(category)].LoadSlot.get();
    if (Image* icon = child_component<Image>(slot, 0)) icon->color = glm::vec4(1.0f);
}

}  // namespace sp
