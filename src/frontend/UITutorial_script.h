#pragma once
// The opening controls tutorial. Empty for now: the match director only enables it when its
// object carries one; the tutorial steps are added on top of this class.
#include "engine/core/component.h"

namespace sp {

class UITutorial_script : public Component {};

}  // namespace sp
