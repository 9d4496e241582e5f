#pragma once
// The content the engine keeps for its scenes: the gun catalogue, parsed once for the whole
// run instead of once per scene.
#include "content/gun_catalogue_cache.h"
#include "engine/core/engine.h"

namespace sp {

struct ContentService : EngineService {
    explicit ContentService(Engine& /*engine*/) {}
    GunCatalogueCache guns;
};

// The current engine's gun catalogue (see GunCatalogueCache::get; throws a ContentError).
inline const GunCatalogue& gun_catalogue() {
    return engine().service<ContentService>().guns.get();
}

}  // namespace sp
