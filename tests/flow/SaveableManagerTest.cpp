/*
 * Saves a small manager's state to a file, loads it back and checks what survives, what is
 * rejected and what the log says. Saving turns the probe manager's state into a memento, wrapped
 * in a JSON envelope and written under the folder given by the caller; loading checks the envelope
 * and fields before the manager receives anything. The base fixture puts the real save manager and
 * the probe on one object. The second fixture moves to the game-save folder and stops the clock,
 * because backups and files kept aside under a time stamp apply there and not in the scratch
 * folder.
 */
#include "common/SingletonSaveableManager.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/CommonExtensions.h"
#include "common/MementoBase.h"
#include "common/SingletonScenarioSaveableManager.h"
#include "engine/core/Color.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/files/AtomicFile.h"
#include "flow/FlowTestSupport.h"
#include "flow/SaveLoadManager.h"
#include "support/ScratchFolder.h"

namespace {

class ProbeSaveManager;

// Element of the nested list. Its ToJson and FromJson let the list go through MementoWriter::Value
// and MementoReader::Read like a single value.
struct Sample {
    int id = 0;
    float charge = 0.0f;

    // Memberwise comparison takes -0.0f and 0.0f as equal and NaN as different from itself, so
    // exact checks go through ExpectSameBits instead.
    bool operator==(const Sample&) const = default;
    // The float goes through MementoWriter::Value because JSON has no number for infinity or NaN,
    // and the tests need both to come back.
    nlohmann::json ToJson() const { return {{"id", id}, {"charge", SaveLoadSystem::MementoWriter::Value(charge)}}; }
    // Reading stops at the first field that fails, so a failure can leave id already replaced. The
    // false result must therefore reject the whole sample.
    bool FromJson(SaveLoadSystem::MementoReader& data) { return data.Read("id", id) && data.Read("charge", charge); }
};

// Everything the probe saves, kept in one struct so that manager and memento can hand it over with
// a single copy or move.
struct ProbeState {
    float value = 0.0f;
    int count = 0;
    std::string name;
    std::vector<Sample> samples;
};

class ProbeMemento : public SaveLoadSystem::MementoBase {
public:
    // Expected as the "type" of the saved envelope and in the log lines. A file with another type
    // is refused.
    static constexpr std::string_view kTypeName = "ProbeMemento";

    ProbeState state;

    // Defined further down, because its cast needs the complete ProbeSaveManager.
    void CreateMemento(IManager& sourceManager) override;
    // The keys must match those in FromJson, and the damage tests edit the saved document by the
    // same names.
    nlohmann::json ToJson() const override {
        return {{"value", SaveLoadSystem::MementoWriter::Value(state.value)},
                {"count", state.count},
                {"name", state.name},
                {"samples", SaveLoadSystem::MementoWriter::Value(state.samples)}};
    }
    // Fills the memento's own state and not the manager's, so a file that fails at "samples" after
    // "value" and "count" were read still leaves the manager as it was.
    bool FromJson(SaveLoadSystem::MementoReader& data) override {
        return data.Read("value", state.value) && data.Read("count", state.count) && data.Read("name", state.name) &&
               data.Read("samples", state.samples);
    }
};

class ProbeSaveManager : public SingletonScenarioSaveableManager<ProbeSaveManager, ProbeMemento> {
public:
    // Must equal the "managerType" in the fixture's content, which is how the probe is given its
    // file name.
    static constexpr std::string_view kTypeName = "ProbeSaveManager";

    ProbeState state;
    // Counts the mementos really handed over. IsLoaded cannot show this, since it also becomes
    // true when there was nothing to load.
    int loads = 0;

