/*
 * Drives the scenario manager through scene changes, editor saves and refusals inside a running
 * engine whose settings and writable folders lie in a scratch folder. Fake managers of four shapes
 * write a line into one shared journal for each load, save, unload or reset they receive, and the
 * fixture adds lines for scene switches and finished loads. A test builds its list of managers,
 * starts an operation, ticks the engine so that work spread over frames can finish, then checks
 * which lines exist and in what order. The last test uses the game's own sides and map instead of
 * fakes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "common/IContentLoadable.h"
#include "common/IScenarioSaveable.h"
#include "common/ManagersContentSetup.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/files/AtomicFile.h"
#include "engine/widgets/Image.h"
#include "flow/SaveLoadManager.h"
#include "gameroot/GameTemplates.h"
#include "scenarios/ScenarioFilePath.h"
#include "scenarios/ScenarioFolderCheck.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"
#include "simulation/MapManager.h"
#include "simulation/ParentsManager.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "ui/popups/LoadingPopUpVIew.h"
#include "ui/popups/PopUpManager.h"

namespace {

namespace fs = std::filesystem;

// The scene indices have to agree with the four scenes the fixture registers, since the tests wait
// for lines such as "scene 1" for the main menu, "scene 2" for a battle and "scene 3" for the
// editor.
constexpr std::string_view kManagersContent = R"({
  "managersCollection": [
    {"managerType": "SaveLoadManager", "sceneExist": "NO_SET"},
    {"managerType": "ScenariosManager", "sceneExist": "NO_SET"},
    {"managerType": "PopUpManager", "sceneExist": "NO_SET"}
  ],
  "scenesInfoCollection": [
    {"sceneIndex": 0, "label": "NO_SET"},
    {"sceneIndex": 1, "label": "MAIN_MENU"},
    {"sceneIndex": 2, "label": "GAME"},
    {"sceneIndex": 3, "label": "SCENARIO_EDITOR"}
  ]
})";

// The tests rely on this order and these ids: 102 follows First, 103 follows Second and nothing
// follows Third. The root folder name is repeated in ScenariosRoot(), so the two change together.
constexpr std::string_view kCatalogue = R"({
  "scenariosOfficialRootFolderName": "Scenarios",
  "scenariosPackageName": "scenarios",
  "scenariosCollection": [
    {"orderNo": 1, "scenarioDirectoryName": "First", "scenarioNameKey": "FIRST", "scenarioId": 101},
    {"orderNo": 2, "scenarioDirectoryName": "Second", "scenarioNameKey": "SECOND", "scenarioId": 102},
    {"orderNo": 3, "scenarioDirectoryName": "Third", "scenarioNameKey": "THIRD", "scenarioId": 103}
  ]
})";

// Shipped data holding only the two settings above; writable folders in the same scratch.
class ScenarioDataScope {
public:
    // The files are written and the variables set before the two instances are reset, so that
    // whatever is built afterwards reads the scratch settings. Resetting earlier would leave room
    // for an instance made from the previous folders.
    ScenarioDataScope() {
        fs::create_directories(folder_ / "Settings");
        engine::AtomicFile::Write(folder_ / "Settings" / "ManagersContentSetup.json", kManagersContent);
        engine::AtomicFile::Write(folder_ / "Settings" / "ScenariosContentSettings.json", kCatalogue);
        environment_.Set("CORVANE_ASSETS_DIR", folder_.Path().string());
        environment_.Set("CORVANE_DATA_HOME", (folder_ / "data-home").string());
        environment_.Set("CORVANE_CONFIG_HOME", (folder_ / "config-home").string());
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
    }
    // The body runs before the members are destroyed, so both instances are dropped while the
    // scratch folder still exists, and settings read from it do not reach later tests.
    ~ScenarioDataScope() {
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
    }

    fs::path ScenariosRoot() const { return folder_ / "data-home" / "Scenarios"; }

private:
    ScratchFolder folder_;
    ScopedEnvironment environment_;
};

using Journal = std::vector<std::string>;

// Scenario managers save into a scenario folder, Player managers into the player's save folder,
// ContentOnly managers only load and unload content, and Plain ones do none of this. MakeManagers
// picks the wrapper by this value and the tests derive the expected lines from it.
enum class Kind { Scenario, Player, ContentOnly, Plain };

// A manager of one of the four shapes the game's managers have; it notes every call.
class FakeManager : public IManager,
                    public virtual SaveLoadSystem::IScenarioSaveable,
                    public SaveLoadSystem::IContentLoadable {
public:
    // The journal is kept by reference and shared by all fakes of a test, which is what makes the
    // order between managers visible. It has to outlive them.
    FakeManager(Journal& journal, Kind kind, std::string name, SceneLabel membership)
        : journal_(journal), kind_(kind), name_(std::move(name)), membership_(membership) {}

    // True only if the membership has every bit of the label: GAME | SCENARIO_EDITOR matches GAME
    // but not MAIN_MENU.
    bool HasContentOnScene(SceneLabel label) override { return (membership_ & label) == label; }
    SceneLabel GetSceneLifeLabel() override { return membership_; }
    std::string GetLocalizedKey() override { return {}; }
    void AttachEvents() override {}
    std::string_view TypeName() const override { return name_; }

    bool IsLoaded() const override { return loaded; }
    // Besides the journal line, this leaves a real file named after the manager, so a test can
    // tell from a folder's contents who saved into it.
    void Save(const std::string& directory) override {
        journal_.push_back(fmt::format("save {} {}", name_, directory));
        engine::AtomicFile::Write(fs::path(directory) / fmt::format("{}.corVane", name_), name_);
    }
    // Nothing is read from disk; the line records which directory was asked for, and the flag
    // makes IsLoaded() true from then on.
    void Load(const std::string& directory) override {
        journal_.push_back(fmt::format("read {} {}", name_, directory));
        loaded = true;
    }
    void ResetGameData() override {}
    void CreateNewScenario() override { journal_.push_back(fmt::format("new {}", name_)); }
    void LoadContent() override { journal_.push_back(fmt::format("content {}", name_)); }
    // The line is written before the throw, so a failing unload still shows in the journal as
    // attempted.
    void UnloadContent() override {
        journal_.push_back(fmt::format("unload {}", name_));
        if (throwOnUnload) throw std::runtime_error(fmt::format("unload failed in {}", name_));
    }

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    // Set by Load(), or by MakeManagers to stand for state loaded before the scene change under
    // test.
    bool loaded = false;
    bool throwOnUnload = false;

private:
    Journal& journal_;
    Kind kind_;
    std::string name_;
    SceneLabel membership_;
};

// The sequence tells the shapes apart by casts, so the other shapes wrap a fake and hide what
// they are not.
class PlayerFake : public IManager, public SaveLoadSystem::ISaveable, public SaveLoadSystem::IContentLoadable {
public:
    // Only a reference is kept, so the inner fake must stay alive for as long as this wrapper is
    // called. Calls are passed on, and the journal therefore shows the inner fake's name.
    explicit PlayerFake(FakeManager& inner) : inner_(inner) {}
    bool HasContentOnScene(SceneLabel label) override { return inner_.HasContentOnScene(label); }
    SceneLabel GetSceneLifeLabel() override { return inner_.GetSceneLifeLabel(); }
    std::string GetLocalizedKey() override { return {}; }
    void AttachEvents() override {}
    std::string_view TypeName() const override { return inner_.TypeName(); }
    bool IsLoaded() const override { return inner_.IsLoaded(); }
    void Save(const std::string& directory) override { inner_.Save(directory); }
    void Load(const std::string& directory) override { inner_.Load(directory); }
    void ResetGameData() override {}
    void LoadContent() override { inner_.LoadContent(); }
    void UnloadContent() override { inner_.UnloadContent(); }

private:
    FakeManager& inner_;
};
// Has no saving interface, so a cast to one fails even though the fake inside could save and load.
class ContentFake : public IManager, public SaveLoadSystem::IContentLoadable {
public:
    explicit ContentFake(FakeManager& inner) : inner_(inner) {}
    bool HasContentOnScene(SceneLabel label) override { return inner_.HasContentOnScene(label); }
    SceneLabel GetSceneLifeLabel() override { return inner_.GetSceneLifeLabel(); }
    std::string GetLocalizedKey() override { return {}; }
    void AttachEvents() override {}
    std::string_view TypeName() const override { return inner_.TypeName(); }
    void LoadContent() override { inner_.LoadContent(); }
    void UnloadContent() override { inner_.UnloadContent(); }

private:
    FakeManager& inner_;
};
// Offers nothing but IManager, so its inner fake should never write an unload, read or content
// line.
class PlainFake : public IManager {
public:
    explicit PlainFake(FakeManager& inner) : inner_(inner) {}
    bool HasContentOnScene(SceneLabel label) override { return inner_.HasContentOnScene(label); }
    SceneLabel GetSceneLifeLabel() override { return inner_.GetSceneLifeLabel(); }
    std::string GetLocalizedKey() override { return {}; }
    void AttachEvents() override {}
    std::string_view TypeName() const override { return inner_.TypeName(); }

private:
    FakeManager& inner_;
};

// The engine with the scenario manager, the save manager and the pop-ups, four empty scenes,
// and a list of fake managers cycling through the four shapes.
class ScenariosManagerTest : public ::testing::Test {
protected:
    // The templates are registered before anything is instantiated by name, and the managers hang
    // under a root that outlives scene changes. Scene 0 is loaded and a frame is run before the
    // journal subscribes to scene loads, so a test starts with an empty journal and each scene
    // line belongs to its own actions.
    ScenariosManagerTest() {
        GameTemplates::Register(engine_.GetTemplates());
        for (int index = 0; index < 4; ++index) {
            engine_.GetScenes().RegisterScene(index, fmt::format("Scene{}", index), [](engine::Engine&) {});
        }
        engine_.GetScenes().LoadScene(0);
        engine::Object* root = engine_.CreateObject("Managers");
        engine_.DontDestroyOnLoad(root);
        engine_.Instantiate("SaveLoadManager", root);
        engine_.Instantiate("PopUpManager", root);
        engine_.Instantiate("ScenariosManager", root);
        engine_.Tick();
        scenarios_ = ScenariosManager::Instance();
        scenarios_->AttachEvents();
        engine_.GetScenes().OnSceneLoaded.Subscribe(this, [this](const engine::Scene& scene, engine::LoadSceneMode) {
            journal_.push_back(fmt::format("scene {}", scene.buildIndex));
        });
        scenarios_->OnGameScenarioLoaded.Subscribe(this, [this] { journal_.push_back("game scenario loaded"); });
        scenarios_->OnEditorScenarioLoaded.Subscribe(this, [this] { journal_.push_back("editor scenario loaded"); });
    }

    void MakeManagers(int count) {
        const Kind kinds[] = {Kind::Scenario, Kind::Player, Kind::ContentOnly, Kind::Plain};
        // The sum of index / 4 and index moves a shape on by one membership each round. Scenario
        // managers M0, M4, M8 and M12 get entries 0, 1, 2 and 3, and M16 gets 0 again. With the
        // index alone they would all get entry 0. Sixteen managers cover every pair of shape and
        // membership, and twenty begin a second round.
        const SceneLabel memberships[] = {SceneLabel::GAME | SceneLabel::SCENARIO_EDITOR,
                                          SceneLabel::MAIN_MENU | SceneLabel::GAME, SceneLabel::MAIN_MENU,
                                          SceneLabel::GAME};
        for (int index = 0; index < count; ++index) {
            const Kind kind = kinds[index % 4];
            // The shapes' memberships rotate at another pace, so every shape meets every scene.
            const SceneLabel membership = memberships[(index / 4 + index) % 4];
            // Each fake is allocated on its own, so its address stays the same when the vector
            // grows. The list and the wrappers hold on to that address.
            fakes_.push_back(std::make_unique<FakeManager>(journal_, kind, fmt::format("M{}", index), membership));
            FakeManager& fake = *fakes_.back();
            // Every other player-state manager was loaded before the change.
            fake.loaded = kind == Kind::Player && index % 8 == 1;
            switch (kind) {
                // A scenario manager goes into the list as the fake itself; the other shapes go in
                // as their wrapper, so that casts see only what the shape offers.
                case Kind::Scenario: list_.push_back(&fake); break;
                case Kind::Player:
                    wrappers_.push_back(std::make_unique<PlayerFake>(fake));
                    list_.push_back(wrappers_.back().get());
                    break;
                case Kind::ContentOnly:
                    wrappers_.push_back(std::make_unique<ContentFake>(fake));
                    list_.push_back(wrappers_.back().get());
                    break;
                case Kind::Plain:
                    wrappers_.push_back(std::make_unique<PlainFake>(fake));
                    list_.push_back(wrappers_.back().get());
                    break;
            }
        }
    }

    // Frames until the journal has the line (at most ten seconds).
    bool RunUntil(std::string_view line) {
        // The journal is searched before each tick, so a line that is already there costs no
        // frame.
        for (int frame = 0; frame < 600; ++frame) {
            if (std::find(journal_.begin(), journal_.end(), line) != journal_.end()) return true;
            engine_.Tick();
        }
        return false;
    }

    // Gives late work a fixed number of frames, above all in tests which then expect that nothing
    // happened.
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) engine_.Tick();
    }

    // Gives the first match, or -1 for a missing line. As -1 is below every real position, an
    // order check says little about a line that may be absent unless its presence is checked too.
    long IndexOf(std::string_view line) const {
        auto found = std::find(journal_.begin(), journal_.end(), line);
        return found == journal_.end() ? -1 : static_cast<long>(found - journal_.begin());
    }
    bool Has(std::string_view line) const { return IndexOf(line) >= 0; }

    std::string SaveFolder() const { return SaveLoadManager::Instance()->DataSavePath(); }

    // Members are built in this order and destroyed in reverse: the scratch settings are in place
    // before the engine starts, and the journal, the fakes and the list are still there while the
    // engine shuts down.
    ScenarioDataScope data_;
    Journal journal_;
    std::vector<std::unique_ptr<FakeManager>> fakes_;
    std::vector<std::unique_ptr<IManager>> wrappers_;
    std::vector<IManager*> list_;
    engine::Engine engine_;
    ScenariosManager* scenarios_ = nullptr;
};

// Runs the same twenty managers into a battle and then, on the same engine, into the main menu.
// The expected lines of each manager follow from its shape and membership, and the loop also
// gathers the positions that separate the two passes.
TEST_F(ScenariosManagerTest, TheLoadingSequenceVisitsEveryManagerInTwoPassesAndSwitchesTheSceneLast) {
    struct Case {
        const char* name;
        SceneLabel target;
        int sceneIndex;
    };
    const Case cases[] = {{"into a battle", SceneLabel::GAME, 2}, {"into the main menu", SceneLabel::MAIN_MENU, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal_.clear();
        fakes_.clear();
        wrappers_.clear();
        list_.clear();
        MakeManagers(20);
        // The folder may be empty, since the fakes read no files, but it has to exist: a missing
        // one is reported and the sequence does not start.
        fs::create_directories(data_.ScenariosRoot() / "First");

        if (c.target == SceneLabel::GAME) {
            scenarios_->LoadOfficialScenario(list_, "First");
        } else {
            scenarios_->LoadMenuScene(list_);
        }
        ASSERT_TRUE(RunUntil(fmt::format("scene {}", c.sceneIndex))) << "the scene is switched";
        // The event for a loaded battle comes after the scene line, so a few more frames are run
        // before it is looked for.
        Frames(2);

        const std::string scenarioPath = c.target == SceneLabel::GAME ? scenarios_->GetCurrentScenarioSavePath() : "";
        // The start values are neutral for the searches below: -1 loses to any found position
        // under max, and the journal's length loses to any under min. A missing unload line
        // therefore leaves the maximum unchanged.
        long lastFirstPass = -1;
        long firstContent = static_cast<long>(journal_.size());
        for (const auto& fake : fakes_) {
            SCOPED_TRACE(fake->name());
            const bool content = fake->HasContentOnScene(c.target);
            const bool reads = fake->kind() == Kind::Scenario || fake->kind() == Kind::Player;
            const bool unloads = fake->kind() != Kind::Plain;
            if (unloads) lastFirstPass = std::max(lastFirstPass, IndexOf(fmt::format("unload {}", fake->name())));
            switch (fake->kind()) {
                case Kind::Scenario:
                    EXPECT_EQ(Has(fmt::format("read {} {}", fake->name(), scenarioPath)), content);
                    EXPECT_FALSE(Has(fmt::format("save {} {}", fake->name(), scenarioPath)))
                        << "a scene change never saves it";
                    break;
                case Kind::Player: {
                    // These are the managers that MakeManagers marks as loaded: index % 8 == 1
                    // gives 1, 9 and 17 below twenty. A change to that rule has to be made here as
                    // well.
                    const bool wasLoaded = fake->name() == "M1" || fake->name() == "M9" || fake->name() == "M17";
                    // Saving depends on having been loaded, reading on the target scene. M9
                    // belongs to GAME only, so on the way to the main menu it is saved but not
                    // read, while M1 belongs to both scenes and is saved and then read.
                    EXPECT_EQ(Has(fmt::format("save {} {}", fake->name(), SaveFolder())), wasLoaded);
                    EXPECT_EQ(Has(fmt::format("read {} {}", fake->name(), SaveFolder())), content);
                    // A read that came first would replace the state in memory before it had
                    // reached the disk.
                    if (wasLoaded && content) {
                        EXPECT_LT(IndexOf(fmt::format("save {} {}", fake->name(), SaveFolder())),
                                  IndexOf(fmt::format("read {} {}", fake->name(), SaveFolder())));
                    }
                    break;
                }
                default: break;
            }
            if (reads && content) {
                lastFirstPass = std::max(
                    lastFirstPass, IndexOf(fmt::format("read {} {}", fake->name(),
                                                       fake->kind() == Kind::Scenario ? scenarioPath : SaveFolder())));
            }
            const long contentLine = IndexOf(fmt::format("content {}", fake->name()));
            // Content is loaded only for managers that can hold it and belong to the target scene,
            // so a Plain manager has no such line even if its membership matches.
            EXPECT_EQ(contentLine >= 0, unloads && content);
            if (contentLine >= 0) firstContent = std::min(firstContent, contentLine);
        }
        EXPECT_LT(lastFirstPass, firstContent) << "all content is unloaded and read before any is loaded";
        const long switched = IndexOf(fmt::format("scene {}", c.sceneIndex));
        EXPECT_GT(switched, firstContent);
        EXPECT_EQ(Has("game scenario loaded"), c.target == SceneLabel::GAME);
        if (c.target == SceneLabel::GAME) {
            EXPECT_GT(IndexOf("game scenario loaded"), switched) << "the battle starts in the game scene";
            EXPECT_TRUE(scenarios_->IsBattleRunning());
        }
    }
}

// Forty steps are twenty managers times two passes. Plain managers count too, although they have
// nothing to unload or load.
TEST_F(ScenariosManagerTest, TwentyManagersFillTheLoadingBarInFortyStepsInOrder) {
    MakeManagers(20);
    scenarios_->LoadMenuScene(list_);
    // The view is looked up before the first tick, so the pop-up has to be open as soon as
    // LoadMenuScene returns; otherwise the starting value of 0 would be missed.
    const auto* view = engine::FindObjectOfType<LoadingPopUpVIew>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->fillBar, nullptr);
    std::vector<float> fills;
    for (int frame = 0; frame < 600 && !Has("scene 1"); ++frame) {
        const float fill = view->fillBar->FillAmount();
        // Only a change from the last recorded value is added, so frames without progress do not
        // matter, while a step back or a skipped step would alter the list.
        if (fills.empty() || fills.back() != fill) fills.push_back(fill);
        engine_.Tick();
        if (Has("scene 1")) break;
    }
    std::vector<float> expected{0.0f};
    // Gives 0.025, 0.05 and so on up to 1, which makes 41 values with the leading 0. They are
    // compared exactly, so two steps falling into one frame would fail the test.
    for (int step = 1; step <= 40; ++step) expected.push_back(static_cast<float>(step) / 40.0f);
    EXPECT_EQ(fills, expected);
}

TEST_F(ScenariosManagerTest, AManagerThatFailsIsLoggedAndTheSequenceGoesOn) {
    MakeManagers(8);
    fakes_[0]->throwOnUnload = true;
    engine::LogCapture capture;
    scenarios_->LoadMenuScene(list_);
    ASSERT_TRUE(RunUntil("scene 1"));
    Frames(3);
    EXPECT_TRUE(capture.Contains("unload failed in M0!: ")) << "message, then where it happened";
    // M6 is the last of the eight with content to unload, as M7 is Plain. Its line shows that the
    // first pass went on to the end after M0 had thrown.
    EXPECT_TRUE(Has("unload M6"));
    EXPECT_TRUE(capture.Contains("Zaladowano scene MAIN_MENU"));
}

// Second is in the catalogue but has no folder on disk, which separates a missing folder from an
// unknown scenario.
TEST_F(ScenariosManagerTest, AMissingScenarioFolderIsReportedAndTheSceneStays) {
    MakeManagers(4);
    engine::LogCapture capture;
    scenarios_->LoadOfficialScenario(list_, "Second");
    Frames(120);
    EXPECT_TRUE(
        capture.Contains(fmt::format("Brak scenariusza o sciezce {}", scenarios_->GetCurrentScenarioSavePath())));
    EXPECT_TRUE(journal_.empty()) << "no manager is touched";
    // The requested scenario becomes the current one even though its folder is missing, and its
    // catalogue entry can still be read.
    EXPECT_EQ(scenarios_->CurrentScenarioDirectoryName(), "Second");
    ASSERT_NE(scenarios_->CurrentScenarioInfo(), nullptr);
    EXPECT_EQ(scenarios_->CurrentScenarioInfo()->ScenarioId(), 102);
}

TEST_F(ScenariosManagerTest, TheCatalogueGivesTheNextScenarioUntilTheLast) {
    int updates = 0;
    scenarios_->OnScenarioInfoUpdate.Subscribe(&updates, [&updates] { ++updates; });
    EXPECT_EQ(scenarios_->GetNextScenarioInfo(), nullptr) << "nothing is current yet";
    EXPECT_EQ(scenarios_->GetTotalScenariosCount(), 3);
    // The number is the id expected next, with -1 standing for a null result after the last
    // scenario.
    const std::pair<const char*, int> cases[] = {{"First", 102}, {"Second", 103}, {"Third", -1}};
    for (const auto& [folder, next] : cases) {
        SCOPED_TRACE(folder);
        scenarios_->SetScenarioInfo(ScenariosContentSettings::Instance().GetScenarioInfoByDirectory(folder));
        const ScenarioInfo* found = scenarios_->GetNextScenarioInfo();
        EXPECT_EQ(found != nullptr ? found->ScenarioId() : -1, next);
    }
    // One update for each of the three SetScenarioInfo calls; asking for the next scenario raises
    // none.
    EXPECT_EQ(updates, 3);
}

TEST_F(ScenariosManagerTest, AnEditorSaveReplacesTheWholeFolderAndBadNamesAreRefused) {
    MakeManagers(8);
    const fs::path folder = data_.ScenariosRoot() / "Mine";
    // An old subfolder and a stray file show that the save clears the whole folder and does not
    // just overwrite files of the same name.
    fs::create_directories(folder / "old");
    engine::AtomicFile::Write(folder / "stray.corVane", "left from before");
    fs::create_directories(data_.ScenariosRoot() / "First");
    engine::AtomicFile::Write(data_.ScenariosRoot() / "First" / "keep.corVane", "another scenario");

    // Covers an empty name, the two dot names and both kinds of separator. Such a name could lead
    // to a folder other than a direct child of the root: "." is the root itself, and replacing
    // that would delete every scenario, which the file kept in First would reveal.
    for (const char* bad : {"", ".", "..", "a/b", "..\\x", "../Mine"}) {
        SCOPED_TRACE(bad);
        engine::LogCapture capture;
        EXPECT_FALSE(scenarios_->SaveEditorScenario(list_, bad, "KEY", "1"));
        EXPECT_TRUE(capture.Contains("cannot name a scenario folder"));
    }
    Frames(20);
    EXPECT_TRUE(fs::exists(data_.ScenariosRoot() / "First" / "keep.corVane")) << "a refused name deletes nothing";
    EXPECT_TRUE(journal_.empty());

    ASSERT_TRUE(scenarios_->SaveEditorScenario(list_, "Mine", "KEY", "1"));
    Frames(20);
    EXPECT_FALSE(fs::exists(folder / "stray.corVane"));
    EXPECT_FALSE(fs::exists(folder / "old"));
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(folder)) written.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no fixed order, so the names are sorted before the
    // comparison.
    std::sort(written.begin(), written.end());
    // Of eight managers only indices 0 and 4 have the Scenario shape. M1 and M5 can save as well,
    // but their state belongs to the player and must not end up here.
    EXPECT_EQ(written, (std::vector<std::string>{"M0.corVane", "M4.corVane"}))
        << "only the scenario managers write into a scenario folder";
    EXPECT_EQ(scenarios_->CurrentScenarioDirectoryName(), "Mine");
    EXPECT_TRUE(fs::exists(data_.ScenariosRoot() / "First" / "keep.corVane"));
}

TEST_F(ScenariosManagerTest, TheEditorLoadsAnyScenarioFolderAndANewScenarioResetsTheScenarioManagers) {
    MakeManagers(8);
    // This name is not in the catalogue; for the editor an existing folder is enough.
    fs::create_directories(data_.ScenariosRoot() / "Drafted");
    engine::LogCapture capture;
    scenarios_->LoadEditorScenario(list_, "Drafted");
    ASSERT_TRUE(RunUntil("editor scenario loaded"));
    EXPECT_EQ(scenarios_->GetCurrentScenarioSavePath(), ScenarioFilePath::GetTargetScenarioPath("Drafted"));
    EXPECT_TRUE(Has(fmt::format("read M0 {}", ScenarioFilePath::GetTargetScenarioPath("Drafted"))));
    // M6 belongs to GAME only, yet its content is loaded for the editor, unlike in a change to a
    // battle or the menu.
    EXPECT_TRUE(Has("content M6")) << "content loads without asking the scene";
    // M1 counts as loaded, so a change to a battle or the menu would have saved it.
    EXPECT_FALSE(Has(fmt::format("save M1 {}", SaveFolder()))) << "the player's state is left alone";
    EXPECT_LT(IndexOf("scene 3"), IndexOf("editor scenario loaded"));
    EXPECT_TRUE(
        capture.Contains(fmt::format("Zaladowano scenariusz {}", ScenarioFilePath::GetTargetScenarioPath("Drafted"))));

    journal_.clear();
    scenarios_->CreateNewEditorScenario(list_);
    Frames(20);
    // Here each manager is finished before the next one: it is unloaded and, if it has the
    // Scenario shape, reset right after. M3 and M7 are Plain and leave no line, and no content is
    // loaded afterwards.
    EXPECT_EQ(journal_, (Journal{"unload M0", "new M0", "unload M1", "unload M2", "unload M4", "new M4", "unload M5",
                                 "unload M6"}));
    ASSERT_NE(scenarios_->CurrentScenarioInfo(), nullptr);
    EXPECT_EQ(scenarios_->CurrentScenarioInfo()->ScenarioDirectoryName(), "");
}

// A scenario larger than the game takes is refused with its reason before the sequence
// starts: no manager is touched and the scene stays, for a battle and for the editor alike.
TEST_F(ScenariosManagerTest, AnOversizedScenarioIsRefusedBeforeAnythingIsLetGo) {
    MakeManagers(4);
    const fs::path folder = data_.ScenariosRoot() / "Second";
    fs::create_directories(folder);
    ASSERT_TRUE(engine::AtomicFile::Write(folder / "M0.corVane", "M0"));
    // Growing the two-byte file to one byte over the limit changes only its size; the check has no
    // need of its contents.
    fs::resize_file(folder / "M0.corVane", ScenarioFolderCheck::MAX_FILE_BYTES + 1);
    std::vector<std::string> refusals;
    scenarios_->OnScenarioRefused.Subscribe(this, [&refusals](const std::string& why) { refusals.push_back(why); });
    engine::LogCapture capture;
    scenarios_->LoadOfficialScenario(list_, "Second");
    Frames(60);
    scenarios_->LoadEditorScenario(list_, "Second");
    Frames(60);
    EXPECT_TRUE(journal_.empty()) << "no manager is touched, the scene stays";
    const std::string expected = fmt::format(
        "The scenario {} is refused: its file M0.corVane holds 67108865 bytes, above the limit of 67108864 bytes (64 "
        "MiB) per file",
        ScenarioFilePath::GetTargetScenarioPath("Second"));
    // The battle and the editor give the same sentence, once each to the subscribers and once each
    // to the log.
    EXPECT_EQ(refusals, (std::vector<std::string>{expected, expected}));
    EXPECT_EQ(capture.Count(expected), 2);
}

// With the game's own sides and map among the managers, a battle that could never end, or
// whose map cannot be read, is refused before it starts.
TEST_F(ScenariosManagerTest, ABattleOnAnEmptyOrUnreadableMapIsRefused) {
    engine::Object* holder = engine_.CreateObject("ScenarioManagers");
    auto* parents = holder->AddComponent<ParentsManager>();
    auto* map = holder->AddComponent<MapManager>();
    // The file names are set by hand, since no template fills them in here. They decide which
    // files the saves below write and the check then looks for.
    parents->saveFileName = "ParentsManagerSave";
    map->saveFileName = "MapManagerSave";
    parents->CreateNewScenario();
    parents->CreateNewParent();
    const fs::path folder = data_.ScenariosRoot() / "Second";
    fs::create_directories(folder);
    parents->Save(folder.string());
    // No node was added, so this is a readable map without nodes, and the refusal must come from
    // the battle check and not from a failed read.
    map->Save(folder.string());
    const std::vector<IManager*> managers = {parents, map};
    std::vector<std::string> refusals;
    scenarios_->OnScenarioRefused.Subscribe(this, [&refusals](const std::string& why) { refusals.push_back(why); });

    scenarios_->LoadOfficialScenario(managers, "Second");
    // Asserted before any frame has run: the refusal is raised inside the call itself.
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_NE(refusals.back().find("is refused: the player has no node on its map"), std::string::npos)
        << refusals.back();

    // The object is never closed, so the text is not valid JSON. The sides file stays as it was,
    // which leaves the map as the only reason.
    ASSERT_TRUE(engine::AtomicFile::Write(folder / "MapManagerSave.corVane", "{\"format\": \"corvane-memento\""));
    scenarios_->LoadOfficialScenario(managers, "Second");
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_NE(refusals.back().find(fmt::format("is refused: its map file {} cannot be read",
                                               (folder / "MapManagerSave.corVane").string())),
              std::string::npos)
        << refusals.back();
    // Both attempts then get time to go wrong: neither may switch to the game scene or announce a
    // battle later on.
    Frames(60);
    EXPECT_FALSE(Has("scene 2"));
    EXPECT_FALSE(Has("game scenario loaded"));
}

}  // namespace
