#pragma once
// A stand-alone launcher of physics projectiles, for buttons: Fire() creates a copy of the
// current record's template at `spawnLocator` and pushes it along that locator's forward axis
// with a force drawn from the record's [min, max]; a shotgun record adds its pellets at
// `shotgunLocator`, each with its own draw. Switch(value) steps through the records, wrapping
// at both ends. Nothing in the game calls either; `instance` is set when it starts.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"

namespace sp {

struct ProjectileRecord {
    std::string name;
    Prefab bombPrefab;  // a template with a rigid body
    float min = 0.0f;   // launch force range
    float max = 0.0f;
    bool shotgunBehavior = false;
    int shotgunPellets = 0;
    // Carried by the records; the launcher does not read them.
    bool rapidFire = false;
    float rapidFireCooldown = 0.0f;
    bool hasShells = false;
};

class ProjectileParticles : public Component {
  public:
    static Ref<ProjectileParticles> instance;

    Ref<GameObject> spawnLocator;
    Ref<GameObject> shotgunLocator;
    std::vector<ProjectileRecord> bombList;
    int bombType = 0;
    bool firing = false;  // set by nothing here; while set, firingTimer counts frame time
    float firingTimer = 0.0f;
    int projectileSimFire = 1;
    ForceMode launchMode = ForceMode::Force;  // how the push is applied

    void Fire();
    void Switch(int value);

  protected:
    void start() override;
    void update() override;

  private:
    void launch(const Prefab& prefab, const GameObject& locator, const ProjectileRecord& record);
};

}  // namespace sp