    // Moves the state out, so the memento's strings and lists are not to be read after this call.
    void LoadManager(ProbeMemento& memento) override {
        state = std::move(memento.state);
        ++loads;
    }
};

void ProbeMemento::CreateMemento(IManager& sourceManager) {
    // Copies the state, so the manager keeps its own. The cast is to a reference: a manager of
    // another type throws std::bad_cast instead of giving null.
    state = dynamic_cast<ProbeSaveManager&>(sourceManager).state;
}

// Values that a careless text round trip would change: fractions with no exact binary form, a
// negative count and quotes that JSON has to escape. NaN is left to a test of its own.
ProbeState AwkwardState() {
    ProbeState state;
    state.value = 0.1f;
    state.count = -7;
    state.name = "Wolf 359 \"b\"";
    // The ends of the float range, a negative zero and an infinity. 16777217 is 2^24 + 1, which a
    // float cannot hold, so the stored value is already 16777216 before anything is saved.
    state.samples = {
        {1, 1.0f / 3.0f}, {2, std::numeric_limits<float>::denorm_min()}, {3, std::numeric_limits<float>::max()},
        {4, -0.0f},       {5, std::numeric_limits<float>::infinity()},   {6, 16777217.0f}};
    return state;
}

// Compares floats by their bits, since == would miss a lost sign: -0.0f is 0x80000000 and 0.0f is
// 0, yet they compare equal.
void ExpectSameBits(const ProbeState& actual, const ProbeState& expected) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(actual.value), std::bit_cast<std::uint32_t>(expected.value));
    EXPECT_EQ(actual.count, expected.count);
    EXPECT_EQ(actual.name, expected.name);
    // Keeps the loop from indexing past the shorter list. A failed ASSERT leaves only this helper;
    // the calling test goes on.
    ASSERT_EQ(actual.samples.size(), expected.samples.size());
    for (std::size_t i = 0; i < actual.samples.size(); ++i) {
        EXPECT_EQ(actual.samples[i].id, expected.samples[i].id);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(actual.samples[i].charge),
                  std::bit_cast<std::uint32_t>(expected.samples[i].charge))
            << "sample " << i;
    }
}

// A file that cannot be read gives a marker text, so a comparison fails with a readable message
// instead of throwing.
std::string ReadText(const std::filesystem::path& path) { return engine::AtomicFile::Read(path).value_or("<missing>"); }

// Given the real save manager and a probe manager on one object, with content naming the file.
class SaveableManagerTest : public ::testing::Test {
protected:
    SaveableManagerTest()
        : content_(R"({"managersCollection": [
              {"managerType": "ProbeSaveManager", "sceneExist": "GAME", "saveFileName": "ProbeSave"}]})") {
        // Both managers share one object, so destroying the object of saves_ takes probe_ with it.
        engine::Object* managers = engine_.CreateObject("Managers");
        saves_ = managers->AddComponent<SaveLoadManager>();
        probe_ = managers->AddComponent<ProbeSaveManager>();
    }

    std::string Folder() const { return folder_.Path().string(); }
    std::filesystem::path File() const { return folder_ / "ProbeSave.corVane"; }
    void WriteFile(std::string_view text) const { WriteFileAt(File(), text); }
    // Returns void because ASSERT_TRUE needs it. A failed write ends this helper and marks the
    // test failed, but does not stop the test.
    static void WriteFileAt(const std::filesystem::path& path, std::string_view text) {
        ASSERT_TRUE(engine::AtomicFile::Write(path, text));
    }

    // Members are destroyed in reverse order, so the engine and its components go first, while the
    // folder and the content setup still exist. The two pointers at the end are borrowed from the
    // engine's object.
    flowtest::ContentSetupScope content_;
    ScratchFolder folder_;
    engine::Engine engine_;
    SaveLoadManager* saves_ = nullptr;
    ProbeSaveManager* probe_ = nullptr;
};

TEST_F(SaveableManagerTest, TheFileNameIsFolderSlashNameAndExtension) {
    EXPECT_EQ(saves_->GetMementoFilePath("MapManagerSave", "/data/GameSave"), "/data/GameSave/MapManagerSave.corVane");
    // The slash is added even after an empty folder, so the result is a path at the root and not
    // one relative to the working directory.
    EXPECT_EQ(saves_->GetMementoFilePath("MapManagerSave", ""), "/MapManagerSave.corVane");
    EXPECT_EQ(probe_->SaveFileName(), "ProbeSave");
    // A name set on the manager itself wins over the "ProbeSave" given by the content.
    probe_->saveFileName = "OwnName";
    EXPECT_EQ(probe_->SaveFileName(), "OwnName");
}

