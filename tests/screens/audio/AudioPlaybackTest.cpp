/*
 * Exercises the audio manager, which keeps one current effect and one current ambient track,
 * against a backend that records voices. Frames are ticked by hand, so a fade can be examined at a
 * known moment. Voice ids and the start count tell a sound that was played again from one that
 * simply went on, and the manager's child objects show whether old sounds were removed. The last
 * test builds its own fixture for each case in order to swap tables under a playing manager.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/SoundElement.h"
#include "content/UIAudioTrigger.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/widgets/Button.h"
#include "screens/audio/AudioTestSupport.h"

namespace {

using Label = AudioContainerSettings::AudioLabel;

// Remembers how many voices were playing whenever one starts.
class StartOrderBackend : public engine::HeadlessAudioBackend {
public:
    // Counts before handing on to the base class, so the new voice is not included: 0 means that
    // whatever played earlier had already ended.
    int PlayOnce(int clip, float volume) override {
        playingAtStart.push_back(Voices().size());
        return HeadlessAudioBackend::PlayOnce(clip, volume);
    }
    std::vector<std::size_t> playingAtStart;
};

// A new instance is built for each test, so engine, preferences and scratch folder are not shared
// between them.
class AudioPlaybackTest : public ::testing::Test, public AudioFixture {};

TEST_F(AudioPlaybackTest, TheSameLabelTwiceRestartsTheSameSound) {
    audio_->PlayAudioSoundByLabel(Label::UI_BUTTON_CLICK);
    ASSERT_TRUE(audio_->CurrentSoundTrack().has_value());
    SoundElement* first = audio_->CurrentSoundTrack()->audioElement.Get();
    ASSERT_NE(first, nullptr);
    // Kept because a restart gets a new voice while the sound object stays the same; the old id
    // then shows that the first play ended.
    const int firstVoice = first->Sound()->Voice();
    EXPECT_TRUE(Backend().IsPlaying(firstVoice));

    audio_->PlayAudioSoundByLabel(Label::UI_BUTTON_CLICK);
    EXPECT_EQ(audio_->CurrentSoundTrack()->audioElement.Get(), first) << "the same sound object";
    EXPECT_EQ(Backend().StartCount(), 2) << "played from the start again";
    EXPECT_FALSE(Backend().IsPlaying(firstVoice)) << "the earlier play was stopped";
    EXPECT_EQ(Backend().Voices().size(), 1u);
    // Sound objects are children of the manager, so a second object made by the repeat would be
    // counted here.
    EXPECT_EQ(audio_->GetObject().Children().size(), 1u);
}

TEST_F(AudioPlaybackTest, ADifferentLabelDestroysTheFirstSoundBeforeMakingTheSecond) {
    auto recording = std::make_unique<StartOrderBackend>();
    // The engine takes ownership in the next statement; this pointer stays usable for as long as
    // the engine keeps the backend.
    StartOrderBackend* backend = recording.get();
    engine_.SetAudioBackend(std::move(recording));

    audio_->PlayAudioSoundByLabel(Label::UI_BUTTON_CLICK);
    engine::Object* first = &audio_->CurrentSoundTrack()->audioElement->GetObject();
    // No frame is ticked around this call, so the old sound has to be ended and destroyed inside
    // it, not at some later update.
    audio_->PlayAudioSoundByLabel(Label::NODE_CLICK);
    EXPECT_EQ(backend->playingAtStart, (std::vector<std::size_t>{0, 0})) << "the click ended before the second began";
    EXPECT_TRUE(first->IsDestroyed());
    ASSERT_TRUE(audio_->CurrentSoundTrack().has_value());
    EXPECT_TRUE(audio_->CurrentSoundTrack()->IsTrackEqual(Label::NODE_CLICK));
    EXPECT_EQ(backend->Voices().size(), 1u);
}

TEST_F(AudioPlaybackTest, AFadingSoundFadesOutAndGoesWhenAnotherLabelPlays) {
    audio_->PlayAudioSoundByLabel(Label::WIN);
    SoundElement* win = audio_->CurrentSoundTrack()->audioElement.Get();
    // WIN is the one effect in the test tables with isFade set, so it takes the fading path that
    // the clicks skip.
    const int winVoice = win->Sound()->Voice();
    EXPECT_EQ(Backend().GetVolume(winVoice), 0.0f) << "a fading sound starts silent";
    PastASecond();
    EXPECT_FLOAT_EQ(Backend().GetVolume(winVoice), 1.0f);

    audio_->PlayAudioSoundByLabel(Label::UI_BUTTON_CLICK);
    // Half a second into the fade-out the old sound is quieter, but its voice and object are still
    // there beside the new click.
    Frames(30);
    EXPECT_TRUE(Backend().IsPlaying(winVoice)) << "still fading out";
    EXPECT_LT(Backend().GetVolume(winVoice), 1.0f);
    EXPECT_FALSE(win->GetObject().IsDestroyed());
    PastASecond();
    // From here only the voice id is used, since the object behind win may be gone once the fade
    // has ended.
    EXPECT_FALSE(Backend().IsPlaying(winVoice));
    EXPECT_TRUE(audio_->CurrentSoundTrack()->IsTrackEqual(Label::UI_BUTTON_CLICK));
}

TEST_F(AudioPlaybackTest, AFadingSoundStopsUnheardAndTheSameLabelBringsItBack) {
    audio_->PlayAudioSoundByLabel(Label::WIN);
    PastASecond();
    SoundElement* win = audio_->CurrentSoundTrack()->audioElement.Get();
    const int voice = win->Sound()->Voice();
    // Stopping a fading sound lowers its volume to nothing but does not end its voice, and the
    // track stays current.
    win->StopAudio();
    Frames(19);  // 0.3 s and a frame
    EXPECT_TRUE(Backend().IsPlaying(voice)) << "the clip runs on";
    EXPECT_EQ(Backend().GetVolume(voice), 0.0f);

    audio_->PlayAudioSoundByLabel(Label::WIN);
    const int again = win->Sound()->Voice();
    // The old voice was still running, so a different id proves a new start; merely raising the
    // volume would have kept the same id.
    EXPECT_NE(again, voice) << "played from its start";
    EXPECT_EQ(Backend().GetVolume(again), 0.0f);
    PastASecond();
    EXPECT_FLOAT_EQ(Backend().GetVolume(again), 1.0f);
    EXPECT_EQ(audio_->CurrentSoundTrack()->audioElement.Get(), win);
}

TEST_F(AudioPlaybackTest, TheAmbientTrackFollowsTheScenesThatHaveOne) {
    struct SceneStep {
        int scene;
        const char* playing;  // the one ambient voice expected afterwards
        int starts;           // every start of a voice so far
    };
    // The start count grows only when the track changes: scene 3 and the repeated scenes add
    // nothing, while scene 2 and the return to scene 1 add one each, giving 1, 1, 1, 2, 2, 3.
    const SceneStep steps[] = {
        {1, "menu.ogg", 1},   {3, "menu.ogg", 1},  // no ambient of its own: the menu's goes on
        {1, "menu.ogg", 1},                        // the same scene again: not restarted
        {2, "battle.ogg", 2},                      // another track in place of the first
        {2, "battle.ogg", 2}, {1, "menu.ogg", 3},
    };
    for (const SceneStep& step : steps) {
        SCOPED_TRACE(step.scene);
        engine_.GetScenes().LoadScene(step.scene);
        // Gives the track that was left time to fade out; checked sooner, two voices could still
        // be playing.
        PastASecond();
        ASSERT_EQ(Backend().Voices().size(), 1u);
        EXPECT_NE(VoiceOf(step.playing), nullptr);
        EXPECT_TRUE(Backend().Voices().front().music) << "ambient tracks loop";
        EXPECT_EQ(Backend().StartCount(), step.starts);
        EXPECT_FLOAT_EQ(Backend().Voices().front().volume, 1.0f);
    }
    EXPECT_EQ(audio_->GetObject().Children().size(), 1u) << "the tracks left are gone";
}

TEST_F(AudioPlaybackTest, MutingSilencesEverySoundAtOnceAndUnmutingRestoresTheMaximum) {
    audio_->maxVolume = 0.8f;
    // Assigning maxVolume is not enough for the test: this call makes the manager take it up as
    // its volume.
    audio_->SetAudioMute(false);
    engine_.GetScenes().LoadScene(1);
    // Half of the one-second fade, so the volume must lie strictly between 0 and the maximum of
    // 0.8.
    Frames(30);  // the ambient track is half faded in
    audio_->PlayAudioSoundByLabel(Label::UI_BUTTON_CLICK);
    const float halfway = VoiceOf("menu.ogg")->volume;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 0.8f);

    audio_->SetAudioMute(true);
    // Checked before any frame is ticked, so muting has to reach the voices directly and not
    // through the next update.
    for (const auto& voice : Backend().Voices()) EXPECT_EQ(voice.volume, 0.0f) << Backend().ClipPath(voice.clip);
    Frames(10);
    EXPECT_EQ(VoiceOf("menu.ogg")->volume, 0.0f) << "the fade goes on silent";

    audio_->SetAudioMute(false);
    EXPECT_FLOAT_EQ(VoiceOf("click.ogg")->volume, 0.8f);
    // Thirty frames of the fade passed before the mute and ten during it. A fade that paused while
    // muted would come back at exactly the halfway value and fail here.
    EXPECT_GT(VoiceOf("menu.ogg")->volume, halfway);
    PastASecond();
    EXPECT_FLOAT_EQ(VoiceOf("menu.ogg")->volume, 0.8f);
}

TEST_F(AudioPlaybackTest, EffectsFollowTheSoundVolumeAndAmbientTheMusicVolume) {
    engine_.GetScenes().LoadScene(2);
    // Waits for the ambient fade to end, since a fade still running would lower the volume on top
    // of the factors tested below.
    PastASecond();
    audio_->PlayAudioSoundByLabel(Label::UI_BUTTON_CLICK);
    audio_->SetVolume(0.5f);
    struct OptionCase {
        float sound;
        float music;
    };
    // The heard volume is the manager's volume times the option. With 0.5 and 1.0 the click is at
    // 0.25 and the battle track at 0.5, so mixing up the two options would show.
    for (const OptionCase c : {OptionCase{0.5f, 1.0f}, OptionCase{1.0f, 0.25f}, OptionCase{0.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.sound << " " << c.music);
        audio_->SetSoundVolume(c.sound);
        audio_->SetMusicVolume(c.music);
        EXPECT_FLOAT_EQ(VoiceOf("click.ogg")->volume, 0.5f * c.sound);
        EXPECT_FLOAT_EQ(VoiceOf("battle.ogg")->volume, 0.5f * c.music);
    }
    // Set while the old click is current; the next label makes a new sound, which must start at
    // 0.5 * 0.5 = 0.25.
    audio_->SetSoundVolume(0.5f);
    audio_->PlayAudioSoundByLabel(Label::NODE_CLICK);
    EXPECT_FLOAT_EQ(VoiceOf("node.ogg")->volume, 0.25f) << "a new sound starts at the option too";
}

TEST_F(AudioPlaybackTest, ActivationAppliesTheMuteFlagAndStartsTheActiveScenesTrack) {
    engine_.GetScenes().LoadScene(2);
    audio_->GetObject().SetActive(false);
    EXPECT_EQ(Backend().Voices().size(), 0u) << "an inactive manager's sounds are silent";
    audio_->SetAudioMute(true);
    // Asks for full volume after the mute flag is set, so that the 0 read after activation comes
    // from the flag being applied again.
    audio_->SetVolume(1.0f);
    audio_->GetObject().SetActive(true);
    EXPECT_EQ(audio_->Volume(), 0.0f);
    // No scene is loaded in between, so the track must come from activation looking up the scene
    // that is already active.
    ASSERT_TRUE(audio_->CurrentAmbientTrack().has_value());
    EXPECT_TRUE(audio_->CurrentAmbientTrack()->IsTrackEqual(2));
    EXPECT_NE(VoiceOf("battle.ogg"), nullptr) << "the track plays again";
}

TEST_F(AudioPlaybackTest, AButtonWithATriggerPlaysItsLabelWhenClicked) {
    engine::Object* button = engine_.CreateObject("Button");
    // Switched off while it is put together, so that button, trigger and label are all in place
    // when the object first becomes active.
    button->SetActive(false);
    auto* widget = button->AddComponent<engine::Button>();
    UIAudioTrigger::AddTo(*button, Label::NODE_CLICK);
    button->SetActive(true);

    widget->OnClick.Raise();
    ASSERT_TRUE(audio_->CurrentSoundTrack().has_value());
    EXPECT_TRUE(audio_->CurrentSoundTrack()->IsTrackEqual(Label::NODE_CLICK));
    EXPECT_NE(VoiceOf("node.ogg"), nullptr);

    // Each activation must leave the trigger attached just once. If the first subscription
    // survived the switch off, the next click would play twice and the count would be 3 instead of
    // 2.
    button->SetActive(false);
    button->SetActive(true);
    widget->OnClick.Raise();
    EXPECT_EQ(Backend().StartCount(), 2) << "one play per click after being enabled again";
    // Disables the trigger alone; the button stays active and still raises its click.
    button->GetComponent<UIAudioTrigger>()->SetEnabled(false);
    widget->OnClick.Raise();
    EXPECT_EQ(Backend().StartCount(), 2) << "a disabled trigger is quiet";
}

TEST(AudioMissingTablesTest, MissingListsAreLoggedAndKeepWhatPlays) {
    struct TablesCase {
        const char* name;
        const char* tables;
        bool soundsLogged;
        bool scenesLogged;
    };
    // A missing list is logged and an empty one is not, although neither changes what is playing.
    const TablesCase cases[] = {
        {"no lists", "{}", true, true},
        {"no label list", R"({"sceneAudioCollection": []})", true, false},
        {"no scene list", R"({"audioCollection": []})", false, true},
        {"empty lists", R"({"audioCollection": [], "sceneAudioCollection": []})", false, false},
    };
    for (const TablesCase& c : cases) {
        SCOPED_TRACE(c.name);
        AudioFixture fixture(c.tables);
        // Full tables go in first so that an effect and an ambient track are already playing when
        // the tables under test replace them.
        const AudioContainerSettings full = ReadAudioSettings(kAudioTestTables);
        fixture.audio_->settings = &full;
        fixture.engine_.GetScenes().LoadScene(1);
        fixture.audio_->PlayAudioSoundByLabel(Label::UI_BUTTON_CLICK);
        ASSERT_EQ(fixture.Backend().Voices().size(), 2u);

        AudioContainerSettings tables = ReadAudioSettings(c.tables);
        fixture.audio_->settings = &tables;
        // Opened only after the tables are read and swapped, so that it holds just what the two
        // requests below log.
        engine::LogCapture log;
        fixture.audio_->PlayAudioSoundByLabel(Label::WIN);
        fixture.engine_.GetScenes().LoadScene(2);
        // The exclamation mark matters: without it this text would also match the start of the
        // scene message, and the two could not be told apart.
        EXPECT_EQ(log.Contains("Brak elementow dzwiekow podpietych!"), c.soundsLogged);
        EXPECT_EQ(log.Contains("<color=#FF0000>Brak elementow dzwiekow podpietych do kolekcji scen</color>"),
                  c.scenesLogged);
        EXPECT_TRUE(fixture.audio_->CurrentSoundTrack()->IsTrackEqual(Label::UI_BUTTON_CLICK));
        EXPECT_TRUE(fixture.audio_->CurrentAmbientTrack()->IsTrackEqual(1));
        // The two starts are the menu track and the click from before the swap.
        EXPECT_EQ(fixture.Backend().StartCount(), 2) << "nothing new plays";
    }
}

}  // namespace
