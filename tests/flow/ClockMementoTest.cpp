/*
 * Checks that the battle clock and the star reward data come back unchanged after being saved, and
 * that damaged or impossible values are refused. A memento carries the state: CreateMemento copies
 * it out of a manager, ToJson and FromJson convert it, and LoadManager copies it into a manager.
 * The tests set the clock by this route too, reading a small JSON document into a memento and
 * loading that. A refused read returns false, gives the field in the reader's reason and leaves
 * the memento as it was. The tests that use scenario folders expect a manager to keep its state
 * when no memento can be read.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/Constants.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/files/AtomicFile.h"
#include "flow/ClockTestSupport.h"
#include "flow/FlowTestSupport.h"
#include "flow/SaveLoadManager.h"
#include "flow/ScenarioDataManager.h"
#include "flow/ScenarioDataManagerMemento.h"
#include "flow/TimeManager.h"
#include "flow/TimeManagerMemento.h"
#include "support/HostileJson.h"
#include "support/ScratchFolder.h"

namespace {

using clocktest::RoundTrip;

TEST(ClockMementoTest, TheClockMementoRoundTripsToTheSameBytes) {
    engine::Engine engine;
    auto* clock = engine.CreateObject("Managers")->AddComponent<TimeManager>();
    // The values take in both ends of the allowed range and fractions with no short exact form,
    // which is where a float written as text could come back changed.
    for (float counter : {0.0f, 16.666668f, 123456.79f, Constants::BATTLE_TIME_MAX_MS}) {
        TimeManagerMemento loaded;
        nlohmann::json data = {{"currentMsCounterSave", SaveLoadSystem::MementoWriter::Float(counter)}};
        SaveLoadSystem::MementoReader reader(data);
        ASSERT_TRUE(loaded.FromJson(reader)) << counter << ": " << reader.Why() << " " << data.dump();
        clock->LoadManager(loaded);

        // A second memento is filled from the clock, so the comparison covers what the clock holds
        // and not just what was read from JSON.
        TimeManagerMemento memento;
        memento.CreateMemento(*clock);
        // Starts as false, so the check below passes only if the round trip reports a successful
        // read.
        bool read = false;
        const nlohmann::json again = RoundTrip(memento, read);
        EXPECT_TRUE(read);
        EXPECT_EQ(again.dump(), memento.ToJson().dump()) << counter;
        // Compared exactly, without a tolerance, because a saved counter must not drift over
        // repeated saving and loading.
        EXPECT_EQ(memento.CurrentMsCounterSave(), counter);
    }
}

TEST(ClockMementoTest, TheRewardDataMementoRoundTripsToTheSameBytesAndHoldsCopies) {
    engine::Engine engine;
    auto* data = engine.CreateObject("Managers")->AddComponent<ScenarioDataManager>();
    data->OneStarRewardData().SetTimeThreshold(90000.5f);
    data->TwoStarRewardData().SetTimeThreshold(60000.25f);
    // 0.1f has no exact binary form, unlike 90000.5 and 60000.25, so it also tests that enough
    // digits are written.
    data->ThreeStarRewardData().SetTimeThreshold(0.1f);
    data->SetDevTime(41234.567f);

    ScenarioDataManagerMemento memento;
    memento.CreateMemento(*data);
    bool read = false;
    const nlohmann::json again = RoundTrip(memento, read);
    EXPECT_TRUE(read);
    EXPECT_EQ(again.dump(), memento.ToJson().dump());

    // The memento keeps its own entries: changing the manager afterwards does not reach it.
    data->OneStarRewardData().SetTimeThreshold(1.0f);
    EXPECT_EQ(memento.OneStarRewardDataSave().TimeThresholdMs(), 90000.5f);

    // The manager is reset first, so the values checked below have to come from the memento.
    data->CreateNewScenario();
    data->LoadManager(memento);
    EXPECT_EQ(data->OneStarRewardData().TimeThresholdMs(), 90000.5f);
    EXPECT_EQ(data->TwoStarRewardData().TimeThresholdMs(), 60000.25f);
    EXPECT_EQ(data->ThreeStarRewardData().TimeThresholdMs(), 0.1f);
    EXPECT_EQ(data->ThreeStarRewardData().TargetReward(), RewardType::THREE_STARS);
    EXPECT_EQ(data->DevTimeMs(), 41234.567f);
    // The same independence in the other direction: after loading, the manager's entries can
    // change without reaching the memento.
    data->TwoStarRewardData().SetTimeThreshold(5.0f);
    EXPECT_EQ(memento.TwoStarRewardDataSave().TimeThresholdMs(), 60000.25f) << "loading copied the entries";
}

TEST(ClockMementoTest, DataOfAnotherShapeReadsAsNoMementoAndLeavesItUnchanged) {
    // One document lacks the field and the other has text where a number belongs.
    const char* cases[] = {
        R"({})",
        R"({"currentMsCounterSave": "soon"})",
    };
    for (const char* text : cases) {
        const nlohmann::json data = nlohmann::json::parse(text);
        SaveLoadSystem::MementoReader reader(data);
        TimeManagerMemento memento;
        EXPECT_FALSE(memento.FromJson(reader)) << text;
        EXPECT_EQ(memento.CurrentMsCounterSave(), 0.0f);
    }

    ScenarioDataManagerMemento good;
    nlohmann::json data = good.ToJson();
    // One nested value is spoiled in an otherwise valid document, so the refusal can be put down
    // to it.
    data["twoStarRewardDataSave"]["timeThresholdMs"] = true;
    SaveLoadSystem::MementoReader reader(data);
    ScenarioDataManagerMemento memento;
    EXPECT_FALSE(memento.FromJson(reader));
    // The reason has to give the whole path, as the inner name alone occurs in three entries and
    // would not tell which one is damaged.
    EXPECT_NE(reader.Why().find("twoStarRewardDataSave.timeThresholdMs"), std::string::npos) << reader.Why();
    EXPECT_EQ(memento.ToJson().dump(), good.ToJson().dump());
}

// Written to a scenario folder and read back through the save manager, under the content's
// file names; a folder without the files keeps the managers as they were, with the log line.
TEST(ClockMementoTest, BothManagersSaveAndLoadThroughTheirScenarioFolderFiles) {
    flowtest::ContentSetupScope content(clocktest::kContent);
    ScratchFolder scenario;
    engine::Engine engine;
    engine::Object* managers = engine.CreateObject("Managers");
    managers->AddComponent<SaveLoadManager>();
    auto* clock = managers->AddComponent<TimeManager>();
    auto* data = managers->AddComponent<ScenarioDataManager>();
    TimeManagerMemento counter;
    nlohmann::json counterData = {{"currentMsCounterSave", 5000.0f}};
    SaveLoadSystem::MementoReader counterReader(counterData);
    ASSERT_TRUE(counter.FromJson(counterReader));
    // Gives the clock a counter that is not zero, so a load that does nothing cannot be mistaken
    // for one that works.
    clock->LoadManager(counter);
    data->ThreeStarRewardData().SetTimeThreshold(777.0f);

    clock->Save(scenario.Path().string());
    data->Save(scenario.Path().string());
    EXPECT_TRUE(std::filesystem::exists(scenario.Path() / "TimeManagerSave.corVane"));
    EXPECT_TRUE(std::filesystem::exists(scenario.Path() / "ScenarioDataManagerSave.corVane"));

    // Both managers are reset between saving and loading, so 5000 and 777 can only come back from
    // the files.
    clock->UnloadContent();
    data->CreateNewScenario();
    clock->Load(scenario.Path().string());
    data->Load(scenario.Path().string());
    EXPECT_EQ(clock->CurrentMilisecondsCounter(), 5000.0f);
    EXPECT_EQ(data->ThreeStarRewardData().TimeThresholdMs(), 777.0f);

    // A second, empty folder gives a load with nothing to read; the clock has to stay at 5000 and
    // not fall to 0.
    ScratchFolder empty;
    engine::LogCapture log;
    clock->Load(empty.Path().string());
    EXPECT_EQ(clock->CurrentMilisecondsCounter(), 5000.0f);
    EXPECT_TRUE(log.Contains("[LOAD] Manager TimeManager has no saved memento and contains default data"));
}

// A saved clock is checked against what it means: elapsed battle time, from 0 to the longest
// a battle may run. Anything else reads as a damaged memento and leaves the memento as it was.
TEST(ClockMementoTest, ACounterThatIsNoBattleTimeReadsAsNoMemento) {
    struct Row {
        const char* what;
        nlohmann::json counter;
        bool read;
    };
    // Both ends of the range are allowed, 0 and the longest battle. JSON has no literal for NaN or
    // infinity, so those rows use strings. 3e38 still fits in a float, so it is refused for its
    // size and not for being infinite.
    const Row rows[] = {
        {"zero", 0.0, true},
        {"a minute and a bit", 60000.5, true},
        {"the longest battle", Constants::BATTLE_TIME_MAX_MS, true},
        {"NaN", "NaN", false},
        {"infinity", "Infinity", false},
        {"minus infinity", "-Infinity", false},
        {"below zero", -1.0, false},
        {"far below zero", -1e30, false},
        {"past the longest battle", Constants::BATTLE_TIME_MAX_MS * 2.0f, false},
        {"too big for the clock to move", 3e38, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const nlohmann::json data = {{"currentMsCounterSave", row.counter}};
        SaveLoadSystem::MementoReader reader(data);
        TimeManagerMemento memento;
        EXPECT_EQ(memento.FromJson(reader), row.read);
        if (row.read) {
            EXPECT_EQ(memento.CurrentMsCounterSave(), row.counter.get<float>());
        } else {
            // Zero is what a new memento holds, so this shows that the refused value was not
            // stored.
            EXPECT_EQ(memento.CurrentMsCounterSave(), 0.0f);
            EXPECT_NE(reader.Why().find("currentMsCounterSave"), std::string::npos) << reader.Why();
        }
    }
}

// The star thresholds and the developer's time are battle times too (0 in a new scenario), and
// the star count is one of the four.
TEST(ClockMementoTest, RewardDataOutsideItsMeaningReadsAsNoMemento) {
    struct Row {
        const char* what;
        const char* field;
        // Selects between a value inside a reward entry and one at the top level of the document.
        const char* inner;  // nullptr: the field itself
        nlohmann::json value;
    };
    // The star counts -1 and 4 are the nearest values outside the allowed 0 to 3.
    const Row rows[] = {
        {"threshold NaN", "oneStarRewardDataSave", "timeThresholdMs", "NaN"},
        {"threshold infinite", "twoStarRewardDataSave", "timeThresholdMs", "Infinity"},
        {"threshold below zero", "threeStarRewardDataSave", "timeThresholdMs", -1e30},
        {"threshold past the longest battle", "oneStarRewardDataSave", "timeThresholdMs", 3e38},
        {"star count below zero", "oneStarRewardDataSave", "targetReward", -1},
        {"star count above three", "twoStarRewardDataSave", "targetReward", 4},
        {"developer's time NaN", "devTimeMsSave", nullptr, "NaN"},
        {"developer's time below zero", "devTimeMsSave", nullptr, -5.0},
        {"developer's time infinite", "devTimeMsSave", nullptr, "-Infinity"},
    };
    ScenarioDataManagerMemento good;
    {
        // The unchanged document has to be accepted first; without that, the refusals below could
        // have another cause than the altered value.
        nlohmann::json data = good.ToJson();
        SaveLoadSystem::MementoReader reader(data);
        ASSERT_TRUE(ScenarioDataManagerMemento().FromJson(reader)) << reader.Why();
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh copy for each row, so the damage of one row does not carry over into the next.
        nlohmann::json data = good.ToJson();
        (row.inner != nullptr ? data[row.field][row.inner] : data[row.field]) = row.value;
        SaveLoadSystem::MementoReader reader(data);
        ScenarioDataManagerMemento memento;
        EXPECT_FALSE(memento.FromJson(reader));
        EXPECT_NE(reader.Why().find(row.inner != nullptr ? row.inner : row.field), std::string::npos) << reader.Why();
        EXPECT_EQ(memento.ToJson().dump(), good.ToJson().dump());
    }
}

// A memento file that cannot be read, or holds a value the clock cannot take, is no memento.
TEST(ClockMementoTest, HostileClockFilesReadAsNoMemento) {
    flowtest::ContentSetupScope content(clocktest::kContent);
    engine::Engine engine;
    engine::Object* managers = engine.CreateObject("Managers");
    managers->AddComponent<SaveLoadManager>();
    auto* clock = managers->AddComponent<TimeManager>();
    TimeManagerMemento start;
    nlohmann::json startData = {{"currentMsCounterSave", 5000.0f}};
    SaveLoadSystem::MementoReader startReader(startData);
    // 5000 is not the value of a new clock, so a file that wrongly reset the counter to 0 would be
    // noticed as well.
    ASSERT_TRUE(start.FromJson(startReader));
    for (const hostilejson::Value& value : hostilejson::Values()) {
        SCOPED_TRACE(value.name);
        // Loaded again on each round, so the outcome for one value does not depend on the one
        // before.
        clock->LoadManager(start);
        ScratchFolder scenario;
        // The text is put together by hand because the value goes in raw, and some values may be
        // nothing a JSON library would write. The rest of the document stays the same, so the
        // counter is what differs between files.
        const std::string text = R"({"format": "corvane-memento", "version": 1, "type": "TimeManagerMemento", )"
                                 R"("data": {"currentMsCounterSave": )" +
                                 value.text + "}}";
        // Asserted because a folder without the file produces the same message about no saved
        // memento, and the value would then not have been tried.
        ASSERT_TRUE(engine::AtomicFile::Write(scenario.Path() / "TimeManagerSave.corVane", text));
        engine::LogCapture log;
        clock->Load(scenario.Path().string());
        EXPECT_EQ(clock->CurrentMilisecondsCounter(), 5000.0f);
        EXPECT_TRUE(log.Contains("TimeManagerSave.corVane: "));
        EXPECT_TRUE(log.Contains("[LOAD] Manager TimeManager has no saved memento and contains default data"));
    }
}

}  // namespace
