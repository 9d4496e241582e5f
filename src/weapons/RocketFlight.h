#pragma once
// A rocket in flight: it moves straight along its forward axis at `speed`, sweeping a sphere
// of `radius` ahead of it each fixed step so it never passes through a thin wall, and on the
// first thing it touches (colliders on `mask`, triggers ignored) or after `lifetime` seconds
// it creates its `explosion` template where it is and removes its object. A rigid body on the
// rocket's object is not needed; if there is one, a contact reported by physics also detonates.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/physics/layers.h"

namespace sp {

class RocketFlight : public Component {
  public:
    float speed = 40.0f;    // scene units per second
    float lifetime = 4.0f;  // seconds of scaled time before it explodes in the air
    float radius = 0.1f;    // of the swept sphere
    std::uint32_t mask = kDefaultRaycastLayers;
    Prefab explosion;  // carries the blast; empty: the rocket just vanishes

    // Explodes now (once).
    void explode();
    bool exploded() const { return exploded_; }
    // The explosion object created, empty before the blast or once it is gone.
    const Ref<GameObject>& blast() const { return blast_; }

  protected:
    void start() override;
    void fixed_update() override;
    void on_collision_enter(const Collision& collision) override;

  private:
    bool exploded_ = false;
    Ref<GameObject> blast_;
};

}  // namespace sp
