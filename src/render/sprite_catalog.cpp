/*
 * Maps sprite names to the shapes that stand for them. The constructor fills a table of exact
 * names through the small helpers; look() tries that table first, then guesses from the name's
 * prefix, and stores the result. A name is therefore classified once, and later calls find it in
 * the table.
 */
#include "render/sprite_catalog.h"

#include "engine/util/log.h"

namespace sp::render {

namespace {

SpriteLook shape(SpriteShape s) {
    SpriteLook look;
    look.shape = s;
    return look;
}

// The main shape holds the left icon; pair must be set too, since second alone cannot be told from
// its default.
SpriteLook pair(SpriteShape left, SpriteShape right) {
    SpriteLook look = shape(left);
    look.second = right;
    look.pair = true;
    return look;
}

// The look keeps a view, not a copy, so the words must outlive the catalogue; string literals do.
SpriteLook labelled(std::string_view words) {
    SpriteLook look = shape(SpriteShape::Banner);
    look.label = words;
    return look;
}

// The shape stays the default Rectangle, and corner is a share of the short side: 0.2 on a 100 by
// 40 pixel quad is 8 pixels.
SpriteLook rounded(float corner) {
    SpriteLook look;
    look.corner = corner;
    return look;
}

}  // namespace

SpriteCatalog::SpriteCatalog() {
    using S = SpriteShape;
    looks_ = {
        {"crosshair", shape(S::Crosshair)},
        {"aim_arrow", shape(S::Arrow)},
        {"damage_arrow", shape(S::Arrow)},
        {"joystick_base", shape(S::Ring)},
        {"joystick_knob", shape(S::Circle)},
        {"scope_round", shape(S::ScopeRound)},
        {"scope_cross", shape(S::ScopeCross)},
        {"scope_mask", shape(S::ScopeMask)},
        {"check", shape(S::Check)},
        {"lock", shape(S::Lock)},
        {"gem", shape(S::Gem)},
        {"coin", shape(S::Coin)},
        {"soldier", shape(S::Soldier)},
        {"icon_target", shape(S::Target)},
        {"medkit", shape(S::Medkit)},
        {"grenade", shape(S::Grenade)},
        {"medkit_double", pair(S::Medkit, S::Medkit)},
        {"grenade_medkit", pair(S::Grenade, S::Medkit)},
        {"pointer_hand", shape(S::PointerHand)},
        {"minimap", shape(S::Minimap)},
        {"headshot", labelled("HEADSHOT")},
        {"killshot", labelled("KILL")},
        {"circle", shape(S::Circle)},
        {"ring", shape(S::Ring)},
        {"panel", rounded(0.12f)},
        {"button", rounded(0.2f)},
    };
}

const SpriteLook& SpriteCatalog::look(const std::string& name) {
    // Exact names win over prefixes: "icon_target" gets its Target here, where the "icon_" rule
    // below would make it a Coin.
    if (auto it = looks_.find(name); it != looks_.end()) return it->second;
    SpriteLook look = rounded(0.15f);
    // Families named by number: the shop's gun and category icons, the maps' pictures and
    // the profile's avatars.
    if (name.starts_with("gun_icon_") || name.starts_with("category_icon_"))
        look = shape(SpriteShape::Gun);
    else if (name.starts_with("map_"))
        look = shape(SpriteShape::Minimap);
    else if (name.starts_with("avatar_"))
        look = shape(SpriteShape::Soldier);
    else if (name.starts_with("icon_") || name.starts_with("coin"))
        look = shape(SpriteShape::Coin);
    else {
        // Only this branch clears the flag; a name caught by a prefix still counts as known.
        look.known = false;
        log("render: no look for sprite '", name, "'; drawn as a rounded patch");
    }
    // Storing unknown names as well is what limits the log to one line per name. Growing an
    // unordered_map does not move its elements, so references handed out earlier stay valid.
    return looks_.emplace(name, look).first->second;
}

}  // namespace sp::render
