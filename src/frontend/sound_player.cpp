/*
 * Synthesises short effects and an engine hum as 16-bit mono samples. Play claims a voice and
 * SetEngine sets the hum's targets, both on the caller's thread under the device lock; SDL holds
 * the same lock while it runs Callback on its audio thread, so Mix sees no half-written voice.
 * Without a device both calls return at once.
 */
#include "frontend/sound_player.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace sk {

ClipSound SoundForClip(const std::string& clip) {
    std::string n;
    // The cast matters because tolower is undefined for negative char values.
    for (char c : clip) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto has = [&](const char* part) { return n.find(part) != std::string::npos; };
    // The first matching group wins, so the order counts: "GunHit" is a Shot, not a Hit.
    if (has("shot") || has("fire") || has("gun") || has("shoot") || has("rifle")) return ClipSound::Shot;
    if (has("hit") || has("damage") || has("hurt") || has("impact")) return ClipSound::Hit;
    if (has("coin") || has("pick") || has("cash") || has("reward") || has("unlock")) return ClipSound::Coin;
    if (has("click") || has("button") || has("tap") || has("ui") || has("clp")) return ClipSound::Click;
    return ClipSound::Beep;
}

namespace {

uint32_t LengthOf(ClipSound s) {
    const double seconds = s == ClipSound::Shot    ? 0.25
                           : s == ClipSound::Hit   ? 0.2
                           : s == ClipSound::Coin  ? 0.28
                           : s == ClipSound::Click ? 0.03
                                                   : 0.12;
    // In samples: a shot's 0.25 s is 11025.
    return static_cast<uint32_t>(seconds * SoundPlayer::kRate);
}

constexpr double kTau = 6.283185307179586;

}  // namespace

SoundPlayer::SoundPlayer() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = std::string("no audio: ") + SDL_GetError();
        return;
    }
    SDL_AudioSpec want{}, got{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SoundPlayer::Callback;
    want.userdata = this;
    // The final 0 allows no changes to the format, so SDL converts where needed and Mix can rely
    // on mono 16-bit samples at kRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!device_) {
        error_ = std::string("no audio device: ") + SDL_GetError();
        return;
    }
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(device_, 0);
}

SoundPlayer::~SoundPlayer() {
    // The audio thread stops before the voices it reads go.
    if (device_) SDL_CloseAudioDevice(device_);
}

void SoundPlayer::Play(ClipSound s, float volume) {
    // Written as a negation so that a NaN volume is refused too.
    if (!device_ || !(volume > 0)) return;
    SDL_LockAudioDevice(device_);
    Voice* slot = nullptr;
    for (Voice& v : voices_)
        if (!v.active) {
            slot = &v;
            break;
        }
    // All busy: the oldest gives way.
    if (!slot)
        slot = std::max_element(voices_, voices_ + kVoices, [](const Voice& a, const Voice& b) { return a.at < b.at; });
    *slot = {s, std::min(volume, 1.0f), 0, LengthOf(s), true};
    SDL_UnlockAudioDevice(device_);
}

void SoundPlayer::SetEngine(float speed, float volume) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    // At 10 m/s the pitch is 38 + 45 = 83 Hz; from 40 m/s it stays at 218. Reversing sounds like
    // driving forwards.
    engineHz_ = 38 + std::min(std::fabs(speed), 40.0f) * 4.5f;
    engineVolume_ = std::clamp(volume, 0.0f, 1.0f) * 0.18f;
    SDL_UnlockAudioDevice(device_);
}

// A xorshift generator whose low 16 bits are scaled to -1 up to just under 1. Its state must not
// be 0, which would stay 0.
float SoundPlayer::Noise() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<float>(noise_ & 0xffff) / 32768.0f - 1.0f;
}

void SoundPlayer::Callback(void* self, Uint8* stream, int len) {
    // SDL counts bytes, and a sample takes two.
    static_cast<SoundPlayer*>(self)->Mix(reinterpret_cast<int16_t*>(stream), len / 2);
}

void SoundPlayer::Mix(int16_t* out, int samples) {
    for (int i = 0; i < samples; ++i) {
        float sum = 0;
        for (Voice& v : voices_) {
            if (!v.active) continue;
            const float t = static_cast<float>(v.at) / kRate;
            float s = 0;
            switch (v.sound) {
                case ClipSound::Shot:
                    // A noise burst fading over a slower-fading 90 Hz thump.
                    s = Noise() * std::exp(-t / 0.04f) +
                        0.6f * std::sin(static_cast<float>(kTau) * 90 * t) * std::exp(-t / 0.08f);
                    break;
                case ClipSound::Hit:
                    // The phase is quadratic in t, so the pitch falls as 160 - 600t: from 160 Hz
                    // to 40 Hz at the end of its 0.2 s.
                    s = std::sin(static_cast<float>(kTau) * (160 - 300 * t) * t) * std::exp(-t / 0.07f);
                    break;
                case ClipSound::Coin: {
                    // The note steps up after 70 ms; the sign of the sine makes it a square wave.
                    const float f = t < 0.07f ? 988.0f : 1319.0f;
                    s = (std::sin(static_cast<float>(kTau) * f * t) > 0 ? 0.5f : -0.5f) * std::exp(-t / 0.12f);
                    break;
                }
                case ClipSound::Click:
                    s = (t < 0.002f ? Noise() : 0.0f) +
                        std::sin(static_cast<float>(kTau) * 1500 * t) * std::exp(-t / 0.006f);
                    break;
                case ClipSound::Beep: s = std::sin(static_cast<float>(kTau) * 660 * t) * std::exp(-t / 0.05f); break;
            }
            sum += s * v.volume * 0.5f;
            // Clearing active frees the voice for Play.
            if (++v.at >= v.length) v.active = false;
        }
        // The hum eases towards its target so speed changes glide.
        engineNow_ += (engineVolume_ - engineNow_) * 0.001f;
        if (engineNow_ > 1e-4f) {
            // The phase counts cycles from 0 to 1 and carries over between samples, so a new pitch
            // bends the sawtooth without a jump.
            enginePhase_ += engineHz_ / kRate;
            if (enginePhase_ >= 1) enginePhase_ -= 1;
            sum += engineNow_ * static_cast<float>(2 * enginePhase_ - 1);
        }
        // Clamping comes first because many voices together can pass 1, which would overflow 16
        // bits.
        out[i] = static_cast<int16_t>(std::clamp(sum, -1.0f, 1.0f) * 32000);
    }
    made_ += static_cast<uint64_t>(samples);
}

}  // namespace sk
