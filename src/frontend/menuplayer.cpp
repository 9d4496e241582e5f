/*
 * Looks up the object's audio source at start and plays it on request, if found.
 */
#include "frontend/menuplayer.h"

#include "engine/core/game_object.h"

namespace sp {

void menuplayer::start() {
    source_ = Ref<AudioSource>(get_component<AudioSource>());
}

void menuplayer::AudioReloadplay() {
    if (source_) source_->play();
}

}  // namespace sp
