/*
 * Checks how managers are found through the static Instance(), which hooks their base calls and
 * when, and how the content setup decides the scenes they belong to. ProbeManager writes its hooks
 * to a log, ProbeSingleton covers the plain base, and TableManager takes its class name at run
 * time to pick a content entry. The registered instance is static and could outlast an engine, so
 * the tests build their own engine and one of them checks what remains after an engine is gone.
 */
#include "common/ManagerSingletonBase.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/SingletonBase.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "flow/FlowTestSupport.h"

namespace {

// Records the hooks the base drives.
class ProbeManager : public ManagerSingletonBase<ProbeManager> {
public:
    static constexpr std::string_view kTypeName = "ProbeManager";

    // Borrowed, and may be null, in which case nothing is recorded. The vector must outlive the
    // probe, since hooks can still run while the engine is torn down.
    std::vector<std::string>* log = nullptr;

    void DetachEvents() override { Record("DetachEvents"); }
    void BrodcastEvents() override { Record("BrodcastEvents"); }
    void OnSceneSwitched(const engine::Scene& scene) override {
        Record("OnSceneSwitched:" + std::to_string(scene.buildIndex));
    }

private:
    void Record(std::string what) {
        if (log != nullptr) log->push_back(std::move(what));
    }
};

class ProbeSingleton : public SingletonBase<ProbeSingleton> {};

// A manager whose class name is chosen per test row, to look up different content entries.
class TableManager : public ManagerSingletonBase<TableManager> {
public:
    static constexpr std::string_view kTypeName = "TableManager";

    explicit TableManager(std::string name) : name_(std::move(name)) {}
    // Replaces the class name the base looks up in the content, so one class can stand for any
    // entry.
    std::string_view TypeName() const override { return name_; }

private:
    std::string name_;
};

ProbeManager* AddProbe(engine::Engine& engine, const std::string& name, std::vector<std::string>* log = nullptr) {
    engine::Object* object = engine.CreateObject(name);
    // The object stays inactive while the component is added, which holds back the creation hook.
    // The log is therefore in place before the first hook can run, and SetActive(true) then
    // registers the probe.
    object->SetActive(false);
    auto* probe = object->AddComponent<ProbeManager>();
    probe->log = log;
    object->SetActive(true);
    return probe;
}

TEST(ManagerSingletonBaseTest, TheAccessorPrefersTheRegisteredInstanceAndSearchesAgainWhenItDies) {
    engine::Engine engine;
    EXPECT_EQ(ProbeManager::Instance(), nullptr);

    ProbeManager* first = AddProbe(engine, "First");
    ProbeManager* second = AddProbe(engine, "Second");
    // A search would find the first; the creation hook of the second registered it.
    EXPECT_EQ(ProbeManager::Instance(), second);

    // The destroyed instance is passed over at once, before any tick has run. The accessor falls
    // back to a search, which finds the first probe.
    engine.Destroy(&second->GetObject());
    EXPECT_EQ(ProbeManager::Instance(), first);
    engine.Tick();
    EXPECT_EQ(ProbeManager::Instance(), first);

    engine.Destroy(&first->GetObject());
    engine.Tick();
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
}

TEST(ManagerSingletonBaseTest, AManagerOnAnInactiveObjectIsNeitherRegisteredNorFound) {
    engine::Engine engine;
    engine::Object* object = engine.CreateObject("Hidden");
    object->SetActive(false);
    object->AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
    // Activation is what makes the manager reachable, so adding the component to an inactive
    // object is not enough.
    object->SetActive(true);
    EXPECT_NE(ProbeManager::Instance(), nullptr);
}

TEST(ManagerSingletonBaseTest, NoInstanceOutlivesItsEngine) {
    {
        // Both kinds of singleton are registered in an engine that ends with this block.
        // Afterwards the accessors must give null and not a pointer into the dead engine, even
        // though a second engine is already running.
        engine::Engine first;
        AddProbe(first, "Old");
        ASSERT_NE(ProbeManager::Instance(), nullptr);
        first.CreateObject("Plain")->AddComponent<ProbeSingleton>();
        ASSERT_NE(ProbeSingleton::Instance(), nullptr);
    }
    engine::Engine second;
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
    EXPECT_EQ(ProbeSingleton::Instance(), nullptr);
    ProbeManager* fresh = AddProbe(second, "New");
    EXPECT_EQ(ProbeManager::Instance(), fresh);
}

TEST(ManagerSingletonBaseTest, ThePlainSingletonHasTheSameAccessor) {
    engine::Engine engine;
    EXPECT_EQ(ProbeSingleton::Instance(), nullptr);
    auto* a = engine.CreateObject("A")->AddComponent<ProbeSingleton>();
    auto* b = engine.CreateObject("B")->AddComponent<ProbeSingleton>();
    // The later creation replaces the earlier registration. Once it is destroyed, the search finds
    // the one that is left.
    EXPECT_EQ(ProbeSingleton::Instance(), b);
    engine.Destroy(&b->GetObject());
    EXPECT_EQ(ProbeSingleton::Instance(), a);
}

TEST(ManagerSingletonBaseTest, HooksBroadcastOnFirstFrameDetachOnDeactivationAndFollowSceneLoads) {
    // Declared before the engine, so it is still alive when the engine destroys the probe that
    // writes to it.
    std::vector<std::string> log;
    engine::Engine engine;
    engine.GetScenes().RegisterScene(1, "Menu", [](engine::Engine&) {});
    engine.GetScenes().RegisterScene(2, "Game", [](engine::Engine&) {});
    ProbeManager* probe = AddProbe(engine, "Probe", &log);
    // Keeps the probe alive through the scene loads below, which would otherwise take its object
    // away with the old scene.
    engine.DontDestroyOnLoad(&probe->GetObject());
    EXPECT_TRUE(log.empty());

    engine.Tick();
    // The second tick shows that the broadcast belongs to the first frame alone.
    engine.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"BrodcastEvents"}));

    // The load and its hook take effect within the call, so no tick is needed before the check.
    engine.GetScenes().LoadScene(2);
    EXPECT_EQ(log.back(), "OnSceneSwitched:2");

    probe->GetObject().SetActive(false);
    EXPECT_EQ(log.back(), "DetachEvents");
    engine.GetScenes().LoadScene(1);
    EXPECT_EQ(log.back(), "DetachEvents") << "an inactive manager hears no scene loads";

    probe->GetObject().SetActive(true);
    // Once active again the manager hears scene loads again. The complete log also proves that the
    // load of scene 1 during the inactive time left no entry.
    engine.GetScenes().LoadScene(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"BrodcastEvents", "OnSceneSwitched:2", "DetachEvents", "OnSceneSwitched:1"}));
}

