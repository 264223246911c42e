#pragma once
// The game's sounds through SDL audio. There are no audio assets, so each clip gets a short
// synthesised stand-in chosen by its name (a shot, a hit, a coin, a click, else a beep), and a
// car's engine hums at a pitch that follows its speed. Volumes are the game's, times the
// listener's master volume (the sound toggle). SDL's disk driver captures the output in tests.
#include <cstdint>
#include <string>

#include <SDL.h>

namespace sk {

enum class ClipSound { Shot, Hit, Coin, Click, Beep };
ClipSound SoundForClip(const std::string& clip);

class SoundPlayer {
public:
    // Opens the default audio device; without one (no driver, a busy device) it stays silent
    // and says why in error().
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool open() const { return device_ != 0; }
    const std::string& error() const { return error_; }
    // A clip played at this volume (0 to 1, the listener's volume already applied).
    void Play(const std::string& clip, float volume) { Play(SoundForClip(clip), volume); }
    void Play(ClipSound sound, float volume);
    // The engine hum: the car's speed in m/s, and its volume (0: no car, or sound off).
    void SetEngine(float speed, float volume);
    // Samples made so far and the loudest of them (0 to 32767), for tests.
    uint64_t samplesMade() const { return made_; }

    static constexpr int kRate = 44100;

private:
    struct Voice {
        ClipSound sound = ClipSound::Beep;
        float volume = 0;
        uint32_t at = 0, length = 0;
        bool active = false;
    };
    static void Callback(void* self, Uint8* stream, int len);
    void Mix(int16_t* out, int samples);
    float Noise();

    SDL_AudioDeviceID device_ = 0;
    std::string error_;
    static constexpr int kVoices = 32;
    Voice voices_[kVoices];
    // Touched by the audio thread only (and read under the device lock).
    uint32_t noise_ = 0x12345678u;
    double enginePhase_ = 0;
    float engineHz_ = 0, engineVolume_ = 0, engineNow_ = 0;
    uint64_t made_ = 0;
};

}  // namespace sk
