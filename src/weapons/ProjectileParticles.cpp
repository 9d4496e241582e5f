/*
 * Picks a record by index and launches copies of its template. Switch moves bombType, Fire
 * validates it and reads that record, and launch does the spawning and pushing for the main shot
 * and for each pellet alike. The frame update only accumulates firingTimer and launches nothing.
 */
#include "weapons/ProjectileParticles.h"

#include "engine/core/engine.h"
#include "engine/util/log.h"

namespace sp {

Ref<ProjectileParticles> ProjectileParticles::instance;

void ProjectileParticles::start() {
    instance = *this;
}

void ProjectileParticles::update() {
    if (firing) firingTimer += time().delta_time();
}

void ProjectileParticles::Switch(int value) {
    const int count = static_cast<int>(bombList.size());
    if (count == 0) {
        bombType = 0;
        return;
    }
    // A step past either end lands on the opposite end, whatever its size: with 3 records, 2 + 1
    // gives 0 and 0 - 1 gives 2.
    bombType += value;
    if (bombType < 0)
        bombType = count - 1;
    else if (bombType >= count)
        bombType = 0;
}

void ProjectileParticles::Fire() {
    // bombType is public and starts at 0, so an empty list also ends here.
    if (bombType < 0 || bombType >= static_cast<int>(bombList.size())) {
        log("ProjectileParticles '", name(), "': no projectile record ", bombType, " of ",
            bombList.size());
        return;
    }
    const ProjectileRecord& record = bombList[static_cast<size_t>(bombType)];
    if (!record.bombPrefab) return;
    if (spawnLocator) launch(record.bombPrefab, *spawnLocator, record);
    if (!record.shotgunBehavior || !shotgunLocator) return;
    for (int i = 0; i < record.shotgunPellets; ++i)
        launch(record.bombPrefab, *shotgunLocator, record);
}

void ProjectileParticles::launch(const Prefab& prefab, const GameObject& locator,
                                 const ProjectileRecord& record) {
    const Transform& at = locator.transform();
    const glm::vec3 forward = at.forward();
    GameObject& copy = scene().instantiate(prefab, at.position(), at.rotation());
    const float force = rng().range(record.min, record.max);
    if (auto* body = copy.get_component<Rigidbody>())
        body->add_force(forward * force, launchMode);
    else
        log("ProjectileParticles: template '", prefab.name(), "' has no rigid body to push");
}

}  // namespace sp
