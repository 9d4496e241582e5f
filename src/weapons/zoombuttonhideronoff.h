#pragma once
// Shows the match director's zoom-button cover whenever this object is switched on or off.
#include "engine/core/component.h"

namespace sp {

class zoombuttonhideronoff : public Component {
  protected:
    void on_enable() override;
    void on_disable() override;

  private:
    void show_cover() const;
};

}  // namespace sp
