#pragma once
// Plays a match through the touch-input layer as a player would: turn to the nearest visible
// enemy, fire, keep a fighting distance, heal when low, throw a grenade at groups.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/scripted_input.h"

namespace sp {
class Engine;
class GameObject;
}  // namespace sp

namespace sp::app {

class Autopilot {
  public:
    // Installs its own input backend on the engine.
    explicit Autopilot(Engine& engine);
    // Leave a won match through its next-level button instead of going home.
    bool leave_by_next = false;
    // Decides this frame's input; call before each frame.
    void think();

  private:
    GameObject* pick_target(const GameObject& player, glm::vec3 eye) const;
    void aim_and_fire(GameObject& player, glm::vec3 eye, GameObject& target);
    void move(float distance);
    void idle();

    ScriptedInput* input_;
    Ref<GameObject> target_;
    int next_pick_ = 0;
    float next_grenade_ = 0.0f;
    float next_medkit_ = 0.0f;
};

}  // namespace sp::app
