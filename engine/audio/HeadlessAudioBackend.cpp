/*
 * Keeps playback as pure bookkeeping: a path becomes an index into clipPaths_, and a started clip
 * becomes a Voice record in voices_ until Stop erases it. PlayOnce and PlayMusic both go through
 * Start, which hands out the ids that the volume and query methods look up.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// NaN is tested first because std::clamp would pass it through; 1.5 becomes 1 and -0.2 becomes 0.
float ClampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

int HeadlessAudioBackend::LoadClip(const std::string& path) {
    if (path.empty()) return kNone;
    auto found = clipsByPath_.find(path);
    if (found != clipsByPath_.end()) return found->second;
    // The size before the push is the new clip's index: the first path gets 0, the next new one 1.
    const int clip = static_cast<int>(clipPaths_.size());
    clipPaths_.push_back(path);
    clipsByPath_.emplace(path, clip);
    return clip;
}

int HeadlessAudioBackend::PlayOnce(int clip, float volume) { return Start(clip, volume, false); }

int HeadlessAudioBackend::PlayMusic(int clip, float volume) {
    // Checked before Stop, so an unknown clip returns kNone and leaves the current music playing.
    if (clip < 0 || clip >= static_cast<int>(clipPaths_.size())) return kNone;
    if (const Voice* music = Music()) Stop(music->id);
    return Start(clip, volume, true);
}

void HeadlessAudioBackend::SetVolume(int voice, float volume) {
    for (Voice& playing : voices_) {
        if (playing.id == voice) playing.volume = ClampVolume(volume);
    }
}

float HeadlessAudioBackend::GetVolume(int voice) const {
    const Voice* playing = FindVoice(voice);
    return playing != nullptr ? playing->volume : 0.0f;
}

void HeadlessAudioBackend::Stop(int voice) {
    std::erase_if(voices_, [voice](const Voice& playing) { return playing.id == voice; });
}

bool HeadlessAudioBackend::IsPlaying(int voice) const { return FindVoice(voice) != nullptr; }

// The pointer goes into voices_, so a later start or stop can invalidate it.
const HeadlessAudioBackend::Voice* HeadlessAudioBackend::FindVoice(int voice) const {
    for (const Voice& playing : voices_) {
        if (playing.id == voice) return &playing;
    }
    return nullptr;
}

const HeadlessAudioBackend::Voice* HeadlessAudioBackend::Music() const {
    for (const Voice& playing : voices_) {
        if (playing.music) return &playing;
    }
    return nullptr;
}

std::string HeadlessAudioBackend::ClipPath(int clip) const {
    if (clip < 0 || clip >= static_cast<int>(clipPaths_.size())) return {};
    return clipPaths_[static_cast<std::size_t>(clip)];
}

int HeadlessAudioBackend::Start(int clip, float volume, bool music) {
    if (clip < 0 || clip >= static_cast<int>(clipPaths_.size())) return kNone;
    // Only accepted starts are counted or use up an id.
    ++startCount_;
    const int id = nextVoice_++;
    voices_.push_back(Voice{id, clip, ClampVolume(volume), music});
    return id;
}

}  // namespace engine