TEST_F(SaveableManagerTest, AStateSavedAndLoadedComesBackBitForBitAndSavesToTheSameBytes) {
    // Opened before the save, so that one capture sees both the save line and the load line.
    engine::LogCapture capture;
    const ProbeState saved = AwkwardState();
    probe_->state = saved;
    probe_->Save(Folder());
    const std::string path = Folder() + "/ProbeSave.corVane";
    EXPECT_TRUE(capture.Contains(CommonExtensions::SetColor(
        "[SAVE] Successfully saved memento: ProbeMemento at path: " + path, engine::Color::Green())));

    // Pins the file format: changing one of these keys or values would make files that are already
    // saved unreadable.
    const nlohmann::json envelope = nlohmann::json::parse(ReadText(File()));
    EXPECT_EQ(envelope["format"], "corvane-memento");
    EXPECT_EQ(envelope["version"], 1);
    EXPECT_EQ(envelope["type"], "ProbeMemento");
    EXPECT_EQ(envelope["data"]["count"], -7);

    // Clears the state, so the values compared below can only have come from the file. Saving
    // alone does not make the manager count as loaded.
    probe_->state = ProbeState{};
    EXPECT_FALSE(probe_->IsLoaded());
    probe_->Load(Folder());
    EXPECT_TRUE(probe_->IsLoaded());
    EXPECT_EQ(probe_->loads, 1);
    ExpectSameBits(probe_->state, saved);
    EXPECT_TRUE(capture.Contains(CommonExtensions::SetColor(
        "[LOAD] Successfully loaded memento: ProbeMemento at path: " + path, engine::Color::Green())));

    // Saving the loaded state again must give identical bytes, which shows that nothing was
    // rounded on the way and that the output order is stable.
    const std::string firstBytes = ReadText(File());
    probe_->Save(Folder());
    EXPECT_EQ(ReadText(File()), firstBytes);
}

TEST_F(SaveableManagerTest, NonFiniteFloatsSurviveTheRoundTrip) {
    // NaN differs even from itself, so the result is checked with isnan and not compared with the
    // saved value.
    probe_->state.value = std::numeric_limits<float>::quiet_NaN();
    probe_->state.samples = {{1, -std::numeric_limits<float>::infinity()}};
    probe_->Save(Folder());
    probe_->state = ProbeState{};
    probe_->Load(Folder());
    EXPECT_TRUE(std::isnan(probe_->state.value));
    ASSERT_EQ(probe_->state.samples.size(), 1u);
    EXPECT_EQ(probe_->state.samples[0].charge, -std::numeric_limits<float>::infinity());
}

// A missing file is a normal start: LoadManager is not called, the state stays, and the manager
// still reports itself loaded so that whoever waits for it can go on.
TEST_F(SaveableManagerTest, WithoutAFileTheManagerKeepsItsStateAndCountsAsLoaded) {
    engine::LogCapture capture;
    probe_->state = AwkwardState();
    probe_->Load(Folder());
    EXPECT_TRUE(probe_->IsLoaded());
    EXPECT_EQ(probe_->loads, 0);
    ExpectSameBits(probe_->state, AwkwardState());
    const std::string path = Folder() + "/ProbeSave.corVane";
    EXPECT_TRUE(capture.Contains(CommonExtensions::SetColor(
        "[LOAD] Failed loaded memento: ProbeMemento can't find at path: " + path, engine::Color::Red())));
    EXPECT_TRUE(capture.Contains(CommonExtensions::SetColor(
        "[LOAD] Manager ProbeSaveManager has no saved memento and contains default data", engine::Color::Yellow())));
    // The reason comes in a line of its own, next to the two general lines above.
    EXPECT_TRUE(capture.Contains(path + ": the file does not exist"));
}

