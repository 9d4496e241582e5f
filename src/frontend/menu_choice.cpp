/*
 * Reads saved indices and forces them into a range, logging each correction: 7 in 0..4 becomes 4.
 * read_choice fetches the value and leaves the range check to clamp_choice.
 */
#include "frontend/menu_choice.h"

#include <limits>

#include "engine/core/engine.h"

namespace sp {

int clamp_choice(int value, int min, int max, std::string_view what) {
    if (max < min || (value >= min && value <= max)) return value;
    const int nearest = value < min ? min : max;
    log("menu: ", what, " ", value, " is outside ", min, "..", max, "; using ", nearest);
    return nearest;
}

int read_choice(std::string_view key, int absent, int min, int max) {
    // The lowest int marks "no int found"; has_key then tells an entry of another kind, which is
    // logged, from an absent one, which is not.
    constexpr int kMissing = std::numeric_limits<int>::min();
    int value = prefs().get_int(key, kMissing);
    if (value == kMissing) {
        value = absent;
        if (prefs().has_key(key))
            log("menu: saved '", key, "' is not a whole number; using ", absent);
    }
    return clamp_choice(value, min, max, concat("saved '", key, "'"));
}

}  // namespace sp
