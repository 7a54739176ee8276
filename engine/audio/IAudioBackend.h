#pragma once

#include <string>

namespace engine {

// Sound output. Clips are loaded from sound files and played on voices: a clip played once
// gets a voice of its own, and the single music track (looping) has one too; starting another
// music track ends the one before. Voice ids are never reused, so an id whose voice has ended
// is simply ignored. Volumes are 0..1.
class IAudioBackend {
public:
    static constexpr int kNone = -1;

    virtual ~IAudioBackend() = default;

    // The clip of a sound file; the same path gives the same clip. kNone when it cannot be read.
    virtual int LoadClip(const std::string& path) = 0;
    // Plays the clip once from its start; the new voice, or kNone.
    virtual int PlayOnce(int clip, float volume) = 0;
    // Loops the clip as the music track in place of any other; its voice, or kNone.
    virtual int PlayMusic(int clip, float volume) = 0;

    virtual void SetVolume(int voice, float volume) = 0;
    // The voice's volume; 0 for a voice that is not playing.
    virtual float GetVolume(int voice) const = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
};

}  // namespace engine