// Each row puts one kind of bad file in place, loads it with a new probe and then saves over it.
// The scratch folder lies outside the game-save folder, so no backup steps in and no file is moved
// aside.
TEST_F(SaveableManagerTest, AnUnreadableFileIsNoMementoAndTheNextSaveRepairsIt) {
    probe_->state = AwkwardState();
    probe_->Save(Folder());
    const std::string good = ReadText(File());
    // Parses the good text anew on each call, so a row holds its own edit and none of the earlier
    // ones.
    auto edited = [&](const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json document = nlohmann::json::parse(good);
        edit(document);
        return document.dump();
    };
    // `why` is a part of the log line expected for the row, not the whole line.
    struct Row {
        const char* what;
        std::string text;
        const char* why;
    };
    // The rows go from text that is no JSON, through a wrong envelope, to single wrong fields. The
    // "damaged" bytes need their explicit length because a zero byte among them would end the
    // string early. List positions in messages count from zero, so samples[1] is the second
    // sample. 1e300 is valid JSON but far above the largest float, about 3.4e38, and is refused
    // instead of becoming infinity.
    const Row rows[] = {
        {"empty", "", "the file is empty"},
        {"truncated", good.substr(0, good.size() / 2), "not valid JSON"},
        {"damaged", std::string("\x7f\x45\x4c\x46\x00\x01", 6), "not valid JSON"},
        {"a list", "[1, 2]", "holds array instead of a memento"},
        {"another format", edited([](nlohmann::json& d) { d["format"] = "scenario-pack"; }), "not a memento"},
        {"another type", edited([](nlohmann::json& d) { d["type"] = "AudioManagerMemento"; }),
         "is a AudioManagerMemento, expected a ProbeMemento"},
        {"newer version", edited([](nlohmann::json& d) { d["version"] = 2; }), "newer version"},
        {"no version", edited([](nlohmann::json& d) { d.erase("version"); }), "no valid version"},
        {"no data", edited([](nlohmann::json& d) { d["data"] = 5; }), "no data object"},
        {"wrong-shape field", edited([](nlohmann::json& d) { d["data"]["value"] = "fast"; }),
         "field \"value\" should be a number, found the text \"fast\""},
        {"fraction for a count", edited([](nlohmann::json& d) { d["data"]["count"] = 2.5; }),
         "field \"count\" should be a whole number"},
        {"missing field", edited([](nlohmann::json& d) { d["data"].erase("name"); }), "field \"name\" is missing"},
        {"bad nested element", edited([](nlohmann::json& d) { d["data"]["samples"][1]["charge"] = nullptr; }),
         "field \"samples[1].charge\" should be a number, found nothing"},
        {"float out of range", edited([](nlohmann::json& d) { d["data"]["value"] = 1e300; }),
         "field \"value\" should be a number from -3.4028235e+38 to 3.4028235e+38, found the number 1e+300"},
    };
    const std::string path = Folder() + "/ProbeSave.corVane";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        WriteFile(row.text);
        // A new probe for each row, since one that had loaded before would already report
        // IsLoaded.
        ProbeSaveManager& fresh = *engine_.CreateObject(row.what)->AddComponent<ProbeSaveManager>();
        // A count that is in none of the files, where it is -7 or 2.5, so 99 afterwards proves
        // that the state was left alone.
        fresh.state.count = 99;
        // Opened inside the loop, so a line logged for an earlier row cannot satisfy this one.
        engine::LogCapture capture;
        fresh.Load(Folder());
        EXPECT_TRUE(fresh.IsLoaded());
        EXPECT_EQ(fresh.loads, 0);
        EXPECT_EQ(fresh.state.count, 99);
        EXPECT_TRUE(fresh.state.samples.empty());
        // Path and reason must stand in the same line. Two separate Contains calls would also pass
        // with the path in one line and the reason in another.
        bool named = false;
        for (const std::string& line : capture.Lines()) {
            if (line.find(path) != std::string::npos && line.find(row.why) != std::string::npos) named = true;
        }
        EXPECT_TRUE(named) << "no line names the file and \"" << row.why << "\"";
        EXPECT_TRUE(capture.Contains("[LOAD] Failed loaded memento: ProbeMemento can't find at path: " + path));
        EXPECT_TRUE(capture.Contains("[LOAD] Manager ProbeSaveManager has no saved memento"));

        // The same state gives the same bytes as the first save, so nothing of the bad file is
        // left behind.
        fresh.state = AwkwardState();
        fresh.Save(Folder());
        EXPECT_EQ(ReadText(File()), good);
        engine_.Destroy(&fresh.GetObject());
    }
}

