/*
 * Keeps each brain listed once, while every join, even a repeated one, hands out a fresh slot
 * number.
 */
#include "kit/botlayer/bot_registry.h"

#include <algorithm>

namespace sp::botlayer {

std::uint32_t BotRegistry::join(BotBrain& brain) {
    if (std::find(brains_.begin(), brains_.end(), &brain) == brains_.end())
        brains_.push_back(&brain);
    return next_slot_++;
}

void BotRegistry::leave(BotBrain& brain) {
    std::erase(brains_, &brain);
}

}  // namespace sp::botlayer
