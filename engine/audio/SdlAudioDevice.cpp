// Sound through SDL_mixer: the desktop's device, and the dummy driver's in
// headless runs.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"

namespace eng {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// At 44100 Hz, 1024 frames are about 23 ms of sound; a smaller buffer shortens the delay before an
// effect is heard but makes dropouts likelier.
constexpr int kChunkFrames = 1024;
constexpr int kEffectChannels = 16;

// Expects 0..1 and scales it to the mixer's range, where MIX_MAX_VOLUME is 128: 0.5 becomes 64.
int mixVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

// Owns the current music and a cache of loaded effects, keyed by path and kept until close().
// open() must succeed before anything is played.
class SdlAudioDevice : public AudioDevice {
public:
    bool open(std::string& error) override {
        // Else SDL takes SIGINT and SIGTERM for an event queue that nobody reads
        // headless or in a JVM, and the process cannot be stopped.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("no sound device (") + SDL_GetError() + ")";
            return false;
        }
        // Returns the decoders that are ready; a missing one is not a failure, since other formats
        // can still play.
        int decoders = Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) != 0) {
            error = std::string("cannot open the sound device (") + Mix_GetError() + ")";
            // Undoes the earlier steps, because Audio drops a device that failed to open without
            // calling close().
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        if (!(decoders & MIX_INIT_MP3)) log("audio: no MP3 decoder; MP3 files will not play");
        // The mixer marks a paused channel with the tick count, so a pause in
        // SDL's first millisecond (tick 0) would not take.
        while (SDL_GetTicks() == 0) SDL_Delay(1);
        Mix_AllocateChannels(kEffectChannels);
        return true;
    }

    void close() override {
        // Playback stops before the chunks are freed, and both chunks and music are freed while
        // the mixer is still open.
        Mix_HaltChannel(-1);
        stopMusic();
        for (auto& [file, chunk] : effects_) Mix_FreeChunk(chunk);
        effects_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool playMusic(const std::string& path, bool loop, std::string& error) override {
        // The old music goes first, so a file that fails to load leaves silence rather than the
        // previous track.
        stopMusic();
        music_ = Mix_LoadMUS(path.c_str());
        if (!music_) {
            error = Mix_GetError();
            return false;
        }
        if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
            error = Mix_GetError();
            stopMusic();
            return false;
        }
        return true;
    }

    void stopMusic() override {
        if (!music_) return;
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        // Cleared so that a second stop does nothing and musicEnded() does not report stopped
        // music as ended.
        music_ = nullptr;
    }

    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    // Mix_PlayingMusic also counts paused music as playing, so a pause is not taken for the end.
    bool musicEnded() override { return music_ && !Mix_PlayingMusic(); }
    void setMusicVolume(float v) override { Mix_VolumeMusic(mixVolume(v)); }

    int playEffect(const std::string& path, bool loop, std::string& error) override {
        // A new path inserts a null entry, which the load below fills in through this reference.
        Mix_Chunk*& chunk = effects_[path];
        if (!chunk) {
            chunk = Mix_LoadWAV(path.c_str());
            if (!chunk) {
                // Removes the empty entry, so the cache holds loaded chunks only; chunk must not
                // be used after this.
                effects_.erase(path);
                error = Mix_GetError();
                return -1;
            }
        }
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        // Channels count from 0 but 0 means busy to the caller, so channel 0 is returned as 1 and
        // a failed -1 as 0.
        return channel < 0 ? 0 : channel + 1;
    }

    void setEffectsVolume(float v) override { Mix_Volume(-1, mixVolume(v)); }
    void pauseEffects() override { Mix_Pause(-1); }
    void resumeEffects() override { Mix_Resume(-1); }
    void stopEffects() override { Mix_HaltChannel(-1); }

private:
    Mix_Music* music_ = nullptr;
    std::unordered_map<std::string, Mix_Chunk*> effects_;
};

}  // namespace

std::unique_ptr<AudioDevice> makeAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

}  // namespace eng
