#pragma once
// On the gun shop's equip button: during the shop's first-visit tutorial, the equipped slot's
// icon becomes opaque white again, undoing the transparency the first visit gives the slots.
#include "engine/core/component.h"

namespace sp {

class activesprite : public Component {
  public:
    void loadoutselect();
};

}  // namespace sp
