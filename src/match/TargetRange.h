#pragma once
// The try-gun range's targets: one target stands on each point; a target that has been shot
// down and removed is replaced on its point `respawnDelay` seconds later.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace sp {

class TargetRange : public Component {
  public:
    Prefab target;
    std::vector<Ref<GameObject>> points;
    float respawnDelay = 3.0f;

    // Targets standing now (not yet removed).
    int standing() const;
    int replaced() const { return replaced_; }
    // Targets shot down since the range started.
    int downed() const { return *downed_; }

  protected:
    void start() override;
    void update() override;

  private:
    struct Slot {
        Ref<GameObject> point;
        Ref<GameObject> target;
        float empty_for = 0.0f;
    };
    void raise(Slot& slot);

    std::vector<Slot> slots_;
    int replaced_ = 0;
    // Shared with the targets' death hooks, which may outlive this component.
    std::shared_ptr<int> downed_ = std::make_shared<int>(0);
};

}  // namespace sp
