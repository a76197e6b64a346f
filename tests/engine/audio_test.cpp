// Audio through SDL_mixer on SDL's dummy driver, and silent when no device
// opens: the reported state must be the same either way.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "LogWatch.h"
#include "engine/audio/Audio.h"
#include "engine/render/TextureCache.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// WAV fields are little-endian, so the low byte goes out first whatever the host's own order:
// 0x1234 is written as 34 12.
void put16(std::ofstream& out, uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream& out, uint32_t v) {
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
}

// A mono 16-bit sine tone.
void writeWav(const std::string& path, double seconds) {
    // The cast drops a partial frame: 0.05 s gives 1102.5 and so 1102 frames. Both sizes in the
    // header derive from this count and must match the samples written below.
    const uint32_t rate = 22050, frames = uint32_t(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: 36 more header bytes plus two per frame.
    // For 0.5 s that is 36 + 11025 * 2 = 22086.
    put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    // Length of the format chunk, the six fields that follow up to "data": 2 + 2 + 4 + 4 + 2 + 2
    // bytes.
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);
    put32(out, rate);
    // Bytes per second, then bytes per frame, then bits per sample. All three follow from one
    // channel of 16 bits and must change together.
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, frames * 2);
    // A peak of 8000 stays well inside 16 bits. Going through int16_t first gives negative samples
    // their two's complement form before they are split into bytes.
    for (uint32_t i = 0; i < frames; ++i) put16(out, uint16_t(int16_t(8000 * std::sin(i * 0.06))));
}

// MPEG-1 layer III frames, 128 kbit/s at 44.1 kHz, whose zeroed side info
// decodes to silence: enough for a decoder to accept the file.
void writeSilentMp3(const std::string& path, int frames) {
    std::ofstream out(path, std::ios::binary);
    // A frame at this rate holds 144 * 128000 / 44100 = 417.96 bytes, so 417 without the padding
    // byte. The next header must start exactly there for a decoder to stay in step.
    std::string frame(417, '\0');
    frame[0] = char(0xff);
    frame[1] = char(0xfb);
    frame[2] = char(0x90);
    frame[3] = char(0x00);
    for (int i = 0; i < frames; ++i) out << frame;
}

// The way each parameterized test runs: with SDL's dummy driver, or with a driver name that SDL
// cannot find, so that opening the device fails.
enum class Device { Dummy, None };