TEST_F(SaveableManagerTest, AFailedWriteLeavesThePreviousFileAsItWas) {
    probe_->state = AwkwardState();
    probe_->Save(Folder());
    const std::string before = ReadText(File());

    engine::LogCapture capture;
    // A change that must not reach the disk: the load at the end has to bring back -7.
    probe_->state.count = 1;
    // The memento file itself given as the folder: nothing can be written inside it.
    const std::string fileAsFolder = File().string();
    // Called directly for its result, because Save on the probe shows a failure only in the log.
    EXPECT_FALSE(saves_->SaveManager(ProbeMemento{}, "ProbeSave", fileAsFolder));
    probe_->Save(fileAsFolder);
    EXPECT_EQ(ReadText(File()), before);
    // The folder holds just the memento file, so the count is 1; a temporary file left by the
    // failed write would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1) << "no temporary file left";
    EXPECT_TRUE(capture.Contains("Cannot write file " + fileAsFolder + "/ProbeSave.corVane"));
    EXPECT_TRUE(capture.Contains("[SAVE] Failed to save memento: ProbeMemento at path: " + fileAsFolder));
    EXPECT_FALSE(capture.Contains("[SAVE] Successfully saved memento"));

    // Loading from the real folder again shows that the earlier file is not only unchanged but
    // still usable.
    probe_->Load(Folder());
    EXPECT_EQ(probe_->state.count, -7);
}

TEST_F(SaveableManagerTest, WithoutTheSaveManagerNothingIsWrittenAndLoadingStillCounts) {
    // This destroys the shared object, probe included, so the rest of the test uses a probe in a
    // second engine that has no save manager.
    engine_.Destroy(&saves_->GetObject());
    engine::Engine other;
    ProbeSaveManager* alone = other.CreateObject("Alone")->AddComponent<ProbeSaveManager>();
    engine::LogCapture capture;
    alone->Save(Folder());
    alone->Load(Folder());
    // Loading still finishes without a store, with the default data, just as it does without a
    // file.
    EXPECT_TRUE(alone->IsLoaded());
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_TRUE(capture.Contains("[SAVE] Manager ProbeSaveManager cannot save: there is no SaveLoadManager"));
    EXPECT_TRUE(capture.Contains("has no saved memento and contains default data"));
}

// Given the probe saving into the game-save folder, where a player's progress must survive any
// one damaged file, and a clock stopped at a known moment to name the damaged files.
class SaveBackupTest : public SaveableManagerTest {
protected:
    SaveBackupTest() {
        // tm counts years from 1900 and months from 0, so 11 means December. Fields not set below
        // stay zero.
        std::tm when{};
        when.tm_year = 2026 - 1900;
        when.tm_mon = 11;
        when.tm_mday = 23;
        when.tm_hour = 17;
        when.tm_min = 45;
        when.tm_sec = 1;
        // timegm reads the fields as UTC. mktime would use the machine's time zone, and the stamp
        // in the expected file names, 174501 for 17:45:01, would differ between machines.
        const auto moment = std::chrono::system_clock::from_time_t(::timegm(&when));
        // The moment is captured by value because the lambda outlives this constructor.
        saves_->clock = [moment] { return moment; };
    }

    std::string Saving() const { return saves_->DataSavePath(); }
    std::filesystem::path Main() const { return std::filesystem::path(Saving()) / "ProbeSave.corVane"; }
    std::filesystem::path Backup() const { return std::filesystem::path(Saving()) / "ProbeSave.corVane.bak"; }
    // Sorted, because a directory is listed in no fixed order and the tests compare whole lists.
    // The iterator throws if the folder does not exist.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Saving())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // The probe's file as saved with `count`.
    std::string SavedWith(int count) {
        // Resets the whole state first, so files from two calls differ in the count alone. Each
        // call is a real save and therefore also moves the backup on.
        probe_->state = AwkwardState();
        probe_->state.count = count;
        probe_->Save(Saving());
        return ReadText(Main());
    }
    // No text means no file at all, whereas an empty string writes an empty file. The load treats
    // the two differently: the first is missing, the second damaged.
    static void Put(const std::filesystem::path& path, const std::optional<std::string>& text) {
        if (text) {
            ASSERT_TRUE(engine::AtomicFile::Write(path, *text));
        }
    }
};

