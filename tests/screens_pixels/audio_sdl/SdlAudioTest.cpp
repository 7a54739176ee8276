/*
 * Runs the SDL audio backend against SDL_mixer and reads the mixer's own state to see what a
 * player would hear. The fixture puts the backend under an engine and an AudioManager, so a scene
 * load or a manager call travels through the manager's sound elements to a mixer channel or the
 * music stream. SDL's dummy driver stands in for a sound card. The device tests at the end build
 * their own backend, one with a driver that cannot open.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL_mixer.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/AudioContainerSettings.h"
#include "content/AudioManager.h"
#include "content/SoundElement.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/files/Folders.h"
#include "engine/files/Prefs.h"
#include "engine/files/SettingsReader.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

using Label = AudioContainerSettings::AudioLabel;

std::string ShippedSound(const char* name) { return (engine::Folders::DataPath() / "Audio" / name).string(); }

// The shipped win sound as an effect and the menu's pad as scene 1's and 2's ambient, neither
// fading, so volumes are exact at once.
AudioContainerSettings SdlTestTables() {
    // nlohmann::json reads a list of pairs that start with a string as an object, so an entry of a
    // collection needs braces around its pairs. Scene 2 leaves isFade out and gets a fading track,
    // which the fade test depends on; scene 1 turns it off.
    const nlohmann::json document = {
        {"audioCollection", {{{"label", "WIN"}, {"audio", {{"clip", ShippedSound("win.ogg")}}}}}},
        {"sceneAudioCollection",
         {{{"sceneId", 1}, {"audio", {{"clip", ShippedSound("ambient_menu.ogg")}, {"isFade", false}}}},
          {{"sceneId", 2}, {"audio", {{"clip", ShippedSound("ambient_battle.ogg")}}}}}}};
    engine::SettingsReader reader(document, "SdlAudioTestTables");
    return AudioContainerSettings::Read(reader);
}

// Given SDL's dummy audio driver under an engine whose audio manager plays the shipped sounds.
class SdlAudioTest : public ::testing::Test {
protected:
    // The driver variable must be set before SdlAudio is created, because SDL reads it when audio
    // is opened.
    SdlAudioTest() {
        environment_.Set("SDL_AUDIODRIVER", "dummy");
        environment_.Set("CORVANE_DATA_HOME", (folder_ / "home").string());
        environment_.Set("CORVANE_CONFIG_HOME", (folder_ / "config").string());
        auto backend = std::make_unique<engine::SdlAudio>();
        // Taken before the move, after which the engine owns the backend. The pointer stays usable
        // as long as engine_ lives.
        sdl_ = backend.get();
        engine_.SetAudioBackend(std::move(backend));
        for (int scene = 1; scene <= 2; ++scene)
            engine_.GetScenes().RegisterScene(scene, "Scene", [](engine::Engine&) {});
        engine::Object* object = engine_.CreateObject("Audio");
        // The tests load scenes, and the audio manager has to survive the change to handle the
        // next track.
        engine_.DontDestroyOnLoad(object);
        // Inactive until prefs and settings are in place, so the manager does not start without
        // them.
        object->SetActive(false);
        audio_ = object->AddComponent<AudioManager>();
        audio_->prefs = &prefs_;
        audio_->settings = &tables_;
        object->SetActive(true);
        audio_->AttachEvents();
    }

    // Gives -1 when no effect is current. Tests must rule that out first, since SDL_mixer takes
    // channel -1 to mean all channels.
    int EffectChannel() const {
        const SoundElement* element = audio_->CurrentSoundTrack()->audioElement.Get();
        return element != nullptr ? sdl_->ChannelOf(element->Sound()->Voice()) : -1;
    }

    ScratchFolder folder_;
    ScopedEnvironment environment_;
    // prefs_ and tables_ stand before engine_ so that they outlive it, as the audio manager keeps
    // pointers to both.
    engine::Prefs prefs_{folder_ / "prefs.json"};
    AudioContainerSettings tables_ = SdlTestTables();
    engine::Engine engine_;
    engine::SdlAudio* sdl_ = nullptr;
    AudioManager* audio_ = nullptr;
};

TEST_F(SdlAudioTest, MuteAndVolumesReachThePlayingSoundsInTheMixer) {
    ASSERT_TRUE(sdl_->IsOpen()) << sdl_->Error();
    engine_.GetScenes().LoadScene(1);
    audio_->PlayAudioSoundByLabel(Label::WIN);
    const int channel = EffectChannel();
    ASSERT_GE(channel, 0);
    ASSERT_EQ(Mix_PlayingMusic(), 1);
    // A volume of -1 asks SDL_mixer for the current value and changes nothing.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    struct MixerStep {
        const char* name;
        void (*change)(AudioManager&);
        int effect;
        int music;
    };
    // The steps build on each other, so their order matters. Half of the mixer's maximum of 128 is
    // 64, unmuting brings both back to full and not to the earlier half, and a quarter for effects
    // gives 32, which the last step must leave alone.
    const MixerStep steps[] = {
        {"half volume", [](AudioManager& a) { a.SetVolume(0.5f); }, 64, 64},
        {"muted", [](AudioManager& a) { a.SetAudioMute(true); }, 0, 0},
        {"unmuted", [](AudioManager& a) { a.SetAudioMute(false); }, MIX_MAX_VOLUME, MIX_MAX_VOLUME},
        {"quieter effects", [](AudioManager& a) { a.SetSoundVolume(0.25f); }, 32, MIX_MAX_VOLUME},
        {"quieter music", [](AudioManager& a) { a.SetMusicVolume(0.5f); }, 32, 64},
    };
    for (const MixerStep& step : steps) {
        SCOPED_TRACE(step.name);
        // No tick follows the change, so the new volume must reach the mixer within the call.
        step.change(*audio_);
        EXPECT_EQ(Mix_Volume(channel, -1), step.effect);
        EXPECT_EQ(Mix_VolumeMusic(-1), step.music);
    }
}

TEST_F(SdlAudioTest, AFadingTrackLeftBehindDoesNotStopTheNextOne) {
    ASSERT_TRUE(sdl_->IsOpen()) << sdl_->Error();
    engine_.GetScenes().LoadScene(2);
    const SoundElement* battle = audio_->CurrentAmbientTrack()->audioElement.Get();
    ASSERT_NE(battle, nullptr);
    // The test means nothing unless the track being left fades out.
    ASSERT_TRUE(battle->IsFade());
    engine_.GetScenes().LoadScene(1);
    // SDL_mixer plays one music stream, so the battle's track must not halt it or lower its volume
    // when its fade ends, as the menu's track is using it by then.
    for (int frame = 0; frame < 70; ++frame) engine_.Tick();  // the battle's fade-out ends
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the menu's track plays on";
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_TRUE(audio_->CurrentAmbientTrack()->audioElement->Sound()->IsPlaying());
}

TEST(SdlAudioDeviceTest, WithoutADeviceTheGameRunsOnSilentlyAfterOneLine) {
    ScopedEnvironment environment;
    environment.Set("SDL_AUDIODRIVER", "no-such-driver");
    // Capturing starts before the backend exists, so a line logged while the device fails to open
    // is counted too.
    engine::LogCapture log;
    engine::Engine engine;
    auto backend = std::make_unique<engine::SdlAudio>();
    engine::SdlAudio* sdl = backend.get();
    engine.SetAudioBackend(std::move(backend));
    EXPECT_FALSE(sdl->IsOpen());
    EXPECT_FALSE(sdl->Error().empty());

    const int clip = sdl->LoadClip(ShippedSound("win.ogg"));
    EXPECT_NE(clip, engine::IAudioBackend::kNone) << "clips still load by name";
    EXPECT_EQ(sdl->PlayOnce(clip, 1.0f), engine::IAudioBackend::kNone);
    EXPECT_EQ(sdl->PlayMusic(clip, 1.0f), engine::IAudioBackend::kNone);

    engine::Object* object = engine.CreateObject("Sound");
    auto* source = object->AddComponent<engine::AudioSource>();
    source->clip = ShippedSound("win.ogg");
    // Repeats the attempt so that a message logged per play would push the counts below over their
    // limits.
    for (int play = 0; play < 3; ++play) {
        source->Play();
        source->SetVolume(0.5f);
        engine.Tick();
    }
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(log.Count("Sound is off"), 1);
    EXPECT_EQ(log.Count("cannot be played"), 0);
}

TEST(SdlAudioDeviceTest, AFileThatIsNotThereIsNoClip) {
    ScopedEnvironment environment;
    environment.Set("SDL_AUDIODRIVER", "dummy");
    engine::SdlAudio sdl;
    EXPECT_EQ(sdl.LoadClip(ShippedSound("no-such-sound.ogg")), engine::IAudioBackend::kNone);
    EXPECT_EQ(sdl.LoadClip(""), engine::IAudioBackend::kNone);
    // Loading one path twice must give the same clip id.
    EXPECT_EQ(sdl.LoadClip(ShippedSound("win.ogg")), sdl.LoadClip(ShippedSound("win.ogg")));
}

}  // namespace
