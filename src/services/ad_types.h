#pragma once
// Values the advertising service takes.
#include <string_view>

namespace sp {

// The game's own calls use only PlaceHolder_GamePlay.
enum class AdPlacement : int { PlaceHolder_MainMenu = 0, PlaceHolder_GamePlay = 1 };

// Where a rectangle banner goes on screen (a panel's configured `NativePos`).
enum class BannerPosition : int {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};

std::string_view ad_placement_name(AdPlacement placement);
std::string_view banner_position_name(BannerPosition position);

}  // namespace sp