// There is one backup, always a single save behind: after counts 1 and 2 it holds 1, and after 3
// it holds 2 while the file with 1 is gone.
TEST_F(SaveBackupTest, EverySaveKeepsThePreviousGoodFileAsTheBackup) {
    const std::string first = SavedWith(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ProbeSave.corVane"})) << "nothing to keep before the first save";
    const std::string second = SavedWith(2);
    EXPECT_EQ(ReadText(Backup()), first);
    SavedWith(3);
    EXPECT_EQ(ReadText(Backup()), second);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ProbeSave.corVane", "ProbeSave.corVane.bak"}))
        << "no temporary file is left";
}

// A damaged file seen by a save is kept aside, and the older good backup stays: a damaged file
// never becomes the backup.
TEST_F(SaveBackupTest, ASaveOverADamagedFileKeepsItAsideAndKeepsTheGoodBackup) {
    // After these two saves the main file holds count 2 and the backup count 1. The damage then
    // destroys 2, so 1 is the only good state left on disk.
    const std::string first = SavedWith(1);
    SavedWith(2);
    WriteFileAt(Main(), "{\"format\": \"corvane-mem");
    engine::LogCapture capture;
    const std::string third = SavedWith(3);
    // Had the save simply renamed the main file to the backup, the damaged text would have
    // replaced count 1.
    EXPECT_EQ(ReadText(Backup()), first);
    EXPECT_EQ(ReadText(std::filesystem::path(Saving()) / "ProbeSave.corVane.damaged-20261223-174501"),
              "{\"format\": \"corvane-mem");
    EXPECT_TRUE(capture.Contains("[SAVE] Memento file " + Main().string() + " was damaged; kept as " + Main().string() +
                                 ".damaged-20261223-174501"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"ProbeSave.corVane", "ProbeSave.corVane.bak",
                                                 "ProbeSave.corVane.damaged-20261223-174501"}));
}

