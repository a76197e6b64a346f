#pragma once
// The sound output under Audio, one per platform. Audio keeps the state the
// game sees and the rules around it (a silent game still reports what it
// would play); a device only makes the sounds. Volumes arrive as 0..1.
#include <memory>
#include <string>

namespace eng {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // False (with the reason) when there is no sound output to open.
    virtual bool open(std::string& error) = 0;
    virtual void close() = 0;

    virtual bool playMusic(const std::string& path, bool loop, std::string& error) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Music that was not looped ends by itself; the device knows when.
    virtual bool musicEnded() = 0;
    virtual void setMusicVolume(float v) = 0;

    // A handle > 0, 0 when every channel is busy, or -1 (with the reason)
    // when the file cannot be played.
    virtual int playEffect(const std::string& path, bool loop, std::string& error) = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual void pauseEffects() = 0;
    virtual void resumeEffects() = 0;
    virtual void stopEffects() = 0;
};

// The platform's device; each build links exactly one.
std::unique_ptr<AudioDevice> makeAudioDevice();

}  // namespace eng
