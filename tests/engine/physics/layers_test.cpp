// The project's layer and tag table.
#include "engine/physics/layers.h"
#include "engine/engine_fixture.h"

namespace sp::test {
namespace {

using Layers = EngineTest;

TEST_F(Layers, NamesAndIndicesRoundTrip) {
    const std::pair<const char*, int> rows[] = {
        {"Default", 0}, {"Ignore Raycast", 2}, {"Player", 11}, {"NPCs", 13}, {"PlayerBody", 20}};
    for (const auto& [name, layer] : rows) {
        EXPECT_EQ(name_to_layer(name), layer) << name;
        EXPECT_EQ(layer_to_name(layer), name);
    }
    // Layer 7 is in range but unnamed, while -1 and 32 lie just outside the 32 layers a mask can
    // hold; all three give an empty string.
    EXPECT_EQ(layer_to_name(7), "");
    EXPECT_EQ(layer_to_name(-1), "");
    EXPECT_EQ(layer_to_name(32), "");
}

TEST_F(Layers, MasksFromNames) {
    EXPECT_EQ(layer_mask("Player", "PlayerBody"), (1u << 11) | (1u << 20));
    EXPECT_EQ(layer_mask({"NPCs"}), 1u << 13);
    // Shifting a 32-bit value by 40 places is undefined in C++, so an index beyond the mask has to
    // give no bits at all.
    EXPECT_EQ(layer_bit(40), 0u);
    EXPECT_EQ(kDefaultRaycastLayers & layer_bit(kIgnoreRaycastLayer), 0u);
    EXPECT_NE(kDefaultRaycastLayers & layer_bit(kNpcsLayer), 0u);
}

TEST_F(Layers, UnknownNamesAreLoggedOnceAndAddNothing) {
    EXPECT_EQ(name_to_layer("Bots"), -1);
    // The unknown name drops out and the known one still counts, leaving bit 13 alone.
    EXPECT_EQ(layer_mask("Bots", "NPCs"), 1u << 13);
    EXPECT_EQ(name_to_layer(""), -1);
    // "Bots" was looked up twice, by name_to_layer and again inside layer_mask, so the second
    // lookup must stay silent.
    EXPECT_EQ(engine.log().count("Unknown layer 'Bots'"), 1);
    EXPECT_FALSE(is_known_tag("Ennemy"));
    EXPECT_FALSE(is_known_tag("Ennemy"));
    EXPECT_EQ(engine.log().count("Unknown tag 'Ennemy'"), 1);
}

TEST_F(Layers, TheGamesTagsAreKnown) {
    for (const char* tag :
         {"Untagged", "Player", "Enemy", "HitBox",     "Ground",  "pickgun", "health",
          "grenade",  "ammo",   "Flesh", "MainCamera", "Respawn", "Finish",  "concrete",
          "metal",    "wood",   "glass", "water",      "nodecal", "flesh"})
        EXPECT_TRUE(is_known_tag(tag)) << tag;
    EXPECT_EQ(known_tags().front(), "Untagged");
    // None of the lookups above may log anything, so the whole log is checked and not just one
    // message.
    EXPECT_TRUE(engine.log().lines().empty());
}

}  // namespace
}  // namespace sp::test
