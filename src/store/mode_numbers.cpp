/*
 * Converts modes to and from the saved numbering with two switches that must stay inverses, or a
 * mode would change when saved and read back.
 */
#include "store/mode_numbers.h"

#include "engine/util/log.h"

namespace sp {

int saved_mode_from_game_mode(GameMode mode) {
    switch (mode) {
        case GameMode::Campaign:
            return 0;
        case GameMode::MinigunFuryMode:
            return 2;
        case GameMode::TDM:
            return 1;
    }
    // Reached only when the enum holds a number outside its three names, which a cast can produce.
    log("saved_mode_from_game_mode: unknown mode ", static_cast<int>(mode), "; storing 0");
    return 0;
}

GameMode game_mode_from_saved_mode(int saved_mode) {
    switch (saved_mode) {
        case 0:
            return GameMode::Campaign;
        case 1:
            return GameMode::TDM;
        case 2:
            return GameMode::MinigunFuryMode;
        default:
            log("game_mode_from_saved_mode: \"mode\" ", saved_mode,
                " is not 0, 1 or 2; using Campaign");
            return GameMode::Campaign;
    }
}

}  // namespace sp
