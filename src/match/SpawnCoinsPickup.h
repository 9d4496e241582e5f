#pragma once
// Places one coin from its template where this component stands, when it starts.
#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace sp {

class SpawnCoinsPickup : public Component {
  public:
    Prefab coinPrefab;  // the coin template

  protected:
    void start() override;
};

}  // namespace sp