// Each row sets up a main file and a backup, loads once and checks the state, the exact files left
// and the log. Here `older` has count 1 and serves as the backup, while `newer` has count 2 and is
// what gets damaged.
TEST_F(SaveBackupTest, ADamagedFileIsKeptAsideAndTheBackupLoadedInItsPlace) {
    const std::string older = SavedWith(1);
    const std::string newer = SavedWith(2);
    auto edited = [&](const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json document = nlohmann::json::parse(newer);
        edit(document);
        return document.dump();
    };
    std::string flipped = newer;
    // The found position is the opening quote, so + 2 is the letter o. Flipping its lowest bit
    // turns 0x6F into 0x6E, the letter n, and the key becomes "cnunt". The text is still valid
    // JSON, so only the check for the missing field can notice the damage.
    flipped[flipped.find("\"count\"") + 2] ^= 0x01;
    // The length is given because the bytes contain a zero, where a plain literal would be cut
    // off.
    const std::string garbage("\x7f\x45\x4c\x46\x00\x01\xff", 7);
    const std::string aside = "ProbeSave.corVane.damaged-20261223-174501";
    const std::string backupAside = "ProbeSave.corVane.bak.damaged-20261223-174501";
    const std::string main = Main().string();
    const std::string backup = Backup().string();
    struct Row {
        const char* what;
        std::optional<std::string> main;
        std::optional<std::string> backup;
        int loaded;  // the count the manager has afterwards; 99 is the state it kept
        std::vector<std::string> files;
        std::string line;
    };
    // A file that parses but has a newer version, another type or a value out of range is treated
    // like a broken one: moved aside and replaced by the backup. A backup that cannot be read is
    // moved aside as well, under its own name, and the manager then keeps its 99.
    const Row rows[] = {
        {"truncated",
         newer.substr(0, newer.size() / 2),
         older,
         1,
         {"ProbeSave.corVane.bak", aside},
         "[LOAD] Memento file " + main + " is damaged; loaded its backup " + backup + " in its place"},
        {"empty", std::string(), older, 1, {"ProbeSave.corVane.bak", aside}, "loaded its backup"},
        {"garbage bytes", garbage, older, 1, {"ProbeSave.corVane.bak", aside}, "loaded its backup"},
        {"one flipped bit", flipped, older, 1, {"ProbeSave.corVane.bak", aside}, "loaded its backup"},
        {"newer version",
         edited([](nlohmann::json& d) { d["version"] = 2; }),
         older,
         1,
         {"ProbeSave.corVane.bak", aside},
         "loaded its backup"},
        {"another type",
         edited([](nlohmann::json& d) { d["type"] = "AudioManagerMemento"; }),
         older,
         1,
         {"ProbeSave.corVane.bak", aside},
         "loaded its backup"},
        {"field out of range",
         edited([](nlohmann::json& d) { d["data"]["value"] = 1e300; }),
         older,
         1,
         {"ProbeSave.corVane.bak", aside},
         "loaded its backup"},
        {"backup also damaged",
         garbage,
         older.substr(0, 10),
         99,
         {backupAside, aside},
         "[LOAD] Memento ProbeMemento: neither " + main + " nor its backup can be read; starting fresh"},
        {"no backup", garbage, std::nullopt, 99, {aside}, "nor its backup can be read; starting fresh"},
        {"only the backup",
         std::nullopt,
         older,
         1,
         {"ProbeSave.corVane.bak"},
         "[LOAD] Memento file " + main + " is missing; loaded its backup " + backup + " in its place"},
        {"only a damaged backup", std::nullopt, garbage, 99, {backupAside}, "starting fresh"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Empties the folder, since files kept aside by the row before would upset the exact list
        // of names. It is created again for the writes and the listing.
        std::filesystem::remove_all(Saving());
        std::filesystem::create_directories(Saving());
        Put(Main(), row.main);
        Put(Backup(), row.backup);
        ProbeSaveManager& fresh = *engine_.CreateObject(row.what)->AddComponent<ProbeSaveManager>();
        fresh.state.count = 99;
        engine::LogCapture capture;
        fresh.Load(Saving());

        EXPECT_TRUE(fresh.IsLoaded());
        EXPECT_EQ(fresh.state.count, row.loaded);
        // A sorted copy, because the row is const and Names() returns its list sorted.
        std::vector<std::string> files = row.files;
        std::sort(files.begin(), files.end());
        EXPECT_EQ(Names(), files);
        // Every row with a main file has a damaged one, so the file must now be found under its
        // new name with its bytes unchanged.
        if (row.main) {
            EXPECT_EQ(ReadText(std::filesystem::path(Saving()) / aside), *row.main) << "kept byte for byte";
            EXPECT_TRUE(capture.Contains("[LOAD] Memento file " + main + " is damaged; kept as " + main +
                                         ".damaged-20261223-174501"));
        }
        if (row.loaded == 1) {
            // Loading from the backup does not copy it to the main name; the lists of files above
            // have no main file for these rows.
            EXPECT_EQ(ReadText(Backup()), older) << "the backup stays until the next save";
            EXPECT_TRUE(capture.Contains("[LOAD] Successfully loaded memento: ProbeMemento at path: " + backup));
        } else {
            EXPECT_TRUE(capture.Contains("[LOAD] Manager ProbeSaveManager has no saved memento"));
        }
        EXPECT_TRUE(capture.Contains(row.line)) << row.line;
        engine_.Destroy(&fresh.GetObject());
    }
}

// The first start has no file and no backup: nothing is damaged, moved or said to be.
TEST_F(SaveBackupTest, AMissingFileIsNotDamage) {
    engine::LogCapture capture;
    probe_->state.count = 99;
    probe_->Load(Saving());
    EXPECT_EQ(probe_->state.count, 99);
    EXPECT_TRUE(Names().empty());
    // These words would tell a player on the first start that progress was lost, although there
    // was none yet.
    EXPECT_FALSE(capture.Contains("damaged"));
    EXPECT_FALSE(capture.Contains("starting fresh"));
    EXPECT_FALSE(capture.Contains("backup"));
    EXPECT_EQ(capture.Count("[LOAD]"), 2) << "the two lines of a memento not found";
}

TEST_F(SaveBackupTest, AFileDamagedAgainInTheSameSecondGetsANameOfItsOwn) {
    // The clock stands still, so all three rounds get the same stamp: the first name has no
    // suffix, the second ends in -2 and the third in -3. Each load moves the main file away, and
    // the next round writes a new one.
    for (int round = 0; round < 3; ++round) {
        WriteFileAt(Main(), "damaged " + std::to_string(round));
        probe_->Load(Saving());
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"ProbeSave.corVane.damaged-20261223-174501",
                                                 "ProbeSave.corVane.damaged-20261223-174501-2",
                                                 "ProbeSave.corVane.damaged-20261223-174501-3"}));
    // Round 1 is the second file. Finding its own text there shows that no later round overwrote
    // it.
    EXPECT_EQ(ReadText(std::filesystem::path(Saving()) / "ProbeSave.corVane.damaged-20261223-174501-2"), "damaged 1");
}

