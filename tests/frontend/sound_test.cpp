#include "frontend/sound_player.h"
#include "window_fixture.h"

namespace sk::window_test {
namespace {

// The loudest sample SDL's disk audio driver wrote (signed 16-bit, one channel).
int Loudest(const std::string& raw) {
    const std::string d = ReadText(raw);
    int most = 0;
    // Samples are read low byte first, and a lone last byte is skipped. Widening to int before abs
    // matters for -32768, whose positive value does not fit in 16 bits.
    for (size_t i = 0; i + 1 < d.size(); i += 2) {
        const int16_t v = static_cast<int16_t>(static_cast<uint8_t>(d[i]) | (static_cast<uint8_t>(d[i + 1]) << 8));
        most = std::max(most, std::abs(static_cast<int>(v)));
    }
    return most;
}

TEST(WindowSound, TheBotsShotsAreHeardWithSoundOnAndNothingWithTheSoundToggleOff) {
    struct Case {
        const char* name;
        bool soundOn;
    };
    for (const Case& c : {Case{"on", true}, Case{"off", false}}) {
        SCOPED_TRACE(c.name);
        const std::string save = TempPath(std::string("sound_") + c.name + ".db"),
                          raw = TempPath(std::string(c.name) + ".raw");
        // The run must start without stored settings. The toggle is then written to the same save
        // before the window opens, so removing the file has to come first.
        std::filesystem::remove(save);
        if (!c.soundOn) {
            ASSERT_EQ(Cli("store --save " + save + " set SOUND false >/dev/null"), 0);
        }
        // Long enough for the bot to reach the level and fire (its first shot is near frame 1713).
        ASSERT_EQ(
            std::system(("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + raw + " " + SKIRMISH_CLI +
                         " window --bot --hidden --lockstep --frames 1900 --seed 5 --save " + save + " 2>/dev/null")
                            .c_str()) >>
                8,
            0);
        // The run above is not given --mute, so in the second case the stored toggle is what has
        // to bring the peak to 0.
        const int loudest = Loudest(raw);
        if (c.soundOn) {
            EXPECT_GT(loudest, 3000);
        } else {
            EXPECT_EQ(loudest, 0);
        }
    }
}

// The names mix underscores and capitals, and levelUp, which shares no word with the others, gets
// the beep.
TEST(WindowSound, ClipNamesGetTheirStandIns) {
    EXPECT_EQ(SoundForClip("pistol_shot"), ClipSound::Shot);
    EXPECT_EQ(SoundForClip("EnemyHit"), ClipSound::Hit);
    EXPECT_EQ(SoundForClip("coin_pickup"), ClipSound::Coin);
    EXPECT_EQ(SoundForClip("ButtonClick"), ClipSound::Click);
    EXPECT_EQ(SoundForClip("levelUp"), ClipSound::Beep);
}

}  // namespace
}  // namespace sk::window_test
