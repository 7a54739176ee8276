#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/IAudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Sound through SDL_mixer: effects on the mixer's channels, the looping music track as its
// music stream. Making one opens the audio device; a machine without one (or a driver SDL
// does not know) leaves it closed: that is logged once, clips still load by name, and plays
// give no voice, so the game runs on silently. Files are decoded when first played.
class SdlAudio : public IAudioBackend {
public:
    static constexpr int kChannels = 16;

    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool IsOpen() const { return open_; }
    // Why the device is closed; empty while it is open.
    const std::string& Error() const { return error_; }
    // The mixer channel of an effect's voice, or -1 (the music, an unknown voice).
    int ChannelOf(int voice) const;

    int LoadClip(const std::string& path) override;
    int PlayOnce(int clip, float volume) override;
    int PlayMusic(int clip, float volume) override;
    void SetVolume(int voice, float volume) override;
    float GetVolume(int voice) const override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;

private:
    struct Clip {
        std::string path;
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        bool failed = false;  // reported once
    };

    Clip* FindClip(int clip);
    // The decoded sound, loading it on first use; none after one report when it cannot be.
    Mix_Chunk* ChunkOf(Clip& clip);
    Mix_Music* MusicOf(Clip& clip);
    void ReportClip(Clip& clip, const char* what);

    std::vector<Clip> clips_;
    std::map<std::string, int, std::less<>> clipsByPath_;
    std::vector<int> channelVoices_;
    int musicVoice_ = kNone;
    int nextVoice_ = 1;
    bool open_ = false;
    bool audioStarted_ = false;
    bool mixerStarted_ = false;
    std::string error_;
};

}  // namespace engine
