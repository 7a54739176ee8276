/*
 * Checks the state an audio manager keeps apart from any playing sound: its volume, its mute flag
 * and the player's two volume options. The mute flag travels through a save file written by Save
 * and read by Load, while the options go to the preferences file. The fixture puts both files in a
 * scratch folder and collects the values raised by OnVolumeChanged, so tests can check the
 * notifications as well as the stored values.
 */
#include "content/AudioManager.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/AudioManagerMemento.h"
#include "engine/core/Engine.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/Prefs.h"
#include "flow/SaveLoadManager.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

// Given a save manager and an audio manager saving as "AudioSave" into a scratch folder, with
// its preferences in a file of that folder.
class AudioManagerStateTest : public ::testing::Test {
protected:
    AudioManagerStateTest() {
        environment_.Set("CORVANE_DATA_HOME", (folder_ / "home").string());
        environment_.Set("CORVANE_CONFIG_HOME", (folder_ / "config").string());
        engine::Object* managers = engine_.CreateObject("Managers");
        saves_ = managers->AddComponent<SaveLoadManager>();
        audio_ = managers->AddComponent<AudioManager>();
        audio_->saveFileName = "AudioSave";
        audio_->prefs = &prefs_;
        // Collects the raised values in order, letting tests check how many notifications came as
        // well as their values.
        audio_->OnVolumeChanged.Subscribe(this, [this](float value) { raised_.push_back(value); });
    }

    std::string Folder() const { return folder_.Path().string(); }

    // The folder comes first because prefs_ builds its path from it, and engine_ follows prefs_ so
    // that the manager is destroyed before the preferences it points to.
    ScratchFolder folder_;
    ScopedEnvironment environment_;
    engine::Prefs prefs_{folder_ / "prefs.json"};
    engine::Engine engine_;
    SaveLoadManager* saves_ = nullptr;
    AudioManager* audio_ = nullptr;
    std::vector<float> raised_;
};

TEST_F(AudioManagerStateTest, TheVolumeIsClampedAndEveryChangeIsTold) {
    struct VolumeCase {
        float asked;
        float kept;
    };
    // The order of the rows covers a repeated value too: -0.5 is kept as 0.0, and the next row
    // asks for 0.0 again, yet one notification is still expected.
    const VolumeCase cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.asked);
        raised_.clear();
        audio_->SetVolume(c.asked);
        EXPECT_EQ(audio_->Volume(), c.kept);
        EXPECT_EQ(raised_, std::vector<float>{c.kept});
    }
}

TEST_F(AudioManagerStateTest, MutingSilencesAndUnmutingRestoresTheMaximum) {
    audio_->maxVolume = 0.8f;
    audio_->SetAudioMute(true);
    EXPECT_TRUE(audio_->IsAudioMute());
    EXPECT_EQ(audio_->Volume(), 0.0f);
    // Unmuting goes to maxVolume, here 0.8, and not to some volume remembered from before the
    // mute.
    audio_->SetAudioMute(false);
    EXPECT_FALSE(audio_->IsAudioMute());
    EXPECT_EQ(audio_->Volume(), 0.8f);
    EXPECT_EQ(audio_->MaxVolume(), 0.8f);
    EXPECT_EQ(raised_.back(), 0.8f);
}

TEST_F(AudioManagerStateTest, TheMuteFlagRoundTripsThroughASaveAndALoad) {
    for (bool muted : {true, false}) {
        SCOPED_TRACE(muted);
        audio_->SetAudioMute(muted);
        audio_->Save(Folder());
        const std::optional<std::string> first = engine::AtomicFile::Read(folder_ / "AudioSave.corVane");
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(nlohmann::json::parse(*first)["data"]["isAudioMuted"], muted);

        // Flips the flag in memory, so the expected value can come back only through Load.
        audio_->SetAudioMute(!muted);
        audio_->Load(Folder());
        EXPECT_EQ(audio_->IsAudioMute(), muted);
        EXPECT_EQ(audio_->Volume(), muted ? 0.0f : audio_->MaxVolume());
        EXPECT_TRUE(audio_->IsLoaded());

        audio_->Save(Folder());
        EXPECT_EQ(engine::AtomicFile::Read(folder_ / "AudioSave.corVane"), first) << "written again, the same bytes";
    }
}

TEST_F(AudioManagerStateTest, AMementoOfAnotherShapeLeavesTheFlag) {
    audio_->SetAudioMute(true);
    // The envelope has the expected format and type, but isAudioMuted holds the number 3 in place
    // of a boolean. Loading it must leave the flag as it was set above.
    const std::string bad =
        R"({"format": "corvane-memento", "version": 1, "type": "AudioManagerMemento", "data": {"isAudioMuted": 3}})";
    ASSERT_TRUE(engine::AtomicFile::Write(folder_ / "AudioSave.corVane", bad));
    audio_->Load(Folder());
    EXPECT_TRUE(audio_->IsAudioMute());
}

TEST_F(AudioManagerStateTest, ThePlayersVolumesAreKeptInThePreferences) {
    EXPECT_EQ(audio_->SoundVolume(), 1.0f) << "full until set";
    EXPECT_EQ(audio_->MusicVolume(), 1.0f);
    audio_->SetSoundVolume(0.3f);
    audio_->SetMusicVolume(1.7f);
    EXPECT_EQ(audio_->SoundVolume(), 0.3f);
    EXPECT_EQ(audio_->MusicVolume(), 1.0f) << "clamped";
    EXPECT_EQ(raised_.size(), 2u) << "playing sounds are told";

    // A second Prefs object on the same path sees the values without any explicit save, so the
    // setters must have written the file themselves.
    engine::Prefs reread(folder_ / "prefs.json");
    EXPECT_EQ(reread.GetFloat(AudioManager::SOUND_VOLUME_KEY), 0.3f) << "written to the file";
    EXPECT_EQ(reread.GetFloat(AudioManager::MUSIC_VOLUME_KEY), 1.0f);
    // Writes around the manager's setter, which would have clamped the value. The getter therefore
    // has to clamp what it reads: -2.0 comes back as 0.0.
    reread.SetFloat(AudioManager::MUSIC_VOLUME_KEY, -2.0f);
    audio_->prefs = &reread;
    EXPECT_EQ(audio_->MusicVolume(), 0.0f) << "a stored value out of range reads clamped";
}

}  // namespace
