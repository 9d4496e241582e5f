#pragma once
// A weapon pick-up lying in the level: an object tagged "pickgun" that hands the player the
// weapon at `gunnumber` (a weapon index) and shows `textofgun`.
#include <string>

#include "engine/core/component.h"

namespace sp {

class givegun : public Component {
  public:
    int gunnumber = 0;
    std::string textofgun;
};

}  // namespace sp
