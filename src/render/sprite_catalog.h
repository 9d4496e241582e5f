#pragma once
// The content's sprite names and the shapes the canvas shader draws for them. Names this
// catalogue does not know draw as a rounded patch of the image's colour (and log once).
#include <string>
#include <string_view>
#include <unordered_map>

namespace sp::render {

enum class SpriteShape : int {
    Rectangle = 0,
    Glyph = 1,
    Circle = 2,
    Ring = 3,
    Crosshair = 4,
    Arrow = 5,
    ScopeRound = 6,
    ScopeCross = 7,
    ScopeMask = 8,
    Check = 9,
    Lock = 10,
    Gem = 11,
    Soldier = 12,
    Target = 13,
    Medkit = 14,
    Grenade = 15,
    Gun = 16,
    PointerHand = 17,
    Minimap = 18,
    Banner = 19,
    Coin = 20,
};

struct SpriteLook {
    SpriteShape shape = SpriteShape::Rectangle;
    SpriteShape second = SpriteShape::Rectangle;  // a pair of icons side by side, or none
    bool pair = false;
    float corner = 0.0f;     // rounded rectangles: radius as a share of the short side
    std::string_view label;  // words drawn over the shape ("HEADSHOT")
    bool known = true;
};

class SpriteCatalog {
  public:
    SpriteCatalog();
    const SpriteLook& look(const std::string& name);

  private:
    std::unordered_map<std::string, SpriteLook> looks_;
};

}  // namespace sp::render
