#pragma once
// Shows what another text shows, after a fixed caption: a second place for a counter that its
// own writer keeps, so the two can never disagree.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace sp {

class TextMirror : public Component {
  public:
    Ref<Text> source;
    Ref<Text> target;
    std::string prefix;  // shown before the source's text

  protected:
    // After every writer of the frame, whichever of the two it wrote.
    void late_update() override;
};

}  // namespace sp
