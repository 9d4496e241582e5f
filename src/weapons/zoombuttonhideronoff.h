#pragma once
// Shows the match director's zoom cover when this object is switched on and hides it when it
// is switched off.
#include "engine/core/component.h"

namespace sp {

class zoombuttonhideronoff : public Component {
  protected:
    void on_enable() override;
    void on_disable() override;

  private:
    void show_cover(bool shown) const;
};

}  // namespace sp
