#pragma once
// A test panel for choosing any weapon object of the rig by number; not part of a match.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "weapons/weaponselector.h"

namespace sp {

class selectedguns : public Component {
  public:
    Ref<GameObject> gunspanel;
    int gunnumber = 1;
    Ref<weaponselector> weaponselect;  // found at start

    void selectgun();
    void close();
    // Shows weapons 1, 2, ..., 13 on repeated presses, then 0, 0, 1, ...
    void nextgun();
    void gunselection(int select);
    void restart();
    Routine GunSelection();

  protected:
    void start() override;
};

}  // namespace sp
