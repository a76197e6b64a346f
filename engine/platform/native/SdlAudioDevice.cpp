// Sound through SDL_mixer: the desktop's device (and SDL's dummy driver's,
// where a test asks for it). SDL_mixer is loaded when the device opens.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"
#include "engine/platform/native/SharedLibrary.h"

namespace eng {
namespace {

#define CORVELLA_MIXER_FUNCTIONS(X)                                                                       \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(LoadMUS) X(FreeMusic) X(PlayMusic) \
    X(HaltMusic) X(PauseMusic) X(ResumeMusic) X(PlayingMusic) X(VolumeMusic) X(LoadWAV) X(FreeChunk)     \
    X(PlayChannel) X(HaltChannel) X(Volume) X(Pause) X(Resume)

// SDL_mixer's functions, each named as in the library without its "Mix_".
struct Mixer {
#define CORVELLA_MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;
    CORVELLA_MIXER_FUNCTIONS(CORVELLA_MIXER_POINTER)
#undef CORVELLA_MIXER_POINTER
};

// Null (with the reason) when the library or one of the functions is missing.
const Mixer* mixer(std::string& error) {
    static Mixer m;
    static SharedLibrary library("libSDL2_mixer-2.0.so.0");
    const bool ok = library.load(
        [](SharedLibrary& l) {
#define CORVELLA_MIXER_FIND(name) l.find("Mix_" #name, m.name) &&
            return CORVELLA_MIXER_FUNCTIONS(CORVELLA_MIXER_FIND) true;
#undef CORVELLA_MIXER_FIND
        },
        error);
    return ok ? &m : nullptr;
}

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;
constexpr int kSilentChunkFrames = 128;
constexpr int kEffectChannels = 16;

int mixVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

class SdlAudioDevice : public AudioDevice {
public:
    bool open(std::string& error) override {
        mix_ = mixer(error);
        if (!mix_) return false;
        // Else SDL takes SIGINT and SIGTERM for an event queue that nobody reads
        // headless or in a JVM, and the process cannot be stopped.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("no sound device (") + SDL_GetError() + ")";
            return false;
        }
        int decoders = mix_->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        // Closing waits for the device to play out three chunks; SDL's dummy
        // driver plays nothing, so there its chunks are short.
        const char* driver = SDL_GetCurrentAudioDriver();
        const int chunk = driver && std::string(driver) == "dummy" ? kSilentChunkFrames : kChunkFrames;
        if (mix_->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, chunk) != 0) {
            error = std::string("cannot open the sound device (") + Mix_GetError() + ")";
            mix_->Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        if (!(decoders & MIX_INIT_MP3)) warn("audio: no MP3 decoder; MP3 files will not play");
        // The mixer marks a paused channel with the tick count, so a pause in
        // SDL's first millisecond (tick 0) would not take.
        while (SDL_GetTicks() == 0) SDL_Delay(1);
        mix_->AllocateChannels(kEffectChannels);
        return true;
    }

    void close() override {
        mix_->HaltChannel(-1);
        stopMusic();
        for (auto& [file, chunk] : effects_) mix_->FreeChunk(chunk);
        effects_.clear();
        mix_->CloseAudio();
        mix_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool playMusic(const std::string& path, bool loop, std::string& error) override {
        stopMusic();
        music_ = mix_->LoadMUS(path.c_str());
        if (!music_) {
            error = Mix_GetError();
            return false;
        }
        if (mix_->PlayMusic(music_, loop ? -1 : 1) != 0) {
            error = Mix_GetError();
            stopMusic();
            return false;
        }
        return true;
    }

    void stopMusic() override {
        if (!music_) return;
        mix_->HaltMusic();
        mix_->FreeMusic(music_);
        music_ = nullptr;
    }

    void pauseMusic() override { mix_->PauseMusic(); }
    void resumeMusic() override { mix_->ResumeMusic(); }
    bool musicEnded() override { return music_ && !mix_->PlayingMusic(); }
    void setMusicVolume(float v) override { mix_->VolumeMusic(mixVolume(v)); }

    int playEffect(const std::string& path, bool loop, std::string& error) override {
        Mix_Chunk*& chunk = effects_[path];
        if (!chunk) {
            chunk = mix_->LoadWAV(path.c_str());
            if (!chunk) {
                effects_.erase(path);
                error = Mix_GetError();
                return -1;
            }
        }
        int channel = mix_->PlayChannel(-1, chunk, loop ? -1 : 0);
        return channel < 0 ? 0 : channel + 1;
    }

    void setEffectsVolume(float v) override { mix_->Volume(-1, mixVolume(v)); }
    void pauseEffects() override { mix_->Pause(-1); }
    void resumeEffects() override { mix_->Resume(-1); }
    void stopEffects() override { mix_->HaltChannel(-1); }

private:
    const Mixer* mix_ = nullptr;
    Mix_Music* music_ = nullptr;
    std::unordered_map<std::string, Mix_Chunk*> effects_;
};

}  // namespace

std::unique_ptr<AudioDevice> makeAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

}  // namespace eng
