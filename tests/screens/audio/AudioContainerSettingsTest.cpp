/*
 * Checks how the sound tables are read from JSON, how entries are found by label or by scene id,
 * and that the shipped tables are complete. The first test parses inline text with deliberately
 * bad entries while capturing the log. The second takes each label value through its name and
 * back. The third drops the shared instance, lets it load again and compares the warning count
 * from before and after.
 */
#include "content/AudioContainerSettings.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/files/Folders.h"
#include "engine/files/SettingsAssets.h"
#include "screens/audio/AudioTestSupport.h"

namespace {

using Label = AudioContainerSettings::AudioLabel;

TEST(AudioContainerSettingsTest, EntriesAreReadWithTheirDefaultsAndBadOnesSkippedWithAWarning) {
    // The capture has to exist before the tables are parsed, because the warnings checked at the
    // end are logged during reading.
    engine::LogCapture log;
    const AudioContainerSettings settings = ReadAudioSettings(R"({
      "audioCollection": [
        {"label": "WIN", "audio": {"clip": "Audio/win.ogg", "isFade": true, "playOnAwake": false}},
        {"label": "WIN", "audio": {"clip": "Audio/second.ogg"}},
        {"label": "NODE_CLICK", "audio": "NodeClickSound"},
        {"label": "NO_SUCH_LABEL", "audio": {"clip": "Audio/x.ogg"}},
        {"label": "LOOSE", "audio": {"isFade": true}},
        {"label": "LVL_SELECT"},
        "not an entry"
      ],
      "sceneAudioCollection": [
        {"sceneName": "Menu", "sceneId": 1, "audio": {"clip": "Audio/menu.ogg"}},
        {"sceneName": "Quiet", "sceneId": 2, "audio": {"clip": "Audio/quiet.ogg", "loop": false, "isFade": false}},
        {"sceneName": "Nowhere", "audio": {"clip": "Audio/nowhere.ogg"}}
      ]
    })");
    ASSERT_TRUE(settings.audioCollection.has_value());
    // Seven entries go in and four are dropped: the unknown label, LOOSE without a clip,
    // LVL_SELECT without audio and the bare string. The second WIN entry is kept in the list
    // although the lookup never reaches it, hence 3 and not 2.
    EXPECT_EQ(settings.audioCollection->size(), 3u);

    const SoundElementTemplate* win = settings.GetAudioElementByLabel(Label::WIN);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->clip, "Audio/win.ogg") << "the first entry of a label";
    EXPECT_TRUE(win->isFade);
    EXPECT_FALSE(win->playOnAwake);
    // The WIN entry does not mention loop, so this is the default for effects; scene tracks
    // default the other way.
    EXPECT_FALSE(win->loop);
    const SoundElementTemplate* node = settings.GetAudioElementByLabel(Label::NODE_CLICK);
    ASSERT_NE(node, nullptr);
    // Audio given as a string instead of an object is kept as a template name and needs no clip.
    EXPECT_EQ(node->templateName, "NodeClickSound");
    EXPECT_EQ(settings.GetAudioElementByLabel(Label::LOOSE), nullptr);
    EXPECT_EQ(settings.GetAudioElementByLabel(Label::LVL_SELECT), nullptr);

    const SoundElementTemplate* menu = settings.GetAudioElementBySceneId(1);
    ASSERT_NE(menu, nullptr);
    // The Menu entry sets nothing but a clip, so this and the next two checks read defaults.
    EXPECT_TRUE(menu->loop) << "ambient tracks loop by default";
    EXPECT_TRUE(menu->isFade);
    EXPECT_TRUE(menu->playOnAwake);
    const SoundElementTemplate* quiet = settings.GetAudioElementBySceneId(2);
    ASSERT_NE(quiet, nullptr);
    EXPECT_FALSE(quiet->loop);
    EXPECT_FALSE(quiet->isFade);
    // The entry without a sceneId must not become reachable under -1; the size of 2 below shows
    // that it was dropped.
    EXPECT_EQ(settings.GetAudioElementBySceneId(-1), nullptr);
    EXPECT_EQ(settings.sceneAudioCollection->size(), 2u);
    EXPECT_EQ(settings.sceneAudioCollection->front().sceneName, "Menu");

    // One fragment for each bad entry above, four from the label list and the last from the scene
    // list.
    for (const char* reason : {"NO_SUCH_LABEL", "names no sound file", "has no \"audio\"", "should be an object",
                               "has no scene build index"}) {
        EXPECT_TRUE(log.Contains(reason)) << reason;
    }
}

TEST(AudioContainerSettingsTest, EveryLabelHasANameThatReadsBack) {
    // The cast relies on the labels running from 0 to kAudioLabelCount - 1 without gaps.
    for (int value = 0; value < AudioContainerSettings::kAudioLabelCount; ++value) {
        const auto label = static_cast<Label>(value);
        const std::string_view name = AudioContainerSettings::AudioLabelName(label);
        EXPECT_EQ(AudioContainerSettings::AudioLabelFromName(name), label) << name;
    }
    // Tables refer to labels by exact name, so this spelling is part of their format and changing
    // it would orphan existing entries.
    EXPECT_EQ(AudioContainerSettings::AudioLabelName(Label::NODE_REATAKE), "NODE_REATAKE");
    // Pins the number as well: a label inserted ahead of this one would shift it to 10.
    EXPECT_EQ(static_cast<int>(Label::GAME_UPGRADE_BUY), 9);
    EXPECT_FALSE(AudioContainerSettings::AudioLabelFromName("node_click").has_value());
}

// The shipped tables: a sound for every label and for the menu and the game scenes, each a
// file that ships, read without a warning.
TEST(AudioContainerSettingsTest, TheShippedTablesGiveEveryLabelAndSceneASoundThatShips) {
    // The asset is reloaded and the instance dropped before the count is taken, so that Instance()
    // below really reads the tables. With a cached instance no warning could appear and the
    // comparison would prove nothing.
    engine::SettingsAssets::Default().Reload(AudioContainerSettings::kAssetName);
    AudioContainerSettings::ResetInstance();
    const int warningsBefore = engine::SettingsReader::TotalWarnings();
    const AudioContainerSettings* settings = AudioContainerSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(engine::SettingsReader::TotalWarnings(), warningsBefore);
    // Clips are relative to the data folder. An empty clip resolves to the folder itself, which is
    // no regular file, so it fails too.
    auto ships = [](const SoundElementTemplate& element) {
        return std::filesystem::is_regular_file(engine::Folders::DataPath() / element.clip);
    };
    for (int value = 0; value < AudioContainerSettings::kAudioLabelCount; ++value) {
        const auto label = static_cast<Label>(value);
        SCOPED_TRACE(AudioContainerSettings::AudioLabelName(label));
        const SoundElementTemplate* element = settings->GetAudioElementByLabel(label);
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(ships(*element)) << element->clip;
        EXPECT_FALSE(element->loop);
    }
    // The menu and the game scene; unlike the effects above, their tracks have to loop.
    for (int scene : {1, 2}) {
        SCOPED_TRACE(scene);
        const SoundElementTemplate* element = settings->GetAudioElementBySceneId(scene);
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(ships(*element)) << element->clip;
        EXPECT_TRUE(element->loop);
    }
}

}  // namespace
