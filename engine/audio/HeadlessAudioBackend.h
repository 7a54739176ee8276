#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace engine {

// Plays nothing and remembers everything: the clips asked for and the voices playing with
// their volumes, so tests can read what would be heard. It never opens the files, so every
// non-empty path is a clip; a voice plays until it is stopped, replaced or Finish()ed.
class HeadlessAudioBackend : public IAudioBackend {
public:
    struct Voice {
        int id = kNone;
        int clip = kNone;
        float volume = 0.0f;
        bool music = false;
    };

    int LoadClip(const std::string& path) override;
    int PlayOnce(int clip, float volume) override;
    int PlayMusic(int clip, float volume) override;
    void SetVolume(int voice, float volume) override;
    float GetVolume(int voice) const override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;

    // Ends a voice as if its clip had run out.
    void Finish(int voice) { Stop(voice); }

    // The playing voices in the order they started.
    const std::vector<Voice>& Voices() const { return voices_; }
    const Voice* FindVoice(int voice) const;
    // The playing music voice, or none.
    const Voice* Music() const;
    // The path a clip was loaded from ("" for an unknown clip).
    std::string ClipPath(int clip) const;
    // How many times any clip was started.
    int StartCount() const { return startCount_; }

private:
    int Start(int clip, float volume, bool music);

    std::vector<std::string> clipPaths_;
    std::map<std::string, int, std::less<>> clipsByPath_;
    std::vector<Voice> voices_;
    int nextVoice_ = 1;
    int startCount_ = 0;
};

}  // namespace engine
