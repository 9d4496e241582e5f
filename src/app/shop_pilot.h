#pragma once
// The menu autopilot's choices in the gun shop once its tutorial is over: buy the best gun it
// can afford in a category it has not upgraded yet and equip it, try a locked gun once per run
// when the shop first offers a trial, and leave the play button to the menu pilot. One touch
// per call, like a player.
#include <string>
#include <vector>

namespace sp {
class GunSelection;
}

namespace sp::app {

class ShopPilot {
  public:
    // Touches the next widget of its plan for this shop visit; false when the plan is done
    // (or there was nothing to do) and the shop can be left through its play button.
    bool step();
    // The shop was left: the next visit plans afresh.
    void left() { planned_ = false; }

  private:
    struct Touch {
        enum class Kind { Tab, Gun, Widget } kind;
        int index = 0;     // category or gun
        std::string path;  // for Widget, below the shop's panel
    };
    void plan(const GunSelection& shop);
    bool plan_trial(const GunSelection& shop);
    bool plan_purchase(const GunSelection& shop);
    bool touch(const Touch& t) const;

    std::vector<Touch> plan_;
    const GunSelection* shop_ = nullptr;  // the shop the plan is for (identity only)
    bool planned_ = false;
    bool tried_ = false;
};

}  // namespace sp::app
