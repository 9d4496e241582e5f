#pragma once
// The project's one table of layer names and tags. Layers are 0..31 and a mask has bit i for
// layer i. Unknown names are logged once per engine and give a safe default.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace sp {

inline constexpr int kDefaultLayer = 0;
inline constexpr int kTransparentFxLayer = 1;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kWaterLayer = 4;
inline constexpr int kUiLayer = 5;
inline constexpr int kPlayerLayer = 11;
inline constexpr int kNpcsLayer = 13;
inline constexpr int kPlayerBodyLayer = 20;

// The default mask of queries: every layer but "Ignore Raycast", as game engines do.
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

// Bit of one layer; 0 for a layer outside 0..31.
constexpr std::uint32_t layer_bit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

// Name of a layer, "" when it has none or is outside 0..31.
std::string_view layer_to_name(int layer);
// Layer of a name, -1 (logged once) when the table has no such name.
int name_to_layer(std::string_view name);

// Mask of the named layers; unknown names add nothing.
std::uint32_t layer_mask(std::initializer_list<std::string_view> names);
template <class... Names>
std::uint32_t layer_mask(const Names&... names) {
    return layer_mask({std::string_view(names)...});
}

// Tags the project knows; is_known_tag logs an unknown one once.
std::span<const std::string_view> known_tags();
bool is_known_tag(std::string_view tag);

}  // namespace sp
