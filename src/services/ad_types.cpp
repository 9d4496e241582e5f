/*
 * Gives the advertising enums fixed names, with a fallback text for values outside them.
 */
#include "services/ad_types.h"

#include <array>

namespace sp {

std::string_view ad_placement_name(AdPlacement placement) {
    switch (placement) {
        case AdPlacement::PlaceHolder_MainMenu:
            return "PlaceHolder_MainMenu";
        case AdPlacement::PlaceHolder_GamePlay:
            return "PlaceHolder_GamePlay";
    }
    return "unknown placement";
}

std::string_view banner_position_name(BannerPosition position) {
    // The enum value is the index, so the order must follow BannerPosition: BottomLeft is 4 and
    // picks the fifth name.
    static constexpr std::array<std::string_view, 7> kNames = {
        "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
    // A negative value becomes a huge index and fails the bound check too.
    const auto i = static_cast<std::size_t>(position);
    return i < kNames.size() ? kNames[i] : "unknown position";
}

}  // namespace sp
