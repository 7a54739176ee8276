#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SettingsReader.h"
#include "flow/GameManagerSetup.h"
#include "flow/GameScenes.h"
#include "flow/ManagersContentSetup.h"

namespace {

TEST(GameContentTest, EveryShippedTemplateNameIsRegisteredAndTheListsReadCleanly) {
    ManagersContentSetup::ResetInstance();
    const int warningsBefore = engine::SettingsReader::TotalWarnings();
    const GameManagerSetup setup = GameManagerSetup::Load();
    EXPECT_EQ(engine::SettingsReader::TotalWarnings(), warningsBefore);
    ASSERT_FALSE(setup.managersCollection.empty());

    engine::Engine engine;
    GameScenes::Register(engine);
    for (const std::string& name : setup.TemplatesToCreate(true)) {
        EXPECT_TRUE(engine.GetTemplates().Contains(name)) << name;
    }
    // Every shipped manager tells content where it lives and (when it saves) its file.
    const ManagersContentSetup* content = ManagersContentSetup::Instance();
    ASSERT_NE(content, nullptr);
    for (const std::string& name : setup.managersCollection) {
        bool listed = false;
        for (const auto& entry : content->ManagersCollection()) listed = listed || entry.ManagerType() == name;
        EXPECT_TRUE(listed) << name << " has no entry in " << ManagersContentSetup::kAssetName;
    }
    EXPECT_EQ(content->GetSaveFileNameByType("PlayerManager"), "PlayerManagerSave");
    for (int index : {0, 1, 2, 3}) EXPECT_TRUE(engine.GetScenes().HasScene(index)) << index;
}

}  // namespace
