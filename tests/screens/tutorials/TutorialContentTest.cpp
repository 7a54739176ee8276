/*
 * Checks the tutorials from their settings file to the flags that remember which are finished. The
 * first test reads the shipped settings and looks up each page's picture and its text in every
 * language. The next ones feed small JSON texts to the same reader, to see what it drops and when
 * it warns. The last ones finish tutorials on a manager and carry its flags through a memento,
 * JSON, a reset and a load.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/FilesContainerSetup.h"
#include "content/Language.h"
#include "content/TutorialManager.h"
#include "content/TutorialManagerMemento.h"
#include "content/TutorialSettings.h"
#include "engine/core/Engine.h"
#include "engine/files/SettingsAssets.h"
#include "engine/files/SettingsReader.h"
#include "support/SourceTree.h"

namespace {

namespace fs = std::filesystem;

fs::path SourceData() { return fs::path(test_support::SourceTreePath()) / "data"; }

TutorialSettings ReadTutorials(const nlohmann::json& content, int& warnings) {
    engine::SettingsReader reader(content, "TutorialSettings.json");
    // The warning count is a running total shared by all readers, so only the difference before
    // and after belongs to this read.
    const int before = engine::SettingsReader::TotalWarnings();
    TutorialSettings settings = TutorialSettings::Read(reader);
    warnings = engine::SettingsReader::TotalWarnings() - before;
    return settings;
}

TEST(TutorialContentTest, TheShippedTutorialsHaveTheirPagesWithPicturesAndTextsInEveryLanguage) {
    engine::SettingsAssets assets(SourceData() / "Settings");
    std::optional<engine::SettingsReader> reader = assets.Reader(TutorialSettings::kAssetName);
    ASSERT_TRUE(reader.has_value());
    const int before = engine::SettingsReader::TotalWarnings();
    const TutorialSettings settings = TutorialSettings::Read(*reader);
    EXPECT_EQ(engine::SettingsReader::TotalWarnings(), before) << "the file reads without warnings";

    const TutorialDefinition* intro = settings.GetTutorialDefinition(TutorialType::GAMEPLAY_INTRO);
    const TutorialDefinition* tree = settings.GetTutorialDefinition(TutorialType::MENU_TECHNOLOGY_TREE);
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(tree, nullptr);
    // Lower bounds, not exact numbers, so pages can be added without changing the test.
    EXPECT_GE(intro->TutorialElements().size(), 4u);
    EXPECT_GE(tree->TutorialElements().size(), 3u);
    // A type without a definition gives null, which callers have to expect.
    EXPECT_EQ(settings.GetTutorialDefinition(TutorialType::MENU_LVL_SELECT), nullptr);

    std::optional<engine::SettingsReader> filesReader = assets.Reader(FilesContainerSetup::kAssetName);
    ASSERT_TRUE(filesReader.has_value());
    FilesContainerSetup files = FilesContainerSetup::Read(*filesReader);
    // The texts are then taken from the same data folder as the settings and the pictures.
    files.contentRoot = SourceData();
    for (const TutorialDefinition* definition : {intro, tree}) {
        // One list of page texts for each language, in page order and with the same index as
        // kAllLanguages.
        std::vector<std::string> texts[std::size(kAllLanguages)];
        for (const TutorialElement& page : definition->TutorialElements()) {
            SCOPED_TRACE(page.DscKey());
            // The settings name a picture without its ending, so "Tutorials/A" stands for
            // Images/Tutorials/A.png.
            EXPECT_TRUE(fs::is_regular_file(SourceData() / "Images" / (page.ImgTexture() + ".png")))
                << page.ImgTexture() << " has its picture";
            for (std::size_t l = 0; l < std::size(kAllLanguages); ++l) {
                std::optional<std::string> found;
                for (const auto& [key, text] : files.GetTextFilesContentForLanguageAndType(
                         kAllLanguages[l], FilesContainerSetup::FileType::TEXTS)) {
                    // The loop does not stop at a match, so if a key occurs twice the later text
                    // is kept.
                    if (key == page.DscKey()) found = text;
                }
                // This has to be an ASSERT: the lines below dereference the optional, which is not
                // allowed while it is empty.
                ASSERT_TRUE(found.has_value()) << LanguageName(kAllLanguages[l]);
                // A text equal to its key would show the player the bare key.
                EXPECT_NE(*found, page.DscKey());
                texts[l].push_back(*found);
            }
        }
        // The first language is the reference, so the loop starts at 1. Whole lists are compared,
        // so a single page may read the same in two languages, but not all of them.
        for (std::size_t l = 1; l < std::size(kAllLanguages); ++l) {
            EXPECT_NE(texts[l], texts[0]) << LanguageName(kAllLanguages[l]) << " is translated";
        }
    }
}

struct DamagedTutorialsCase {
    const char* name;
    const char* content;
    std::size_t definitions;
    // Pages left in the gameplay intro, 0 also when the intro itself is missing.
    std::size_t introPages;
    bool warned;
};

class TutorialSettingsReadTest : public ::testing::TestWithParam<DamagedTutorialsCase> {};

TEST_P(TutorialSettingsReadTest, WhatCannotBeShownIsReportedAndLeftOut) {
    const DamagedTutorialsCase& c = GetParam();
    int warnings = 0;
    const TutorialSettings settings = ReadTutorials(nlohmann::json::parse(c.content), warnings);
    EXPECT_EQ(settings.Tutorials().size(), c.definitions);
    const TutorialDefinition* intro = settings.GetTutorialDefinition(TutorialType::GAMEPLAY_INTRO);
    // A missing intro and one without pages both count as 0 here; the number of definitions above
    // tells them apart.
    EXPECT_EQ(intro != nullptr ? intro->TutorialElements().size() : 0u, c.introPages);
    // Only whether there was a warning is compared, not how many.
    EXPECT_EQ(warnings > 0, c.warned);
}

// UnknownType loses the CREDITS entry but keeps the intro, which has no page list: 1 definition, 0
// pages. PageWithoutPicture loses D1, which has no picture, and the bare 3, so only D2 is left.
// NotAList has an object where the list belongs and yields nothing. UnknownField drops nothing but
// must still warn.
INSTANTIATE_TEST_SUITE_P(
    Files, TutorialSettingsReadTest,
    ::testing::Values(DamagedTutorialsCase{"Good",
                                           R"({"tutorials": [{"typeOfTutorial": "GAMEPLAY_INTRO", "tutorialElements": [
                                 {"titleKey": "T", "dscKey": "D1", "imgTexture": "Tutorials/A"},
                                 {"titleKey": "T", "dscKey": "D2", "imgTexture": "Tutorials/B"}]}]})",
                                           1, 2, false},
                      DamagedTutorialsCase{"UnknownType",
                                           R"({"tutorials": [{"typeOfTutorial": "CREDITS", "tutorialElements": []},
                                 {"typeOfTutorial": "GAMEPLAY_INTRO"}]})",
                                           1, 0, true},
                      DamagedTutorialsCase{"PageWithoutPicture",
                                           R"({"tutorials": [{"typeOfTutorial": "GAMEPLAY_INTRO", "tutorialElements": [
                                 {"dscKey": "D1"}, {"dscKey": "D2", "imgTexture": "Tutorials/B"}, 3]}]})",
                                           1, 1, true},
                      DamagedTutorialsCase{"NotAList", R"({"tutorials": {"typeOfTutorial": "GAMEPLAY_INTRO"}})", 0, 0,
                                           true},
                      DamagedTutorialsCase{"UnknownField", R"({"tutorials": [], "pages": 3})", 0, 0, true}),
    [](const ::testing::TestParamInfo<DamagedTutorialsCase>& info) { return std::string(info.param.name); });

// The two definitions differ only in their page key, which shows which one the lookup returned.
TEST(TutorialContentTest, TheFirstDefinitionOfATypeIsTheOneShown) {
    int warnings = 0;
    const TutorialSettings settings = ReadTutorials(nlohmann::json::parse(R"({"tutorials": [
        {"typeOfTutorial": "MENU_TECHNOLOGY_TREE", "tutorialElements": [{"dscKey": "FIRST", "imgTexture": "A"}]},
        {"typeOfTutorial": "MENU_TECHNOLOGY_TREE", "tutorialElements": [{"dscKey": "SECOND", "imgTexture": "A"}]}]})"),
                                                    warnings);
    const TutorialDefinition* tree = settings.GetTutorialDefinition(TutorialType::MENU_TECHNOLOGY_TREE);
    ASSERT_NE(tree, nullptr);
    // at() throws on an empty list, so a definition that lost its page fails the test instead of
    // reading past the end.
    EXPECT_EQ(tree->TutorialElements().at(0).DscKey(), "FIRST");
}

// Which flag each finished tutorial sets, and what a reset and a loaded memento leave.
struct FinishCase {
    const char* name;
    TutorialType finished;
    // Expected state of the technology tree flag after finishing; the next field is the same for
    // the gameplay intro.
    bool tree;
    bool intro;
};

class TutorialFinishTest : public ::testing::TestWithParam<FinishCase> {};

TEST_P(TutorialFinishTest, FinishingSetsItsOwnFlagWhichTheMementoKeepsAndAResetClears) {
    const FinishCase& c = GetParam();
    engine::Engine engine;
    auto* manager = engine.CreateObject("Tutorials")->AddComponent<TutorialManager>();
    // A fresh manager is used for each case, so a flag set here can only come from this call.
    manager->HandleTutorialFinished(c.finished);
    EXPECT_EQ(manager->IsTechnologyTreeTutorialFinished(), c.tree);
    EXPECT_EQ(manager->IsGameplayIntroTutorialFinished(), c.intro);

    TutorialManagerMemento saved;
    saved.CreateMemento(static_cast<IManager&>(*manager));
    const nlohmann::json written = saved.ToJson();
    TutorialManagerMemento read;
    SaveLoadSystem::MementoReader data(written);
    ASSERT_TRUE(read.FromJson(data));
    // Comparing the JSON covers every field the memento writes, without naming them one by one.
    EXPECT_EQ(read.ToJson(), written) << "written, read and written again gives the same";

    // The reset comes before the load, so the flags checked at the end must come from the memento
    // and not from the earlier call.
    manager->ResetGameData();
    EXPECT_FALSE(manager->IsTechnologyTreeTutorialFinished());
    EXPECT_FALSE(manager->IsGameplayIntroTutorialFinished());
    manager->LoadManager(read);
    EXPECT_EQ(manager->IsTechnologyTreeTutorialFinished(), c.tree);
    EXPECT_EQ(manager->IsGameplayIntroTutorialFinished(), c.intro);
}

// The level select tutorial has no flag of its own, so finishing it must leave both others unset.
INSTANTIATE_TEST_SUITE_P(Types, TutorialFinishTest,
                         ::testing::Values(FinishCase{"Tree", TutorialType::MENU_TECHNOLOGY_TREE, true, false},
                                           FinishCase{"Intro", TutorialType::GAMEPLAY_INTRO, false, true},
                                           FinishCase{"LevelSelect", TutorialType::MENU_LVL_SELECT, false, false}),
                         [](const ::testing::TestParamInfo<FinishCase>& info) { return std::string(info.param.name); });

TEST(TutorialContentTest, AMementoOfAnotherShapeReadsAsNone) {
    // Three ways to be wrong: a field is missing, a number stands where a boolean belongs, and the
    // whole value is a list instead of an object.
    for (const char* text :
         {R"({"isTechnologyTreeTutorialFinishedSave": true})",
          R"({"isTechnologyTreeTutorialFinishedSave": 1, "isGameplayIntroTutorialFinishedSave": true})", R"([])"}) {
        SCOPED_TRACE(text);
        TutorialManagerMemento memento;
        // Set to true by hand, so a read that cleared or overwrote the field with false before
        // failing would show up below.
        memento.isGameplayIntroTutorialFinishedSave = true;
        const nlohmann::json json = nlohmann::json::parse(text);
        SaveLoadSystem::MementoReader data(json);
        EXPECT_FALSE(memento.FromJson(data));
        EXPECT_TRUE(memento.IsGameplayIntroTutorialFinishedSave()) << "a failed read changes nothing";
    }
}

}  // namespace