// Backups are kept and damaged files moved only where the game saves: the game-save folder and
// the battle kept inside it. The scenario folders are content and stay as they are.
TEST_F(SaveBackupTest, OnlyTheGameSaveFolderAndWhatIsInsideItKeepBackups) {
    const std::filesystem::path saving = Saving();
    struct Row {
        std::string folder;
        bool kept;
    };
    // A trailing slash and ".." steps must not change the answer. The folder ending in "Old"
    // begins with the same characters but is a sibling, so comparing paths as plain text would
    // wrongly accept it. The parent folder does not count either.
    const Row rows[] = {
        {saving.string(), true},
        {saving.string() + "/", true},
        {(saving / "ScenarioSave").string(), true},
        {(saving / "ScenarioSave" / ".." / "ScenarioSave").string(), true},
        {(saving / ".." / "Scenarios" / "Scenario01").string(), false},
        {saving.string() + "Old", false},
        {saving.parent_path().string(), false},
        {Folder(), false},
        {"", false},
    };
    for (const Row& row : rows) EXPECT_EQ(saves_->KeepsBackupsIn(row.folder), row.kept) << row.folder;

    const std::filesystem::path scenario = saving.parent_path() / "Scenarios" / "Scenario01";
    std::filesystem::create_directories(scenario);
    // Saved twice on purpose: in the game-save folder the second save would leave a backup, so a
    // single file here means that none was made.
    probe_->Save(scenario.string());
    probe_->Save(scenario.string());
    WriteFileAt(scenario / "ProbeSave.corVane", "damaged");
    engine::LogCapture capture;
    probe_->Load(scenario.string());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scenario), {}), 1) << "no backup, nothing moved";
    EXPECT_EQ(ReadText(scenario / "ProbeSave.corVane"), "damaged");
    EXPECT_FALSE(capture.Contains("starting fresh"));
    EXPECT_TRUE(capture.Contains("[LOAD] Failed loaded memento: ProbeMemento"));
}

// The saveable managers reach the save manager as the memento store: the registered one, and
// once it dies the live one a search finds.
TEST_F(SaveableManagerTest, TheStoreIsTheRegisteredSaveManagerAndThenTheNextLiveOne) {
    EXPECT_EQ(MementoFileStore::Current(), saves_);
    SaveLoadManager* later = engine_.CreateObject("LaterSaves")->AddComponent<SaveLoadManager>();
    // Another extension shows in the file name which of the two managers did the writing.
    later->fileExtension = ".later";
    EXPECT_EQ(MementoFileStore::Current(), later) << "the newest registration wins, as for the accessors";

    // With the newest registration gone, the store must fall back to the first manager and not
    // keep a pointer to the destroyed one.
    engine_.Destroy(&later->GetObject());
    EXPECT_EQ(MementoFileStore::Current(), saves_);
    probe_->state.count = 4;
    probe_->Save(Folder());
    EXPECT_TRUE(std::filesystem::exists(File()));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "ProbeSave.later"));
}

TEST_F(SaveableManagerTest, AScenarioSaveableManagerIsReachedThroughEveryInterface) {
    // Starts from the plain IManager pointer, so each cast has to find its interface through the
    // object's real type.
    IManager* manager = probe_;
    EXPECT_NE(dynamic_cast<SaveLoadSystem::ISaveable*>(manager), nullptr);
    EXPECT_NE(dynamic_cast<SaveLoadSystem::IResettable*>(manager), nullptr);
    auto* scenario = dynamic_cast<SaveLoadSystem::IScenarioSaveable*>(manager);
    ASSERT_NE(scenario, nullptr);
    // Called through the interface, the load must reach the probe itself. There is no file, which
    // is enough for it to count as loaded.
    scenario->Load(Folder());
    EXPECT_TRUE(probe_->IsLoaded());
    EXPECT_EQ(manager->TypeName(), "ProbeSaveManager");
    // The save manager is a manager too but not scenario-saveable, which shows that the cast does
    // tell them apart.
    EXPECT_EQ(dynamic_cast<SaveLoadSystem::IScenarioSaveable*>(static_cast<IManager*>(saves_)), nullptr);
}

}  // namespace
