/*
 * Creates the audio sources of a match and hands them to the director, together with the clips
 * that play through them. Sources come from quiet_source, which turns off play-on-awake. Sources
 * with a fixed sound get their clip here, while the streak and extra sources are stored without
 * one. The remaining voice, ambience and death sounds are stored on the director as bare clips.
 */
#include "scenes/sound_builder.h"

#include "engine/audio/audio_source.h"

namespace sp {

namespace {

// Sources here only play when the game asks; none starts by itself.
AudioSource& quiet_source(GameObject& go) {
    auto& source = go.add_component<AudioSource>();
    source.play_on_awake = false;
    return source;
}

AudioSource& source_object(Scene& scene, const char* name, GameObject& parent) {
    return quiet_source(scene.create(name, &parent));
}

}  // namespace

void build_sounds(Scene& scene, GameObject& director_object, GameManager& director) {
    // The director finds this one itself when it wakes (myaudio).
    quiet_source(director_object);

    GameObject& audio = scene.create("Audio");
    // Order matters because the source below picks by index: 0 is the deathmatch track, 1 the
    // campaign track.
    director.inGameMusic = {AudioClip("music_team_deathmatch", 96.0f),
                            AudioClip("music_campaign", 128.0f)};
    AudioSource& music = source_object(scene, "GameMusic", audio);
    // Reads the list filled just above, so that assignment has to stay first. The source starts
    // out with the 128 s campaign track.
    music.clip = director.inGameMusic[1];
    music.loop = true;
    director.gameMusic = music;

    AudioSource& click = source_object(scene, "ClickSound", audio);
    click.clip = AudioClip("ui_click", 0.15f);
    director.clicksound = click;

    // Left without a clip of its own; the three streak clips sit beside it, ordered from triple
    // kill up to rampage.
    director.streakSource = source_object(scene, "StreakSource", audio);
    director.streakSounds = {AudioClip("streak_triple_kill", 1.6f),
                             AudioClip("streak_quad_kill", 1.8f),
                             AudioClip("streak_rampage", 2.4f)};

    director.axtrasound = source_object(scene, "ExtraSound", audio);
    AudioSource& pickup = source_object(scene, "PickupSound", audio);
    pickup.clip = AudioClip("pickup", 0.4f);
    director.pickupsound = pickup;

    // Entry 0 of each background list is never played.
    director.voicovers = {AudioClip("vo_reserved", 1.0f), AudioClip("vo_enemy_down", 1.4f),
                          AudioClip("vo_nice_shot", 1.2f), AudioClip("vo_keep_moving", 1.6f)};
    director.extrasoundsclip = {AudioClip("amb_reserved", 1.0f),
                                AudioClip("amb_distant_gunfire", 4.5f),
                                AudioClip("amb_helicopter", 6.0f), AudioClip("amb_siren", 5.0f)};
    director.letsgosound = AudioClip("vo_lets_go", 1.1f);
    director.deathsound = AudioClip("death_cry", 1.3f);
}

}  // namespace sp
