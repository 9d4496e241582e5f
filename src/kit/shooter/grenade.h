#pragma once
// A thrown grenade (or any fused projectile): after fuse_time seconds of scaled time, or on its
// first contact when explode_on_contact is set, it creates its explosion template at its own
// position (the explosion sets its own rotation) and removes its object.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace sp::shooter {

class Grenade : public Component {
  public:
    float fuse_time = 3.0f;
    Prefab explosion;  // carries the blast component; empty: the grenade just vanishes
    bool explode_on_contact = false;

    // Explodes now (once).
    void explode();
    bool exploded() const { return exploded_; }
    // The explosion object created, empty before the blast or once it is gone.
    Ref<GameObject> blast() const { return blast_; }

  protected:
    void start() override;
    void on_collision_enter(const Collision& collision) override;

  private:
    bool exploded_ = false;
    Ref<GameObject> blast_;
};

}  // namespace sp::shooter
