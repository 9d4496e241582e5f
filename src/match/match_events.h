#pragma once
// What the match director publishes on the engine's event queue as the match goes: the
// runner's summary, the autopilot and the window's feedback follow these instead of the HUD.
#include <string>
#include <string_view>

#include "engine/core/event_queue.h"

namespace sp::match_events {

inline constexpr EventName Kill = "kill";                           // value: kills this match
inline constexpr EventName Death = "death";                         // the player fell
inline constexpr EventName Headshot = "headshot";                   // a kill by a head hit
inline constexpr EventName ObjectiveReached = "objective reached";  // value: kills
inline constexpr EventName Win = "win";
inline constexpr EventName Loss = "loss";
inline constexpr EventName TeamScore = "team score";  // value: us, other: them
inline constexpr EventName Exit = "exit";             // text: the scene it leaves to

inline void publish(EventName name, int value = 0, int other = 0, std::string text = {}) {
    engine().service<EventQueue>().publish(name, value, other, std::move(text));
}

}  // namespace sp::match_events
