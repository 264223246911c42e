#pragma once
// The audio source and the listener's master volume.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

// The listener's master volume, as one global the way engines keep it.
struct AudioListener {
    static float volume();
    static void set_volume(float v);
};

// Plays clips (by name) from its object; nothing is heard headless, every play is traced.
class AudioSource : public Behaviour {
public:
    std::string clip;
    float volume = 1;
    float pitch = 1;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void Awake() override;
    void Play();
    void Stop();
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1);
    bool isPlaying() const { return playing_; }

    // A temporary source at a point, gone once the clip ends.
    static void PlayClipAtPoint(const std::string& clip, Vector3 position, float volume = 1);
    static void PlayClipAtPoint(const std::string& clip, Vector3 position, float volume, float spatialBlend,
                                float pitch, float minDistance, float maxDistance);

    static void Describe(TypeBuilder<AudioSource>& t);

private:
    bool playing_ = false;
};

}  // namespace sk
