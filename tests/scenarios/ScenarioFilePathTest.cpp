/*
 * Checks where ScenarioFilePath places the scenarios root, a single scenario and the shipped
 * package, and which folders it creates. The paths follow environment variables, so the fixture
 * points the data folder at a scratch folder. The root's name comes from the shipped catalogue,
 * which has to be read before that.
 */
#include "scenarios/ScenarioFilePath.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenarios/ScenariosContentSettings.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

class ScenarioFilePathTest : public testing::Test {
protected:
    void SetUp() override {
        // Read the shipped catalogue before the data folders move.
        rootName = ScenariosContentSettings::Instance().ScenariosOfficialRootFolderName();
        environment.Set("CORVANE_DATA_HOME", scratch.Path().string());
    }

    // Declared before environment and so destroyed after it: the folder outlives the object that
    // points a variable at it.
    ScratchFolder scratch;
    ScopedEnvironment environment;
    std::string rootName;
};

TEST_F(ScenarioFilePathTest, RootLiesInTheDataFolderAndIsCreatedOnEveryCall) {
    const std::string expected = scratch.Path().string() + "/" + rootName;
    EXPECT_EQ(ScenarioFilePath::GetScenariosRootPath(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    // Deleting the folder between two calls shows that it is created per call, not once per
    // process.
    fs::remove_all(expected);
    EXPECT_EQ(ScenarioFilePath::GetScenariosRootPath(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
}

TEST_F(ScenarioFilePathTest, TargetPathJoinsTheRootWithASlashAndIsNotCreated) {
    const std::string path = ScenarioFilePath::GetTargetScenarioPath("Nebula");
    EXPECT_EQ(path, ScenarioFilePath::GetScenariosRootPath() + "/Nebula");
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(ScenarioFilePathTest, NamesAreTheSubfoldersOfTheRoot) {
    const fs::path root = ScenarioFilePath::GetScenariosRootPath();
    EXPECT_TRUE(ScenarioFilePath::GetScenariosNames().empty());
    fs::create_directories(root / "Nebula" / "Inner");
    fs::create_directories(root / "Rift");
    // Neither this file nor the nested Inner folder may be listed as a scenario.
    std::ofstream(root / "loose-file.corVane") << "not a scenario";

    std::vector<std::string> names = ScenarioFilePath::GetScenariosNames();
    // The order of the names is not part of what is tested.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Nebula", "Rift"}));
}

TEST_F(ScenarioFilePathTest, PackageLiesInTheShippedResourceFolder) {
    ScratchFolder assets;
    // Set after the fixture is ready, so the package path must follow the variable's present
    // value.
    environment.Set("CORVANE_ASSETS_DIR", assets.Path().string());
    EXPECT_EQ(ScenarioFilePath::GetScenarioPackagePath(), (assets / "StreamingAssets").string());
    EXPECT_EQ(ScenarioFilePath::GetScenarioPackageFilePath(),
              (assets / "StreamingAssets").string() + "/" +
                  ScenariosContentSettings::Instance().ScenariosPackageName() + ".zip");
}

}  // namespace
