#include "engine/audio/Audio.h"

#include <sys/stat.h>

#include <cmath>
#include <unordered_set>

#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

struct Mixer {
    std::unique_ptr<AudioDevice> device;  // null: silent, the state is still kept
    AudioState state;
    std::unordered_set<std::string> failedEffects;  // each logged once
};

Mixer& mixer() {
    static Mixer* m = new Mixer;  // outlives statics that may stop sounds at exit
    return *m;
}

// The game's volumes go above 1 for full loudness; a device takes 0..1.
float deviceVolume(float v) {
    if (!(v > 0)) return 0;  // negative or NaN
    return v >= 1 ? 1 : v;
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void refreshMusic(Mixer& m) {
    if (m.device && m.state.playing && m.device->musicEnded()) m.state.playing = false;
}

}  // namespace

Audio& Audio::get() {
    static Audio audio;
    return audio;
}

void Audio::init() {
    Mixer& m = mixer();
    if (m.device) return;
    std::unique_ptr<AudioDevice> device = makeAudioDevice();
    std::string error;
    if (!device->open(error)) {
        warn("audio: %s; running silent", error.c_str());
        return;
    }
    m.device = std::move(device);
    m.device->setMusicVolume(deviceVolume(m.state.musicVolume));
    m.device->setEffectsVolume(deviceVolume(m.state.effectsVolume));
}

void Audio::shutdown() {
    Mixer& m = mixer();
    m.state.playing = false;
    m.state.paused = false;
    m.failedEffects.clear();  // a later init may find them
    if (!m.device) return;
    m.device->close();
    m.device.reset();
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    Mixer& m = mixer();
    m.state.music = file;
    m.state.loop = loop;
    m.state.paused = false;
    m.state.playing = false;
    const std::string path = TextureCache::get().fullPath(file);
    if (!m.device) {
        // Silent: a file that is there counts as heard.
        if (fileExists(path)) m.state.playing = true;
        else warn("audio: cannot play music \"%s\": no such file", file.c_str());
        return;
    }
    std::string error;
    if (!m.device->playMusic(path, loop, error)) {
        warn("audio: cannot play music \"%s\": %s", file.c_str(), error.c_str());
        return;
    }
    m.state.playing = true;
}

void Audio::stopBackgroundMusic() {
    Mixer& m = mixer();
    m.state.playing = false;
    m.state.paused = false;
    if (m.device) m.device->stopMusic();
}

// Paused records the game's request, like a mixer does: it holds even when
// no music is heard (a missing file, a finished track) and the next start of
// music clears it.
void Audio::pauseBackgroundMusic() {
    Mixer& m = mixer();
    m.state.paused = true;
    if (m.device) m.device->pauseMusic();
}

void Audio::resumeBackgroundMusic() {
    Mixer& m = mixer();
    m.state.paused = false;
    if (m.device) m.device->resumeMusic();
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
    if (m.device) m.device->setMusicVolume(deviceVolume(v));
}

float Audio::backgroundMusicVolume() const { return mixer().state.musicVolume; }

unsigned Audio::playEffect(const std::string& file, bool loop) {
    Mixer& m = mixer();
    if (m.failedEffects.count(file)) return 0;
    const std::string path = TextureCache::get().fullPath(file);
    if (!m.device) {
        if (!fileExists(path)) {
            m.failedEffects.insert(file);
            warn("audio: cannot play effect \"%s\": no such file", file.c_str());
        }
        return 0;
    }
    std::string error;
    int handle = m.device->playEffect(path, loop, error);
    if (handle < 0) {
        m.failedEffects.insert(file);
        warn("audio: cannot play effect \"%s\": %s", file.c_str(), error.c_str());
        return 0;
    }
    // All channels busy is normal in a burst of effects; not worth a line.
    return static_cast<unsigned>(handle);
}

void Audio::setEffectsVolume(float v) {
    Mixer& m = mixer();
    m.state.effectsVolume = std::isnan(v) ? 0 : v;
    if (m.device) m.device->setEffectsVolume(deviceVolume(v));
}

float Audio::effectsVolume() const { return mixer().state.effectsVolume; }

void Audio::pauseAllEffects() {
    if (auto& d = mixer().device) d->pauseEffects();
}

void Audio::resumeAllEffects() {
    if (auto& d = mixer().device) d->resumeEffects();
}

void Audio::stopAllEffects() {
    if (auto& d = mixer().device) d->stopEffects();
}

AudioState Audio::state() const {
    Mixer& m = mixer();
    refreshMusic(m);
    return m.state;
}

}  // namespace eng
