#pragma once
// Menu decoration: drops a parachuting figure at the spawner's position every 5 to 9 seconds
// (one interval drawn at start), each removed 5 s after it appears.
#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace sp {

class MainMenuSpawner : public Component {
  public:
    Prefab parachutePrefab;  // the parachuting figure

    void SpawnParachutePrefabs();
    // The interval drawn at start, in seconds (0 before start).
    int interval() const { return interval_; }

  protected:
    void start() override;

  private:
    int interval_ = 0;
    bool warned_ = false;
};

}  // namespace sp
