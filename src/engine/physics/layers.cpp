/*
 * Resolves layer names and tags by linear search through two compile-time tables: one indexed by
 * layer number, one a plain list. Matching is exact, so case counts. A failed search goes through
 * report_unknown, which logs a name only if a set held by the current engine has not seen it.
 */
#include "engine/physics/layers.h"

#include <array>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/util/log.h"

namespace sp {
namespace {

// Slots left unassigned, such as 3, stay empty views, so layer_to_name returns "" for them.
constexpr std::array<std::string_view, 32> kLayerNames = [] {
    std::array<std::string_view, 32> names{};
    names[kDefaultLayer] = "Default";
    names[kTransparentFxLayer] = "TransparentFX";
    names[kIgnoreRaycastLayer] = "Ignore Raycast";
    names[kWaterLayer] = "Water";
    names[kUiLayer] = "UI";
    names[kPlayerLayer] = "Player";
    names[kNpcsLayer] = "NPCs";
    names[kPlayerBodyLayer] = "PlayerBody";
    return names;
}();

// Game tags first, then the impact-surface tags of the hit-scan weapons.
constexpr std::array<std::string_view, 22> kTags = {
    "Untagged",       "Respawn", "Finish", "EditorOnly", "MainCamera", "Player",
    "GameController", "Enemy",   "HitBox", "Ground",     "pickgun",    "health",
    "grenade",        "ammo",    "Flesh",  "flesh",      "concrete",   "nodecal",
    "metal",          "wood",    "water",  "glass"};

// Remembers which unknown names were reported, per engine, so a per-frame lookup logs once.
class UnknownNames : public EngineService {
  public:
    explicit UnknownNames(Engine&) {}
    bool first_time(std::string_view kind, std::string_view name) {
        // The kind is part of the key, so a layer and a tag with the same unknown spelling are
        // each reported.
        return seen_.insert(std::string(kind) + ":" + std::string(name)).second;
    }

  private:
    std::set<std::string> seen_;
};

void report_unknown(std::string_view kind, std::string_view name) {
    // With no current engine there is no set to consult, so every failed lookup logs.
    if (Engine::has_current() && !Engine::current().service<UnknownNames>().first_time(kind, name))
        return;
    log("Unknown ", kind, " '", name, "'");
}

}  // namespace

std::string_view layer_to_name(int layer) {
    return layer >= 0 && layer < 32 ? kLayerNames[static_cast<std::size_t>(layer)] : "";
}

int name_to_layer(std::string_view name) {
    // Without this guard an empty name would match the first unnamed slot and return 3.
    if (!name.empty())
        for (std::size_t i = 0; i < kLayerNames.size(); ++i)
            if (kLayerNames[i] == name) return static_cast<int>(i);
    report_unknown("layer", name);
    return -1;
}

std::uint32_t layer_mask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // An unknown name gives -1, whose bit is 0. "Player" and "NPCs" give bits 11 and 13: 2048 +
    // 8192 = 10240.
    for (std::string_view n : names)
        mask |= layer_bit(name_to_layer(n));
    return mask;
}

std::span<const std::string_view> known_tags() {
    return kTags;
}

bool is_known_tag(std::string_view tag) {
    for (std::string_view t : kTags)
        if (t == tag) return true;
    report_unknown("tag", tag);
    return false;
}

}  // namespace sp
