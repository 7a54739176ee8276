/*
 * Drives the camera manager's Save and Load against a scratch folder and inspects the file in
 * between. The memento holds no data of its own, so the tests are about the envelope around it: a
 * type name and a data object. A round trip must keep the bytes, and data of the wrong shape must
 * leave the manager loaded with its defaults.
 */
#include "flow/CameraManager.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/files/AtomicFile.h"
#include "flow/SaveLoadManager.h"
#include "support/ScratchFolder.h"

namespace {

// Given a save manager and the camera manager saving as "CameraSave" into a scenario folder.
class CameraManagerTest : public ::testing::Test {
protected:
    CameraManagerTest() {
        engine::Object* managers = engine_.CreateObject("Managers");
        managers->AddComponent<SaveLoadManager>();
        camera_ = managers->AddComponent<CameraManager>();
        camera_->saveFileName = "CameraSave";
    }

    std::filesystem::path File() const { return scenario_ / "CameraSave.corVane"; }

    // Declared first, so the folder outlives the engine and its save manager.
    ScratchFolder scenario_;
    engine::Engine engine_;
    CameraManager* camera_ = nullptr;
};

TEST_F(CameraManagerTest, TheEmptyMementoIsWrittenAndReadBackToTheSameBytes) {
    camera_->Save(scenario_.Path().string());
    const std::string first = engine::AtomicFile::Read(File()).value_or("<missing>");
    nlohmann::json file = nlohmann::json::parse(first);
    EXPECT_EQ(file["type"], "CameraManagerMemento");
    EXPECT_EQ(file["data"], nlohmann::json::object());

    engine::LogCapture log;
    camera_->Load(scenario_.Path().string());
    EXPECT_TRUE(camera_->IsLoaded());
    EXPECT_TRUE(log.Contains("[LOAD] Successfully loaded memento: CameraManagerMemento"));
    camera_->Save(scenario_.Path().string());
    EXPECT_EQ(engine::AtomicFile::Read(File()).value_or("<missing>"), first);
}

TEST_F(CameraManagerTest, DataThatIsNotAnObjectReadsAsNoMemento) {
    camera_->Save(scenario_.Path().string());
    nlohmann::json file = nlohmann::json::parse(*engine::AtomicFile::Read(File()));
    // Still valid JSON, so parsing succeeds and the rejection has to come from the check that data
    // is an object.
    file["data"] = nlohmann::json::array({1, 2});
    ASSERT_TRUE(engine::AtomicFile::Write(File(), file.dump()));

    engine::LogCapture log;
    camera_->Load(scenario_.Path().string());
    // Finding no memento still counts as loaded.
    EXPECT_TRUE(camera_->IsLoaded());
    EXPECT_TRUE(log.Contains("[LOAD] Manager CameraManager has no saved memento and contains default data"));
}

}  // namespace
