#pragma once
// What the match director publishes on the engine's event queue as the match goes: the
// runner's summary, the autopilot and the window's feedback follow these instead of the HUD.
#include <string>
#include <string_view>

#include "engine/core/event_queue.h"

namespace sp::match_events {

inline constexpr std::string_view Kill = "kill";          // value: kills this match
inline constexpr std::string_view Death = "death";        // the player fell
inline constexpr std::string_view Headshot = "headshot";  // a kill by a head hit
inline constexpr std::string_view ObjectiveReached = "objective reached";  // value: kills
inline constexpr std::string_view Win = "win";
inline constexpr std::string_view Loss = "loss";
inline constexpr std::string_view TeamScore = "team score";  // value: us, other: them
inline constexpr std::string_view Exit = "exit";             // text: the scene it leaves to

inline void publish(std::string_view name, int value = 0, int other = 0, std::string text = {}) {
    engine().service<EventQueue>().publish(name, value, other, std::move(text));
}

}  // namespace sp::match_events
