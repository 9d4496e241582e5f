/*
 * Keeps the HUD's colours as compile-time RGBA constants with channels from 0 to 1, so including
 * the header in several sources is fine.
 */
#pragma once
// The HUD's few colours, shared by its builders.
#include <glm/glm.hpp>

namespace sp::hud_style {

inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kPanel{0.0f, 0.0f, 0.0f, 0.55f};
// More opaque than kPanel: ui_dialog puts it on the box, over a kPanel backdrop.
inline constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.75f};
inline constexpr glm::vec4 kButton{1.0f, 1.0f, 1.0f, 0.35f};
inline constexpr glm::vec4 kFire{0.85f, 0.2f, 0.15f, 0.6f};
inline constexpr glm::vec4 kHealth{0.2f, 0.85f, 0.3f, 1.0f};
inline constexpr glm::vec4 kWarning{1.0f, 0.3f, 0.2f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1.0f};
inline constexpr glm::vec4 kOurTeam{0.3f, 0.6f, 1.0f, 1.0f};
inline constexpr glm::vec4 kTheirTeam{1.0f, 0.35f, 0.3f, 1.0f};

}  // namespace sp::hud_style