TEST(ManagerSingletonBaseTest, ContentOnSceneFollowsTheMembershipInContent) {
    flowtest::ContentSetupScope content(R"({
        "managersCollection": [
            {"managerType": "Everywhere", "sceneExist": "NO_SET", "localizedKey": "KEY_EVERYWHERE"},
            {"managerType": "GameOnly", "sceneExist": ["GAME"]},
            {"managerType": "GameAndNoSet", "sceneExist": ["GAME", "NO_SET"]},
            {"managerType": "Battle", "sceneExist": ["GAME", "SCENARIO_EDITOR"]},
            {"managerType": "Battle", "sceneExist": ["MAIN_MENU"], "localizedKey": "SHADOWED"}
        ]
    })");
    struct Row {
        const char* manager;
        SceneLabel scene;
        bool expected;
    };
    // An entry with NO_SET, and a manager that is not listed, count for every scene. Otherwise
    // each scene asked for must be among the entry's own, which is why GameOnly fails for GAME and
    // SCENARIO_EDITOR together while Battle passes. Battle is listed twice and the first entry
    // decides, so MAIN_MENU from the second one has no effect.
    const Row rows[] = {
        {"Everywhere", SceneLabel::MAIN_MENU, true},
        {"Everywhere", SceneLabel::SCENARIO_EDITOR, true},
        {"Unlisted", SceneLabel::GAME, true},
        {"Unlisted", SceneLabel::MAIN_MENU, true},
        {"GameOnly", SceneLabel::GAME, true},
        {"GameOnly", SceneLabel::MAIN_MENU, false},
        {"GameOnly", SceneLabel::SCENARIO_EDITOR, false},
        {"GameOnly", SceneLabel::NO_SET, false},
        {"GameOnly", SceneLabel::GAME | SceneLabel::SCENARIO_EDITOR, false},
        {"GameAndNoSet", SceneLabel::MAIN_MENU, true},
        {"GameAndNoSet", SceneLabel::SCENARIO_EDITOR, true},
        {"Battle", SceneLabel::GAME, true},
        {"Battle", SceneLabel::SCENARIO_EDITOR, true},
        {"Battle", SceneLabel::GAME | SceneLabel::SCENARIO_EDITOR, true},
        {"Battle", SceneLabel::MAIN_MENU, false},
    };
    for (const Row& row : rows) {
        TableManager manager(row.manager);
        EXPECT_EQ(manager.HasContentOnScene(row.scene), row.expected)
            << row.manager << " on " << static_cast<int>(row.scene);
    }

    // A list of scenes is combined into one set of flags. A manager that is not listed has the
    // same label as one marked NO_SET.
    EXPECT_EQ(TableManager("Battle").GetSceneLifeLabel(), SceneLabel::GAME | SceneLabel::SCENARIO_EDITOR);
    EXPECT_EQ(TableManager("Unlisted").GetSceneLifeLabel(), SceneLabel::NO_SET);
    EXPECT_EQ(TableManager("Everywhere").GetLocalizedKey(), "KEY_EVERYWHERE");
    EXPECT_EQ(TableManager("Battle").GetLocalizedKey(), "");
    EXPECT_EQ(TableManager("Unlisted").GetLocalizedKey(), "");
}

TEST(ManagerSingletonBaseTest, WithoutTheContentSetupNoManagerHasContentAnywhere) {
    // Capturing starts before the setup is replaced, so a complaint logged during that step is
    // caught as well.
    engine::LogCapture capture;
    flowtest::ContentSetupScope content("");
    TableManager manager("Anything");
    for (SceneLabel scene :
         {SceneLabel::NO_SET, SceneLabel::MAIN_MENU, SceneLabel::GAME, SceneLabel::SCENARIO_EDITOR}) {
        // Without a setup the answer is no, while a manager that is merely not listed in a loaded
        // setup gets yes everywhere. Both report NO_SET as their label, so the label alone does
        // not tell the two apart.
        EXPECT_FALSE(manager.HasContentOnScene(scene));
    }
    EXPECT_EQ(manager.GetSceneLifeLabel(), SceneLabel::NO_SET);
    EXPECT_EQ(manager.GetLocalizedKey(), "");
    EXPECT_EQ(ManagersContentSetup::Instance(), nullptr);
    EXPECT_TRUE(capture.Contains("ManagersContentSetup.json"));
}

}  // namespace