// The sound files are made once per suite, while the shared Audio object is started and shut down
// around each test, so no test inherits another's device. State checks run for both parameters;
// direct SDL_mixer calls need heard().
class AudioTest : public ::testing::TestWithParam<Device> {
protected:
    static void SetUpTestSuite() {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char tmpl[] = "/tmp/corvella-audio-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        writeWav(dir_ + "/theme.wav", 0.5);
        writeWav(dir_ + "/blip.wav", 0.05);
        writeWav(dir_ + "/pop.wav", 0.2);
        writeSilentMp3(dir_ + "/theme.mp3", 60);
        std::ofstream(dir_ + "/broken.mp3", std::ios::binary) << std::string(2000, '\x5a');
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    void SetUp() override {
        oldRoot_ = eng::TextureCache::get().assetRoot();
        eng::TextureCache::get().setAssetRoot(dir_);
        // getenv returns null for an unset variable, which a std::string cannot be built from.
        oldDriver_ = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
        // This must come before init(), because SDL reads the variable when it opens its audio.
        setenv("SDL_AUDIODRIVER", GetParam() == Device::Dummy ? "dummy" : "no-such-driver", 1);
        // Watches init() alone; the lines are copied into a member because the watch ends with
        // SetUp.
        LogWatch watch;
        eng::Audio::get().init();
        initLines_ = watch.lines();
        // Audio is shared by all tests and the volume test leaves both volumes at -2, so each test
        // starts again from 1.
        eng::Audio::get().setBackgroundMusicVolume(1);
        eng::Audio::get().setEffectsVolume(1);
    }
    void TearDown() override {
        eng::Audio::get().shutdown();
        eng::TextureCache::get().setAssetRoot(oldRoot_);
        setenv("SDL_AUDIODRIVER", oldDriver_.c_str(), 1);
    }
    // Guards the direct mixer checks, which mean nothing when no device was opened.
    bool heard() const { return GetParam() == Device::Dummy; }

    static std::string dir_;
    std::string oldRoot_, oldDriver_;
    std::vector<std::string> initLines_;
};
std::string AudioTest::dir_;

TEST_P(AudioTest, OpeningLogsOnlyWhenThereIsNoDevice) {
    EXPECT_EQ(initLines_.size(), heard() ? 0u : 1u);
}

TEST_P(AudioTest, MusicStateFollowsPlayPauseResumeStop) {
    auto& audio = eng::Audio::get();
    LogWatch watch;
    audio.playBackgroundMusic("theme.wav", true);
    // This is a copy, so it has to be read again after each call below.
    auto s = audio.state();
    EXPECT_EQ(s.music, "theme.wav");
    EXPECT_TRUE(s.loop && s.playing && !s.paused);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    if (heard()) {
        EXPECT_TRUE(Mix_PlayingMusic());
    }

    audio.pauseBackgroundMusic();
    s = audio.state();
    EXPECT_TRUE(s.playing && s.paused);
    // A paused track still has state().playing set; this call answers whether it is running, so it
    // turns false.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    if (heard()) {
        EXPECT_TRUE(Mix_PausedMusic());
    }
    // A second pause must keep the pause, not toggle it.
    audio.pauseBackgroundMusic();
    EXPECT_TRUE(audio.state().paused);

    audio.resumeBackgroundMusic();
    s = audio.state();
    EXPECT_TRUE(s.playing && !s.paused);
    if (heard()) {
        EXPECT_FALSE(Mix_PausedMusic());
    }

    audio.pauseBackgroundMusic();
    audio.playBackgroundMusic("theme.wav", false);
    s = audio.state();
    EXPECT_TRUE(s.playing && !s.paused && !s.loop) << "starting music ends a pause";
    if (heard()) {
        EXPECT_FALSE(Mix_PausedMusic());
    }

    audio.stopBackgroundMusic();
    s = audio.state();
    EXPECT_FALSE(s.playing || s.paused);
    EXPECT_EQ(s.music, "theme.wav");
    audio.pauseBackgroundMusic();
    EXPECT_TRUE(audio.state().paused) << "a pause is recorded with nothing heard";
    audio.resumeBackgroundMusic();
    s = audio.state();
    EXPECT_FALSE(s.paused);
    EXPECT_FALSE(s.playing) << "resume does not restart stopped music";
    if (heard()) {
        EXPECT_FALSE(Mix_PlayingMusic());
    }
    EXPECT_TRUE(watch.lines().empty());
}

TEST_P(AudioTest, VolumesAreReportedAsSetAndClampedForTheMixer) {
    struct Case {
        // The getters return the value as set, even out of range, while the mixer gets it clamped
        // to 0..1 and scaled by 128: 0.5 becomes 64, 5 becomes 128 and -2 becomes 0.
        float set;
        int mixer;
    } cases[] = {{5.0f, MIX_MAX_VOLUME}, {1.0f, MIX_MAX_VOLUME}, {0.5f, MIX_MAX_VOLUME / 2}, {0.0f, 0}, {-2.0f, 0}};
    auto& audio = eng::Audio::get();
    audio.playBackgroundMusic("theme.wav", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        audio.setBackgroundMusicVolume(c.set);
        audio.setEffectsVolume(c.set);
        EXPECT_EQ(audio.backgroundMusicVolume(), c.set);
        EXPECT_EQ(audio.effectsVolume(), c.set);
        EXPECT_EQ(audio.state().musicVolume, c.set);
        EXPECT_EQ(audio.state().effectsVolume, c.set);
        if (heard()) {
            // Passing -1 asks for the volume without changing it.
            EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer);
            EXPECT_EQ(Mix_Volume(0, -1), c.mixer);
        }
    }
}

