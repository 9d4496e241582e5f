#pragma once
// The menu soldier's gun handling during his reload, called by two hooks of the animation:
// `ikoff` takes the left hand off the gun to the magazine and brings the gun to its reload
// place; `ikon` puts the hand back where it was and the gun back to the idle place.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sp {

class GameObject;
class LimbAim;

class menu_player_controller : public Component {
  public:
    Ref<GameObject> gun;
    Ref<GameObject> gunpos;         // where the gun is held during the reload
    Ref<GameObject> gunposon_idle;  // where it rests the rest of the time
    Ref<GameObject> leftik;         // the left hand's goal during the reload
    Ref<LimbAim> lefthand;          // the left arm's inverse-kinematics goal it moves
    Ref<GameObject> lefthandpreviousik;

    void ikoff();
    void ikon();

  private:
    void place_gun(const Ref<GameObject>& at);
};

}  // namespace sp
