#include "platform/audio/audio_source.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/world.h"
#include "platform/register_platform_types.h"
#include "platform/trace/trace_field.h"

namespace sk {

namespace {
float g_volume = 1;
}
float AudioListener::volume() { return g_volume; }
void AudioListener::set_volume(float v) {
    g_volume = std::clamp(v, 0.0f, 1.0f);
    if (World* w = World::CurrentOrNull()) w->trace().Emit("sound", {{"op", "listener_volume"}, {"volume", g_volume}});
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (clip.empty()) return;
    playing_ = true;
    if (Trace& trace = World::Current().trace(); trace.enabled("sound", "play"))
        trace.Emit("sound", {{"op", "play"},
                             {"clip", clip},
                             {"object", gameObject().path()},
                             {"volume", mute ? 0.0f : volume},
                             {"loop", loop}});
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    if (Trace& trace = World::Current().trace(); trace.enabled("sound", "stop"))
        trace.Emit("sound", {{"op", "stop"}, {"clip", clip}, {"object", gameObject().path()}});
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    if (Trace& trace = World::Current().trace(); trace.enabled("sound", "one_shot"))
        trace.Emit("sound", {{"op", "one_shot"},
                             {"clip", oneShotClip},
                             {"object", gameObject().path()},
                             {"volume", mute ? 0.0f : volume * volumeScale}});
}

void AudioSource::PlayClipAtPoint(const std::string& clip, Vector3 position, float volume) {
    PlayClipAtPoint(clip, position, volume, 1, 1, 1, 500);
}

void AudioSource::PlayClipAtPoint(const std::string& clip, Vector3 p, float volume, float spatialBlend, float pitch,
                                  float minDistance, float maxDistance) {
    if (Trace& trace = World::Current().trace(); trace.enabled("sound", "at_point"))
        trace.Emit("sound", {{"op", "at_point"},
                             {"clip", clip},
                             {"position", {p.x, p.y, p.z}},
                             {"volume", volume},
                             {"spatialBlend", spatialBlend},
                             {"pitch", pitch},
                             {"minDistance", minDistance},
                             {"maxDistance", maxDistance}});
}

void RegisterAudioTypes(TypeRegistry& r) {
    // Run state: a sound switched off in one run is on again at the next.
    r.DeclareRunValue("AudioListener.volume", g_volume, 1.0f);

    SK_COMPONENT(r, AudioSource);
}

}  // namespace sk
