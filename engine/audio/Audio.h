#pragma once
// Background music and sound effects. Volumes above 1 mean full loudness.
#include <string>

namespace eng {

struct AudioState {
    std::string music;  // "" when no music was started
    bool loop = false, playing = false, paused = false;
    float musicVolume = 1, effectsVolume = 1;
};

class Audio {
public:
    static Audio& get();

    // Opens the device (SDL's dummy driver where there is none). Failures are
    // logged once; the game then runs silent, with the state kept as if heard.
    void init();
    void shutdown();

    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float v);
    float backgroundMusicVolume() const;

    unsigned playEffect(const std::string& file, bool loop = false);
    void setEffectsVolume(float v);
    float effectsVolume() const;
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    AudioState state() const;
};

}  // namespace eng
