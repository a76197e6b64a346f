// Sound through the browser's audio elements (web.js).
#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"

#include <emscripten.h>

extern "C" {
// Non-zero means success here, while web_audio_play_music answers 0 for success.
int web_audio_open();
void web_audio_close();
int web_audio_play_music(const char* path, int loop);
void web_audio_stop_music();
void web_audio_pause_music();
void web_audio_resume_music();
int web_audio_music_ended();
void web_audio_set_music_volume(float v);
// A negative answer means failure; other values are the effect's handle.
int web_audio_play_effect(const char* path, int loop, int channels);
void web_audio_set_effects_volume(float v);
void web_audio_pause_effects();
void web_audio_resume_effects();
void web_audio_stop_effects();

// The element could not decode the music it was given; it then counts as ended.
EMSCRIPTEN_KEEPALIVE void web_audio_failed(const char* file) {
    // Only logged: this report comes separately from playMusic()'s result, so it cannot be
    // returned there.
    eng::log("audio: cannot play music \"%s\": the browser cannot decode it", file);
}
}

namespace eng {
namespace {

// Sent along with each effect as the number of channels. The SDL device uses the same number.
constexpr int kEffectChannels = 16;

// Holds no state of its own. Each method hands its work to the page at once, so what is playing,
// paused or ended is known only there, and musicEnded() has to ask.
class WebAudioDevice : public AudioDevice {
public:
    bool open(std::string& error) override {
        if (web_audio_open()) return true;
        error = "the browser has no audio elements";
        return false;
    }
    void close() override { web_audio_close(); }

    bool playMusic(const std::string& path, bool loop, std::string& error) override {
        // The bool crosses to JavaScript as 0 or 1.
        if (web_audio_play_music(path.c_str(), loop) == 0) return true;
        error = "no such file";
        return false;
    }
    void stopMusic() override { web_audio_stop_music(); }
    void pauseMusic() override { web_audio_pause_music(); }
    void resumeMusic() override { web_audio_resume_music(); }
    bool musicEnded() override { return web_audio_music_ended() != 0; }
    void setMusicVolume(float v) override { web_audio_set_music_volume(v); }

    int playEffect(const std::string& path, bool loop, std::string& error) override {
        int handle = web_audio_play_effect(path.c_str(), loop, kEffectChannels);
        // Only a negative handle sets `error`. A 0 is passed on without one, as in the SDL device,
        // where it means that no channel was free.
        if (handle < 0) error = "no such file";
        return handle;
    }
    void setEffectsVolume(float v) override { web_audio_set_effects_volume(v); }
    void pauseEffects() override { web_audio_pause_effects(); }
    void resumeEffects() override { web_audio_resume_effects(); }
    void stopEffects() override { web_audio_stop_effects(); }
};

}  // namespace

std::unique_ptr<AudioDevice> makeAudioDevice() { return std::make_unique<WebAudioDevice>(); }

}  // namespace eng
