#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;
constexpr int kEffectChannels = 16;

struct Mixer {
    bool open = false;  // false: silent, the state is still kept
    AudioState state;
    Mix_Music* music = nullptr;
    std::unordered_map<std::string, Mix_Chunk*> effects;
    std::unordered_set<std::string> failedEffects;  // each logged once
};

Mixer& mixer() {
    static Mixer* m = new Mixer;  // outlives statics that may stop sounds at exit
    return *m;
}

int toMixVolume(float v) {
    if (!(v > 0)) return 0;  // negative or NaN
    if (v >= 1) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void freeMusic(Mixer& m) {
    if (!m.music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(m.music);
    m.music = nullptr;
}

// Music that was not looped ends by itself; the mixer knows when.
void refreshMusic(Mixer& m) {
    if (m.open && m.music && m.state.playing && !Mix_PlayingMusic()) m.state.playing = false;
}

}  // namespace

Audio& Audio::get() {
    static Audio audio;
    return audio;
}

void Audio::init() {
    Mixer& m = mixer();
    if (m.open) return;
    // Else SDL takes SIGINT and SIGTERM for an event queue that nobody reads
    // headless or in a JVM, and the process cannot be stopped.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no sound device (%s); running silent", SDL_GetError());
        return;
    }
    int decoders = Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) != 0) {
        log("audio: cannot open the sound device (%s); running silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    if (!(decoders & MIX_INIT_MP3)) log("audio: no MP3 decoder; MP3 files will not play");
    m.open = true;
    // The mixer marks a paused channel with the tick count, so a pause in
    // SDL's first millisecond (tick 0) would not take.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_AllocateChannels(kEffectChannels);
    Mix_VolumeMusic(toMixVolume(m.state.musicVolume));
    Mix_Volume(-1, toMixVolume(m.state.effectsVolume));
}

void Audio::shutdown() {
    Mixer& m = mixer();
    m.state.playing = false;
    m.state.paused = false;
    m.failedEffects.clear();  // a later init may find them
    if (!m.open) return;
    Mix_HaltChannel(-1);
    freeMusic(m);
    for (auto& [file, chunk] : m.effects) Mix_FreeChunk(chunk);
    m.effects.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m.open = false;
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    Mixer& m = mixer();
    m.state.music = file;
    m.state.loop = loop;
    m.state.paused = false;
    m.state.playing = false;
    const std::string path = TextureCache::get().fullPath(file);
    if (!m.open) {
        // Silent: a file that is there counts as heard.
        if (fileExists(path)) m.state.playing = true;
        else log("audio: cannot play music \"%s\": no such file", file.c_str());
        return;
    }
    freeMusic(m);
    m.music = Mix_LoadMUS(path.c_str());
    if (!m.music) {
        log("audio: cannot play music \"%s\": %s", file.c_str(), Mix_GetError());
        return;
    }
    if (Mix_PlayMusic(m.music, loop ? -1 : 1) != 0) {
        log("audio: cannot play music \"%s\": %s", file.c_str(), Mix_GetError());
        freeMusic(m);
        return;
    }
    m.state.playing = true;
}

void Audio::stopBackgroundMusic() {
    Mixer& m = mixer();
    m.state.playing = false;
    m.state.paused = false;
    if (m.open) freeMusic(m);
}

// Paused records the game's request, like the mixer does: it holds even when
// no music is heard (a missing file, a finished track) and the next start of
// music clears it.
void Audio::pauseBackgroundMusic() {
    Mixer& m = mixer();
    m.state.paused = true;
    if (m.open) Mix_PauseMusic();
}

void Audio::resumeBackgroundMusic() {
    Mixer& m = mixer();
    m.state.paused = false;
    if (m.open) Mix_ResumeMusic();
}

// Playing means heard right now: started, not finished, not paused.
bool Audio::isBackgroundMusicPlaying() const {
    Mixer& m = mixer();
    refreshMusic(m);
    return m.state.playing && !m.state.paused;
}

void Audio::setBackgroundMusicVolume(float v) {
    Mixer& m = mixer();
    m.state.musicVolume = std::isnan(v) ? 0 : v;
    if (m.open) Mix_VolumeMusic(toMixVolume(v));
}

float Audio::backgroundMusicVolume() const { return mixer().state.musicVolume; }

unsigned Audio::playEffect(const std::string& file, bool loop) {
    Mixer& m = mixer();
    if (m.failedEffects.count(file)) return 0;
    const std::string path = TextureCache::get().fullPath(file);
    if (!m.open) {
        if (!fileExists(path)) {
            m.failedEffects.insert(file);
            log("audio: cannot play effect \"%s\": no such file", file.c_str());
        }
        return 0;
    }
    Mix_Chunk*& chunk = m.effects[file];
    if (!chunk) {
        chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            m.effects.erase(file);
            m.failedEffects.insert(file);
            log("audio: cannot play effect \"%s\": %s", file.c_str(), Mix_GetError());
            return 0;
        }
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // All channels busy is normal in a burst of effects; not worth a line.
    return channel < 0 ? 0 : static_cast<unsigned>(channel) + 1;
}

void Audio::setEffectsVolume(float v) {
    Mixer& m = mixer();
    m.state.effectsVolume = std::isnan(v) ? 0 : v;
    if (m.open) Mix_Volume(-1, toMixVolume(v));
}

float Audio::effectsVolume() const { return mixer().state.effectsVolume; }

void Audio::pauseAllEffects() {
    if (mixer().open) Mix_Pause(-1);
}

void Audio::resumeAllEffects() {
    if (mixer().open) Mix_Resume(-1);
}

void Audio::stopAllEffects() {
    if (mixer().open) Mix_HaltChannel(-1);
}

AudioState Audio::state() const {
    Mixer& m = mixer();
    refreshMusic(m);
    return m.state;
}

}  // namespace eng