TEST_P(AudioTest, EffectsPauseResumeAndStop) {
    auto& audio = eng::Audio::get();
    LogWatch watch;
    unsigned id = audio.playEffect("pop.wav", true);
    if (heard()) {
        EXPECT_NE(id, 0u);
        // For channel -1 the mixer returns a count over all channels, so this means exactly one is
        // in use.
        EXPECT_EQ(Mix_Playing(-1), 1);
    }
    audio.pauseAllEffects();
    if (heard()) {
        EXPECT_EQ(Mix_Paused(-1), 1);
    }
    audio.resumeAllEffects();
    if (heard()) {
        EXPECT_EQ(Mix_Paused(-1), 0);
    }
    audio.playEffect("pop.wav");
    audio.stopAllEffects();
    if (heard()) {
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
    EXPECT_TRUE(watch.lines().empty());
}

TEST_P(AudioTest, MissingFilesLogOneLineEach) {
    auto& audio = eng::Audio::get();
    // Started before the watch so that the failed start below has real music to replace.
    audio.playBackgroundMusic("theme.wav", true);
    LogWatch watch;
    audio.playBackgroundMusic("nowhere.mp3", true);
    auto s = audio.state();
    EXPECT_EQ(s.music, "nowhere.mp3");
    EXPECT_FALSE(s.playing);
    if (heard()) {
        EXPECT_FALSE(Mix_PlayingMusic()) << "the old music stopped";
    }
    audio.pauseBackgroundMusic();  // going to the background
    EXPECT_TRUE(audio.state().paused);
    EXPECT_EQ(audio.playEffect("nowhere.wav"), 0u);
    EXPECT_EQ(audio.playEffect("nowhere.wav"), 0u);
    auto lines = watch.lines();
    // Three failed plays give two lines: one for the music and one for the effect, whose second
    // failure adds none. The pause in between logs nothing either.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("nowhere.mp3"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("nowhere.wav"), std::string::npos) << lines[1];
}

INSTANTIATE_TEST_SUITE_P(Devices, AudioTest, ::testing::Values(Device::Dummy, Device::None),
                         [](const auto& info) { return info.param == Device::Dummy ? "Dummy" : "Silent"; });

// What only a working mixer can tell.
class AudioDeviceTest : public AudioTest {};

// The loop leaves the MP3 playing, so the corrupt file must also clear a playing state that was
// true just before.
TEST_P(AudioDeviceTest, DecodesWavAndMp3AndRejectsACorruptFile) {
    auto& audio = eng::Audio::get();
    for (const char* file : {"theme.wav", "theme.mp3"}) {
        SCOPED_TRACE(file);
        LogWatch watch;
        audio.playBackgroundMusic(file, true);
        EXPECT_TRUE(audio.state().playing);
        EXPECT_TRUE(Mix_PlayingMusic());
        EXPECT_TRUE(watch.lines().empty());
    }
    LogWatch watch;
    audio.playBackgroundMusic("broken.mp3", true);
    EXPECT_FALSE(audio.state().playing);
    EXPECT_EQ(watch.lines().size(), 1u);
}

TEST_P(AudioDeviceTest, MusicPlayedOnceEndsByItself) {
    auto& audio = eng::Audio::get();
    audio.playBackgroundMusic("blip.wav", false);
    EXPECT_TRUE(audio.state().playing);
    // The tone lasts 0.05 s. The deadline turns an end that is never noticed into a failed check
    // instead of a hang.
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (audio.state().playing && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    auto s = audio.state();
    EXPECT_FALSE(s.playing);
    EXPECT_EQ(s.music, "blip.wav");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

// Only the dummy driver, since these tests call the mixer without asking heard().
INSTANTIATE_TEST_SUITE_P(Devices, AudioDeviceTest, ::testing::Values(Device::Dummy),
                         [](const auto&) { return "Dummy"; });

}  // namespace
