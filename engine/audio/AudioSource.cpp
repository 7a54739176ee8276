/*
 * Plays an object's sound through the backend using two handles: a clip id kept between plays and
 * a voice for the current playback. Play drops the old voice, loads the clip if needed and starts
 * a new voice; Stop, also run on disabling, gives it up.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/files/Folders.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    // NaN would pass through std::clamp, so it is turned into silence first.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != IAudioBackend::kNone) Backend().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    IAudioBackend& backend = Backend();
    Stop();
    // A failed load leaves kNone, so the next Play tries again. An empty clip on a new source
    // equals loadedClip_ and gives no warning.
    if (clip != loadedClip_ || clipId_ == IAudioBackend::kNone) {
        // A clip that cannot be read is reported once, not on every play.
        const bool reported = clip == loadedClip_;
        loadedClip_ = clip;
        const std::filesystem::path path(clip);
        clipId_ = clip.empty() ? IAudioBackend::kNone
                               : backend.LoadClip((path.is_absolute() ? path : Folders::DataPath() / path).string());
        if (clipId_ == IAudioBackend::kNone && !reported) {
            Debug::LogWarning(fmt::format("Sound \"{0}\" on {1} cannot be played", clip, GetObject().Name()));
        }
    }
    if (clipId_ == IAudioBackend::kNone) return;
    voice_ = loop ? backend.PlayMusic(clipId_, volume_) : backend.PlayOnce(clipId_, volume_);
}

void AudioSource::Stop() {
    if (voice_ == IAudioBackend::kNone) return;
    Backend().Stop(voice_);
    voice_ = IAudioBackend::kNone;
}

bool AudioSource::IsPlaying() const { return voice_ != IAudioBackend::kNone && Backend().IsPlaying(voice_); }

void AudioSource::OnDisable() { Stop(); }

IAudioBackend& AudioSource::Backend() const { return GetObject().GetEngine().GetAudio(); }

}  // namespace engine
