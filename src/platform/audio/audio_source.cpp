/*
 * Models sound as state and observations: playing, stopping and one-shots publish what would be
 * heard instead of producing audio. The master volume is one global shared by all sources. It is
 * published separately and is not multiplied into the volume of each sound.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/register_platform_types.h"

namespace sk {

namespace {
float g_volume = 1;
}
float AudioListener::volume() { return g_volume; }
// The value is clamped before it is stored and published, so 1.5 becomes 1. The global exists
// without a world, so with none current the volume still changes and only the observation is
// skipped.
void AudioListener::set_volume(float v) {
    g_volume = std::clamp(v, 0.0f, 1.0f);
    if (World* w = World::CurrentOrNull()) w->observations().Publish(observed::ListenerVolumeSet{g_volume});
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.About("Plays sound clips from its object; headless, every play is written to the trace.");
    t.Field("clip", &AudioSource::clip)
        .Doc("Name of the clip played.")
        .Field("volume", &AudioSource::volume)
        .Doc("Loudness, from 0 (silent) to 1 (full).")
        .Field("pitch", &AudioSource::pitch)
        .Doc("Playback speed and pitch; 1 as recorded.")
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Doc("From 0 (heard the same everywhere) to 1 (heard from the object's position).")
        .Field("minDistance", &AudioSource::minDistance)
        .Doc("Distance within which the sound is at full loudness.", Unit::Metres)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Doc("Distance beyond which the sound fades no further.", Unit::Metres)
        .Field("loop", &AudioSource::loop)
        .Doc("Starts the clip over when it ends.")
        .Field("mute", &AudioSource::mute)
        .Doc("Plays without being heard.")
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Doc("Plays the clip when the object is created.")
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

// An empty clip leaves the source as it was. Otherwise the playing state is set whether or not
// anyone observes sounds, and it lasts until Stop. A muted source still counts as playing and
// reports volume 0.
void AudioSource::Play() {
    if (clip.empty()) return;
    playing_ = true;
    // Asking first avoids building the object's path when no observer wants sounds.
    if (Observations& seen = World::Current().observations(); seen.Wants<observed::SoundPlayed>())
        seen.Publish(observed::SoundPlayed{observed::SoundPlayed::Op::Play, clip, gameObject().path(),
                                           mute ? 0.0f : volume, loop});
}

// A source that is not playing publishes no stop, so repeated calls leave one entry.
void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    if (Observations& seen = World::Current().observations(); seen.Wants<observed::SoundPlayed>())
        seen.Publish(observed::SoundPlayed{observed::SoundPlayed::Op::Stop, clip, gameObject().path()});
}

// One-shots neither read nor change the playing state or the source's own clip. The scale
// multiplies the source's volume: 0.5 with a scale of 0.5 is reported as 0.25.
void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    if (Observations& seen = World::Current().observations(); seen.Wants<observed::SoundPlayed>())
        seen.Publish(observed::SoundPlayed{observed::SoundPlayed::Op::OneShot, oneShotClip, gameObject().path(),
                                           mute ? 0.0f : volume * volumeScale});
}

void AudioSource::PlayClipAtPoint(const std::string& clip, Vector3 position, float volume) {
    // The defaults are a spatial blend of 1, pitch 1 and distances 1 to 500. The sound is
    // therefore fully positional, unlike a source left at its default blend of 0.
    PlayClipAtPoint(clip, position, volume, 1, 1, 1, 500);
}

void AudioSource::PlayClipAtPoint(const std::string& clip, Vector3 p, float volume, float spatialBlend, float pitch,
                                  float minDistance, float maxDistance) {
    World::Current().observations().Publish(
        observed::SoundAtPoint{clip, {p.x, p.y, p.z}, volume, spatialBlend, pitch, minDistance, maxDistance});
}

void RegisterAudioTypes(TypeRegistry& r) {
    // Run state: a sound switched off in one run is on again at the next.
    r.DeclareRunValue("AudioListener.volume", g_volume, 1.0f);

    SK_COMPONENT(r, AudioSource);
}

}  // namespace sk
