/*
 * Looks up a level's kill target, substituting a usable value when the index has no entry.
 */
#include "match/LevelController.h"

#include "engine/util/log.h"

namespace sp {

int LevelController::points_for(int index, int fallback) const {
    const int count = static_cast<int>(levelPoints.size());
    if (index >= 0 && index < count) return levelPoints[static_cast<size_t>(index)];
    // With 10 entries, index 12 uses entry 9 and index -1 uses entry 0.
    const int used =
        count == 0 ? fallback : levelPoints[static_cast<size_t>(index < 0 ? 0 : count - 1)];
    if (!warned_) {
        warned_ = true;
        log("LevelController: no levelPoints entry for level ", index, " (", count,
            " defined); using ", used);
    }
    return used;
}

}  // namespace sp
