#pragma once
// Saved menu choices (avatar, tab, map, mode, unlocks) are indices into what the scene shows;
// a damaged store must not index past it.
#include <string_view>

namespace sp {

// Reads the int `key` (absent: `absent`) as a choice in min..max. A value outside the range, or
// an entry of another kind, is logged once and replaced by the nearest valid choice. With an
// empty range (max < min) the value is returned as read.
int read_choice(std::string_view key, int absent, int min, int max);

// The same clamp for a value already read; `what` names it in the log line.
int clamp_choice(int value, int min, int max, std::string_view what);

}  // namespace sp
