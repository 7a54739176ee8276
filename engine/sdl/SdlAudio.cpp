/*
 * Turns clips and volumes into SDL_mixer calls and hands out the numbers that callers hold. A clip
 * id is an index into clips_, which only grows, so an id stays valid for the backend's life.
 * Effects and music draw their voices from one shared counter, so the two never share a number. A
 * play finds the clip, decodes it if needed and records the voice; volume, stop and status calls
 * trace that voice back to a channel or to the music stream.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;

// Maps 0..1 to the mixer's integer scale, whose maximum is 128: 0.5 becomes 64 and 0.3 becomes 38.
// NaN needs its own test because clamp passes it through and rounding it gives no defined number.
int MixerVolume(float volume) {
    if (std::isnan(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

float UnitVolume(int mixerVolume) { return static_cast<float>(mixerVolume) / static_cast<float>(MIX_MAX_VOLUME); }

}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
    } else {
        audioStarted_ = true;
        Mix_Init(MIX_INIT_OGG);
        mixerStarted_ = true;
        if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
            error_ = Mix_GetError();
        } else {
            open_ = true;
            Mix_AllocateChannels(kChannels);
            // Until this runs the table is empty, so ChannelOf finds nothing while the device is
            // closed.
            channelVoices_.assign(kChannels, kNone);
        }
    }
    if (!open_) Debug::LogWarning(fmt::format("Sound is off: no audio device ({0})", error_));
}

// Playback halts before the clips are freed, because the mixer reads their data while playing, and
// the clips go before the device and library close. The flags undo just the start-up steps that
// were reached.
SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (Clip& clip : clips_) {
        if (clip.chunk != nullptr) Mix_FreeChunk(clip.chunk);
        if (clip.music != nullptr) Mix_FreeMusic(clip.music);
    }
    if (open_) Mix_CloseAudio();
    if (mixerStarted_) Mix_Quit();
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::ChannelOf(int voice) const {
    if (voice == kNone) return -1;
    for (std::size_t channel = 0; channel < channelVoices_.size(); ++channel) {
        if (channelVoices_[channel] == voice) return static_cast<int>(channel);
    }
    return -1;
}

// Checks only that the file exists; decoding waits for the first play. A path loaded before
// returns its earlier id, while a missing file is not remembered, so a later call looks on disk
// again.
int SdlAudio::LoadClip(const std::string& path) {
    if (path.empty()) return kNone;
    auto found = clipsByPath_.find(path);
    if (found != clipsByPath_.end()) return found->second;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return kNone;
    const int id = static_cast<int>(clips_.size());
    clips_.push_back(Clip{path});
    clipsByPath_.emplace(path, id);
    return id;
}

int SdlAudio::PlayOnce(int clipId, float volume) {
    Clip* clip = FindClip(clipId);
    if (!open_ || clip == nullptr) return kNone;
    Mix_Chunk* chunk = ChunkOf(*clip);
    if (chunk == nullptr) return kNone;
    // A free channel is chosen first, so the sound starts at its volume.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (Mix_Playing(channel) != 0) continue;
        Mix_Volume(channel, MixerVolume(volume));
        if (Mix_PlayChannel(channel, chunk, 0) < 0) {
            ReportClip(*clip, Mix_GetError());
            return kNone;
        }
        // Overwriting the channel's entry retires the voice that used it before, so a caller still
        // holding that old number cannot stop or change the new sound.
        const int voice = nextVoice_++;
        channelVoices_[static_cast<std::size_t>(channel)] = voice;
        return voice;
    }
    // With every channel busy the new sound is dropped; nothing already playing is cut off.
    return kNone;
}

int SdlAudio::PlayMusic(int clipId, float volume) {
    Clip* clip = FindClip(clipId);
    if (!open_ || clip == nullptr) return kNone;
    // Loaded before the current track is halted, so a clip that cannot be decoded leaves the old
    // music playing.
    Mix_Music* music = MusicOf(*clip);
    if (music == nullptr) return kNone;
    Mix_HaltMusic();
    musicVoice_ = kNone;
    Mix_VolumeMusic(MixerVolume(volume));
    if (Mix_PlayMusic(music, -1) != 0) {
        ReportClip(*clip, Mix_GetError());
        return kNone;
    }
    musicVoice_ = nextVoice_++;
    return musicVoice_;
}

void SdlAudio::SetVolume(int voice, float volume) {
    if (!open_ || voice == kNone) return;
    if (voice == musicVoice_) {
        Mix_VolumeMusic(MixerVolume(volume));
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

// Reads back the mixer's rounded step, so a volume set to 0.3 returns as 38/128, about 0.297.
// Passing -1 to the mixer queries without changing anything.
float SdlAudio::GetVolume(int voice) const {
    if (!IsPlaying(voice)) return 0.0f;
    if (voice == musicVoice_) return UnitVolume(Mix_VolumeMusic(-1));
    return UnitVolume(Mix_Volume(ChannelOf(voice), -1));
}

void SdlAudio::Stop(int voice) {
    if (!open_ || voice == kNone) return;
    if (voice == musicVoice_) {
        Mix_HaltMusic();
        musicVoice_ = kNone;
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        channelVoices_[static_cast<std::size_t>(channel)] = kNone;
    }
}

bool SdlAudio::IsPlaying(int voice) const {
    if (!open_ || voice == kNone) return false;
    if (voice == musicVoice_) return Mix_PlayingMusic() != 0;
    // An effect that ran out keeps its entry in channelVoices_ until the channel is reused, so
    // finding the voice is not enough and the mixer is asked too.
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

SdlAudio::Clip* SdlAudio::FindClip(int clip) {
    if (clip < 0 || clip >= static_cast<int>(clips_.size())) return nullptr;
    return &clips_[static_cast<std::size_t>(clip)];
}

Mix_Chunk* SdlAudio::ChunkOf(Clip& clip) {
    if (clip.chunk == nullptr && !clip.failed) {
        clip.chunk = Mix_LoadWAV(clip.path.c_str());
        if (clip.chunk == nullptr) ReportClip(clip, Mix_GetError());
    }
    return clip.chunk;
}

// Shares the failed flag with ChunkOf: once either form of a clip has failed, the other is not
// attempted unless it was already loaded.
Mix_Music* SdlAudio::MusicOf(Clip& clip) {
    if (clip.music == nullptr && !clip.failed) {
        clip.music = Mix_LoadMUS(clip.path.c_str());
        if (clip.music == nullptr) ReportClip(clip, Mix_GetError());
    }
    return clip.music;
}

void SdlAudio::ReportClip(Clip& clip, const char* what) {
    if (clip.failed) return;
    clip.failed = true;
    Debug::LogWarning(fmt::format("Sound {0} cannot be played: {1}", clip.path, what));
}

}  // namespace engine
