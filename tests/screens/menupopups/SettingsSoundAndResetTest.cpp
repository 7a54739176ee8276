/*
 * Checks that the sound, volume, reset and privacy controls of the settings act on the managers
 * behind them and show the result. Each test starts its own game, reaches the menu, opens the
 * settings and works the controls with queued input. The mute test carries the save folder into a
 * second game and reads the flag there from the battle menu, so it covers saving and loading as
 * well as both switches.
 */
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/AudioManager.h"
#include "content/LanguageManager.h"
#include "engine/core/Debug.h"
#include "engine/files/Prefs.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Text.h"
#include "progression/PlayerManager.h"
#include "screens/menupopups/MenuGameRun.h"
#include "support/ScratchFolder.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/TimedNote.h"
#include "ui/framework/UISwitch.h"
#include "ui/popups/GameMenuPopUpController.h"
#include "ui/popups/InfoOKCancelPopUpController.h"
#include "ui/popups/SettingsPopUpController.h"

namespace {

using menutest::MenuGameRun;
using menutest::RectOf;

// Reports failure through its result, so that the calling test can stop with its own ASSERT. The
// extra frames let the menu settle before anything is opened over it.
bool ReachMenu(MenuGameRun& run) {
    run.Start();
    if (!run.RunUntil([] { return MenuGameRun::Scene() == SceneLabel::MAIN_MENU; })) return false;
    run.Frames(90);
    return true;
}

// Null when the shown pop-up is not the settings; callers assert it before they reach for the
// view.
SettingsPopUpController* OpenSettings(MenuGameRun& run) {
    auto* settings = dynamic_cast<SettingsPopUpController*>(MenuGameRun::PopUps().ShowSettingsPopUp());
    run.Frames(20);
    return settings;
}

TEST(MenuSoundSwitchTest, BothSwitchesShowTheAudioManagersMuteFlagAndSetItAndTheFlagOutlivesTheRun) {
    // Holds the save between the two games. The inner block ends the first game before the second
    // is built, so two engines do not exist at once.
    ScratchFolder kept;
    {
        MenuGameRun run;
        ASSERT_TRUE(ReachMenu(run));
        AudioManager* audio = AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
        ASSERT_FALSE(audio->IsAudioMute());
        SettingsPopUpController* settings = OpenSettings(run);
        ASSERT_NE(settings, nullptr);
        UISwitch* sound = settings->SettingsView()->soundSwitch;
        // The switch shows sound and the manager stores mute, so the two are opposite: on means
        // not muted.
        EXPECT_TRUE(sound->IsOn());
        run.Click(RectOf(sound));
        EXPECT_TRUE(audio->IsAudioMute());
        EXPECT_FLOAT_EQ(audio->Volume(), 0.0f);
        EXPECT_FALSE(sound->IsOn());
        run.Click(RectOf(sound));
        EXPECT_FALSE(audio->IsAudioMute());
        // The first two clicks mute and unmute, and this third one leaves the game muted, which
        // differs from the fresh state and so can prove that the flag was saved.
        run.Click(RectOf(sound));
        ASSERT_TRUE(audio->IsAudioMute());
        GameManager::Instance()->SaveGame();
        std::filesystem::copy(run.SaveFolder(), kept.Path(), std::filesystem::copy_options::recursive);
    }
    // Starts straight into a scenario, because the second switch is in the battle menu that Escape
    // opens.
    MenuGameRun next("Scenario01");
    std::filesystem::create_directories(next.DataFolder());
    // Copied before Start, so the saved flag is there when the player's state is read.
    std::filesystem::copy(kept.Path(), next.SaveFolder(), std::filesystem::copy_options::recursive);
    next.Start();
    ASSERT_TRUE(next.RunUntil([] { return MenuGameRun::InBattle(); }));
    AudioManager* audio = AudioManager::Instance();
    EXPECT_TRUE(audio->IsAudioMute()) << "read back with the player's state";
    next.Key(engine::KeyCode::Escape);
    auto* menu = MenuGameRun::Current<GameMenuPopUpController>();
    ASSERT_NE(menu, nullptr);
    next.Frames(20);
    UISwitch* battleSound = menu->MenuView()->soundSwitch;
    EXPECT_FALSE(battleSound->IsOn()) << "the battle menu shows the saved flag";
    next.Click(RectOf(battleSound));
    EXPECT_FALSE(audio->IsAudioMute());
    // Unmuting has to bring back the full level, not just clear the flag.
    EXPECT_FLOAT_EQ(audio->Volume(), audio->MaxVolume());
}

TEST(MenuVolumeSliderTest, EachSliderSetsItsVolumeOnTheAudioManagerAndInThePreferencesAndShowsIt) {
    MenuGameRun run;
    ASSERT_TRUE(ReachMenu(run));
    AudioManager* audio = AudioManager::Instance();
    // Both volumes begin at full, so the 25% reached later is a real change and the first text is
    // known to be "100%".
    audio->SetSoundVolume(1.0f);
    audio->SetMusicVolume(1.0f);
    LanguageManager::Instance()->SetLanguage(Language::EN);
    SettingsPopUpController* settings = OpenSettings(run);
    ASSERT_NE(settings, nullptr);
    SettingsPopUpView& view = *settings->SettingsView();
    EXPECT_EQ(view.effectsVolumeText->GetText(), "100%");

    struct SliderCase {
        const char* name;
        engine::Scrollbar* slider;
        const engine::Text* number;
        std::string_view key;
        // A pointer to the getter lets one loop read either volume from the same manager.
        float (AudioManager::*read)() const;
    };
    const SliderCase sliders[] = {
        {"effects", view.effectsVolumeSlider, view.effectsVolumeText, AudioManager::SOUND_VOLUME_KEY,
         &AudioManager::SoundVolume},
        {"music", view.musicVolumeSlider, view.musicVolumeText, AudioManager::MUSIC_VOLUME_KEY,
         &AudioManager::MusicVolume},
    };
    for (const SliderCase& slider : sliders) {
        SCOPED_TRACE(slider.name);
        // A press a quarter of the way along the track, less the handle.
        const engine::UIRect bar = RectOf(slider.slider).ScreenRect();
        const float handle = bar.Width() * slider.slider->Size();
        // The handle's centre can travel the track less one handle width, starting half a handle
        // in. With a track from 100 to 300 and a size of 0.1, the handle is 20 wide and the press
        // lands at 100 + 10 + 180 * 0.25 = 155.
        const engine::Vector2 at{bar.xMin + handle * 0.5f + (bar.Width() - handle) * 0.25f, bar.Center().y};
        // Press and release are queued at the same point, so the value comes from where the track
        // was pressed, not from a drag.
        run.input->QueueMouseButton(engine::PointerButton::Left, true, at);
        run.input->QueueMouseButton(engine::PointerButton::Left, false, at);
        run.Frames(2);
        EXPECT_NEAR((audio->*slider.read)(), 0.25f, 0.01f);
        // The fallback of -1 lies far from 0.25, so a key that was never written fails the check.
        EXPECT_NEAR(engine::Prefs::Default().GetFloat(slider.key, -1.0f), 0.25f, 0.01f);
        EXPECT_EQ(slider.number->GetText(), "25%");
    }
    // Read after the music slider has moved; a slider wired to both volumes is not caught by this,
    // since both go to the same quarter, but one that disturbs the effects is.
    EXPECT_NEAR(audio->SoundVolume(), 0.25f, 0.01f) << "the music slider left the effects alone";
    audio->SetSoundVolume(1.0f);
    audio->SetMusicVolume(1.0f);
}

TEST(MenuResetProgressTest, AcceptingTheQuestionResetsTheSavingManagersAndDeletesTheSavesAndDecliningKeepsAll) {
    struct ResetCase {
        const char* name;
        bool accept;
    };
    // Each answer gets a game and folder of its own, so the accepted reset cannot influence the
    // declined one.
    for (const ResetCase& answer : {ResetCase{"accept", true}, ResetCase{"decline", false}}) {
        SCOPED_TRACE(answer.name);
        MenuGameRun run;
        ASSERT_TRUE(ReachMenu(run));
        PlayerManager::Instance()->Wallet().AddKPoints(500);
        GameManager::Instance()->SaveGame();
        const std::filesystem::path player = run.SaveFolder() / "PlayerManagerSave.corVane";
        // Without this check, a save that was never written would look like one deleted by the
        // reset.
        ASSERT_TRUE(std::filesystem::exists(player));

        SettingsPopUpController* settings = OpenSettings(run);
        ASSERT_NE(settings, nullptr);
        run.Click(RectOf(settings->SettingsView()->resetButton));
        run.Frames(20);
        auto* question = dynamic_cast<InfoOKCancelPopUpController*>(MenuGameRun::PopUps().OverlapPopUp());
        ASSERT_NE(question, nullptr) << "reset asks first";
        EXPECT_EQ(question->InfoView()->mainText->LocalizedKey(), "RESET_INFO");
        // The points are read while the question is still open, which shows that the reset waits
        // for the answer.
        EXPECT_EQ(PlayerManager::Instance()->Wallet().KPointsAmmount(), 500) << "nothing is reset by asking";

        const ButtonBase* button =
            answer.accept ? question->InfoView()->acceptButton : question->InfoView()->cancelButton;
        run.Click(RectOf(button));
        run.Frames(20);
        EXPECT_EQ(MenuGameRun::PopUps().OverlapPopUp(), nullptr);
        EXPECT_EQ(PlayerManager::Instance()->Wallet().KPointsAmmount(), answer.accept ? 0 : 500);
        // Accepting must remove the file and declining must keep it, so its existence is the
        // reverse of the answer.
        EXPECT_EQ(std::filesystem::exists(player), !answer.accept);
        EXPECT_EQ(MenuGameRun::Current<SettingsPopUpController>(), settings) << "the settings stay open";
        const TimedNote* note = settings->SettingsView()->resetNote;
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->IsShown(), answer.accept) << "a reset says it is done";
        if (answer.accept) {
            EXPECT_EQ(note->text->GetText(), "Your progress has been reset");
        }
    }
}

TEST(MenuPrivacyTest, ThePrivacyButtonForcesTheConsentDialog) {
    MenuGameRun run;
    ASSERT_TRUE(ReachMenu(run));
    SettingsPopUpController* settings = OpenSettings(run);
    ASSERT_NE(settings, nullptr);
    // Capturing begins after the settings are open, so lines logged during the start cannot
    // satisfy the checks.
    engine::LogCapture log;
    run.Click(RectOf(settings->SettingsView()->privacyButton));
    // Both strings must match the logged text letter for letter, including its spelling.
    EXPECT_TRUE(log.Contains("Calback SENDED."));
    EXPECT_TRUE(log.Contains("Calback recived."));
}

}  // namespace
