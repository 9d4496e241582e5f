/*
 * Replaces the source's clip before playing, and leaves the source untouched when either it or the
 * clip is missing.
 */
#include "frontend/PlaySoundScript.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace sp {

void PlaySoundScript::on_state_enter(Animator& animator) {
    AudioSource* source = animator.get_component<AudioSource>();
    if (!source || !soundClip) return;
    source->clip = soundClip;
    source->play();
}

}  // namespace sp
