#pragma once
// The controls tutorial of the first match: look, move, fire, one highlighted control at a
// time, each step ending on the player's own input. The match director enables it; once
// "starting_tutorial" is set it removes itself at start. The game goes on meanwhile.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "engine/ui/text.h"

namespace sp {

class GameObject;

class UITutorial_script : public Component {
  public:
    static inline UITutorial_script* _instance = nullptr;

    Ref<GameObject> TutorailObject;               // the dimming overlay
    std::vector<Ref<GameObject>> PlayerButton;    // controls to highlight: look, move, fire
    std::vector<Ref<GameObject>> hand_indicator;  // one pointing hand per step
    std::vector<std::string> IndicatorsStrings;   // one hint per step
    Ref<Text> Indicators_text;                    // shows the hint; its parent is the hint box
    int counter = 0;                              // the next step

  protected:
    void awake() override;
    void start() override;
    void on_destroy() override;

  private:
    Routine run();
    void highlight();
    void restore_controls();
};

}  // namespace sp
