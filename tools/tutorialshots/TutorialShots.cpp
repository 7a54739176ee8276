// Draws the pictures of the tutorial pages with the game itself, offscreen, and writes them as
// PNGs into the folder given on the command line (data/Images/Tutorials; see README.md):
// - the gameplay introduction's, from official scenarios played on fresh folders for a few
//   seconds with scripted orders: a packet on its way, a node just taken, a shielded node, the
//   mode panel of a selected node, a battle in full swing;
// - the technology tree's: the menu slid to the tree with an upgrade held down for its
//   purchase, its words left out so that the picture serves every language, and two boards of
//   the tree's own upgrade and mode icons on a canvas.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIManager.h"
#include "common/Constants.h"
#include "common/ManagersContentSetup.h"
#include "content/TutorialManager.h"
#include "engine/core/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/files/Folders.h"
#include "engine/headless/HeadlessInputBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "flow/GameManager.h"
#include "flow/SelectingManager.h"
#include "gameroot/GameScenes.h"
#include "progression/PlayerManager.h"
#include "progression/TechnologyTreeManager.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"
#include "simulation/MapConnection.h"
#include "simulation/MapManager.h"
#include "simulation/MapNode.h"
#include "ui/menu/MainMenuCarouselController.h"
#include "ui/menu/UpgradeVisualizationElement.h"
#include "ui/menu/UpgradesTreePanelView.h"

namespace {

namespace fs = std::filesystem;

// Half the 1920 x 1080 reference size in both directions, so ToScreen's single scale, taken from
// the width, also fits the height.
constexpr int kShotWidth = 960;
constexpr int kShotHeight = 540;
constexpr int kFramesPerSecond = 60;

// The last argument makes setenv replace an existing value, which each ShotBattle needs to point
// the game at its own folder.
void SetEnvironment(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

// A fresh folder for one battle's player data, removed afterwards.
class ShotFolder {
public:
    ShotFolder() {
        std::string pattern = (fs::temp_directory_path() / "corvane-tutorialshots-XXXXXX").string();
        // path_ stays empty when mkdtemp fails, and the destructor then removes nothing.
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ShotFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    ShotFolder(const ShotFolder&) = delete;
    ShotFolder& operator=(const ShotFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// The shipped game started straight into one official scenario, drawn into the shared window.
class ShotBattle {
public:
    // An empty scenario starts the game into its menu.
    ShotBattle(engine::SdlWindow& window, const std::string& scenario) : scenario_(scenario) {
        // Both variables are set before the engine is made and the start-up scene loads, so the
        // game starts on this battle's folder.
        SetEnvironment("CORVANE_DATA_HOME", (folder_.Path() / "data").string());
        SetEnvironment("CORVANE_CONFIG_HOME", (folder_.Path() / "config").string());
        // These instances are static and outlive a ShotBattle, so what an earlier one left in them
        // is dropped here.
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
        GameScenes::SetStartScenario(scenario);
        engine_ = std::make_unique<engine::Engine>();
        GameScenes::Register(*engine_);
        auto renderer = std::make_unique<engine::SdlRenderer>(window, engine::Folders::DataPath());
        // The engine takes ownership below; this plain pointer is kept for the captures and is
        // good only as long as engine_ lives.
        renderer_ = renderer.get();
        engine_->SetRenderer(std::move(renderer));
        // Gives the engine the window's size before the first scene loads.
        window.PublishSize(*engine_);
        engine_->GetScenes().LoadScene(GameScenes::kStartupSceneIndex);
        // Nobody reads the tutorials here, and they would cover what is drawn.
        if (TutorialManager* tutorials = TutorialManager::Instance()) tutorials->tutorialsEnabled = false;
    }
    ~ShotBattle() {
        // The engine must go first, while its data folder still exists: folder_ is destroyed only
        // after this body. The start scenario and the two instances are then cleared, so that the
        // next ShotBattle or menu does not inherit them.
        engine_.reset();
        GameScenes::SetStartScenario({});
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
    }
    ShotBattle(const ShotBattle&) = delete;
    ShotBattle& operator=(const ShotBattle&) = delete;

    // Ticks through start-up and loading until the wanted battle runs, for at most 3600 ticks, and
    // returns false when that was not enough.
    bool Start() {
        const auto inBattle = [this] {
            const GameManager* game = GameManager::Instance();
            const ScenariosManager* scenarios = ScenariosManager::Instance();
            // Comparing the folder name makes sure that the running battle is the requested one.
            return game != nullptr && game->ActualSetScene() == SceneLabel::GAME && scenarios != nullptr &&
                   scenarios->IsBattleRunning() && scenarios->CurrentScenarioDirectoryName() == scenario_;
        };
        for (int frame = 0; frame < kFramesPerSecond * 60 && !inBattle(); ++frame) engine_->Tick();
        // Asked once more, because the loop also ends on its limit, and the last tick may have
        // brought the battle.
        return inBattle();
    }
    void Seconds(float seconds) {
        // Adding a half rounds to the nearest tick: 0.35 s is 21 ticks even if the float product
        // falls just under 21.
        const int frames = static_cast<int>(seconds * kFramesPerSecond + 0.5f);
        for (int frame = 0; frame < frames; ++frame) engine_->Tick();
    }
    // Ticks until `done` (true) or for `seconds` at most (false).
    bool Until(const std::function<bool()>& done, float seconds) {
        // One second allows 60 ticks. The condition is tested before each of them and once after
        // the last, so one that already holds costs no tick.
        const int frames = static_cast<int>(seconds * kFramesPerSecond);
        for (int frame = 0; frame < frames; ++frame) {
            if (done()) return true;
            engine_->Tick();
        }
        return done();
    }
    // The view centred on a point of the map, `size` world units from its middle to its top.
    void Look(const engine::Vector3& at, float size) {
        for (engine::Camera* camera : Cameras()) {
            // Only x and y move; the camera keeps its own z, its distance from the map.
            camera->GetObject().GetTransform().SetPosition(
                {at.x, at.y, camera->GetObject().GetTransform().Position().z});
            // The orthographic size is half the visible height: 4.5 shows 9 world units from top
            // to bottom and, at 16:9, 16 from side to side.
            camera->orthographicSize = size;
        }
    }
    bool Save(const fs::path& file) {
        // The capture has to be requested before the tick that draws it, and the file can be
        // written only afterwards. The picture is therefore one tick later than the moment the
        // script left.
        renderer_->CaptureNextFrame();
        engine_->Tick();
        return renderer_->SaveCapture(file);
    }

    engine::Engine& Engine() { return *engine_; }
    // Reference pixels (1920 x 1080) to the window's.
    engine::Vector2 ToScreen(engine::Vector2 reference) const {
        // With a 960 pixel wide screen the scale is 0.5, so reference point (600, 400) becomes
        // (300, 200).
        const float scale = engine_->ScreenSize().x / engine::RectTransform::kReferenceSize.x;
        return {reference.x * scale, reference.y * scale};
    }
    void Press(engine::Vector2 reference, bool down) {
        // The event is only queued: the caller has to tick for the game to see it, and the button
        // stays down until a second call with false. With any other input backend the call does
        // nothing.
        auto* input = dynamic_cast<engine::HeadlessInputBackend*>(&engine_->GetInputBackend());
        if (input == nullptr) return;
        input->QueuePointer({down ? engine::PointerInput::Kind::Down : engine::PointerInput::Kind::Up,
                             ToScreen(reference), engine::PointerButton::Left, 0});
    }

private:
    // Holds at most one camera, the one the engine finds; with none, Look changes nothing.
    std::vector<engine::Camera*> Cameras() {
        std::vector<engine::Camera*> cameras;
        if (engine::Camera* camera = engine_->FindObjectOfType<engine::Camera>()) cameras.push_back(camera);
        return cameras;
    }

    std::string scenario_;
    // Declared before engine_, so it is destroyed after it.
    ShotFolder folder_;
    std::unique_ptr<engine::Engine> engine_;
    // Owned by engine_.
    engine::SdlRenderer* renderer_ = nullptr;
};

// Needs a loaded map, since the instance is dereferenced unchecked; the battle scripts have one
// because main runs them only after Start() succeeded.
MapManager& Map() { return *MapManager::Instance(); }

// A snapshot of borrowed pointers: the map keeps ownership, and a node that changes sides later
// stays in the list.
std::vector<MapNode*> NodesOf(int parentId) {
    std::vector<MapNode*> nodes;
    for (const auto& node : Map().MapNodesCollection()) {
        if (node->ParentId() == parentId) nodes.push_back(node.get());
    }
    return nodes;
}

// The player's node with the most charge, and of its neighbours one of the side asked for
// (the weakest of them), or none.
struct NodePair {
    // Both pointers are set together or both stay null, so callers need to test only this one.
    MapNode* from = nullptr;
    MapNode* to = nullptr;
};

// Compares all pairs of a player's node and a matching neighbour by margin, the node's charge
// minus the neighbour's total value. A node of 30 beside one of 10 (margin 20) wins over 40 beside
// 25 (margin 15). On a tie the first pair found stays.
NodePair PlayerNodeNextTo(int neighbourParentId) {
    NodePair best;
    for (MapNode* node : NodesOf(Constants::NODE_PLAYER_PARENT_ID)) {
        for (MapNode* neighbour : node->GetNeighborsNodes()) {
            if (neighbour->ParentId() != neighbourParentId) continue;
            const bool stronger =
                best.from == nullptr || node->Values().ChargeValue() - neighbour->Values().GetTotalValue() >
                                            best.from->Values().ChargeValue() - best.to->Values().GetTotalValue();
            if (stronger) best = {node, neighbour};
        }
    }
    return best;
}

// The midpoint in x and y; z can be 0 because Look does not use it.
engine::Vector3 Between(const MapNode& a, const MapNode& b) {
    const engine::Vector3& p = a.MapPostion();
    const engine::Vector3& q = b.MapPostion();
    return {(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f, 0.0f};
}

// Adds up the charges on all connections, whichever side sent them.
int PacketsInFlight() {
    int packets = 0;
    for (const auto& connection : Map().MapConnectionsCollection()) {
        packets += static_cast<int>(connection->ChargesCollection().size());
    }
    return packets;
}

using BattleScript = std::function<std::string(ShotBattle&)>;

// A script brings the battle to the moment to draw, moves the camera if it needs to, and returns
// an empty string, or else the reason why it could not. main saves the picture only after an empty
// one.
struct BattleShot {
    const char* file;
    const char* scenario;
    BattleScript script;
    // The player's side is played by the AI from the battle's start.
    bool aiPlaysThePlayer = false;
};

// A packet half-way along its connection, from a player's node to a neutral one.
std::string PacketOnItsWay(ShotBattle& battle) {
    battle.Seconds(3.0f);
    // Chosen after the wait, so the margins are those at the moment of sending.
    const NodePair pair = PlayerNodeNextTo(Constants::NODE_NEUTRAL_PARENT_ID);
    if (pair.from == nullptr) return "the player has no neutral neighbour";
    Map().SendChargeBetweenNodes(*pair.from, *pair.to, 0.5f);
    // The order may show on a connection only after a tick, so up to 60 are allowed for it.
    if (!battle.Until([] { return PacketsInFlight() > 0; }, 1.0f)) return "no packet left the node";
    // 21 more ticks move the packet away from its node before the camera is set.
    battle.Seconds(0.35f);
    battle.Look(Between(*pair.from, *pair.to), 4.5f);
    return {};
}

// A neutral node a moment after the player's packet took it.
std::string NodeJustTaken(ShotBattle& battle) {
    battle.Seconds(4.0f);
    const NodePair pair = PlayerNodeNextTo(Constants::NODE_NEUTRAL_PARENT_ID);
    if (pair.from == nullptr) return "the player has no neutral neighbour";
    MapNode* target = pair.to;
    Map().SendChargeBetweenNodes(*pair.from, *target, 1.0f);
    // The owner's id is read anew on each tick, so the wait ends on the tick that hands the node
    // over; after 8 s (480 ticks) the picture is given up.
    const auto taken = [target] { return target->ParentId() == Constants::NODE_PLAYER_PARENT_ID; };
    if (!battle.Until(taken, 8.0f)) return "the packet did not take the node";
    // 15 ticks past the takeover, so the picture shows the moment just after it.
    battle.Seconds(0.25f);
    battle.Look(Between(*pair.from, *target), 4.5f);
    return {};
}

// The player's nodes with their shields grown, close up.
std::string ShieldedNode(ShotBattle& battle) {
    MapNode* shielded = nullptr;
    // Leaves the node it found in `shielded`, so that is set whenever the wait below succeeds.
    const auto grown = [&shielded] {
        for (MapNode* node : NodesOf(Constants::NODE_PLAYER_PARENT_ID)) {
            const int most = node->Values().GetShieldsMaxValue();
            // At least half of the maximum, without integer division: of 5 shields, 3 are enough
            // (6 >= 5) and 2 are not (4 < 5). The test for a maximum above 0 keeps out nodes that
            // cannot have shields, for which 0 >= 0 would hold at once.
            if (most > 0 && node->Values().CurrentShields() * 2 >= most) {
                shielded = node;
                return true;
            }
        }
        return false;
    };
    if (!battle.Until(grown, 40.0f)) return "no node of the player grew shields";
    battle.Look(shielded->MapPostion(), 3.0f);
    return {};
}

// A node of the player selected: the mode panel shows what it can buy.
std::string ModePanel(ShotBattle& battle) {
    battle.Seconds(6.0f);
    std::vector<MapNode*> mine = NodesOf(Constants::NODE_PLAYER_PARENT_ID);
    if (mine.empty()) return "the player has no node";
    // front() needs the check for an empty list above; on equal charge the earlier node stays.
    MapNode* richest = mine.front();
    for (MapNode* node : mine) {
        if (node->Values().ChargeValue() > richest->Values().ChargeValue()) richest = node;
    }
    SelectingManager* selecting = SelectingManager::Instance();
    if (selecting == nullptr) return "the game has no selecting manager";
    // Selecting through the manager needs no pointer press, so the node's place on the screen does
    // not matter.
    selecting->NotifyMapNodeSelected(*richest);
    // 30 ticks for the panel to appear before the camera closes in.
    battle.Seconds(0.5f);
    battle.Look(richest->MapPostion(), 4.0f);
    return {};
}

// The whole map, the player's side (played by the AI) well on its way to the win.
std::string BattleInFullSwing(ShotBattle& battle) {
    // The script gives no orders itself and relies on aiPlaysThePlayer being set for its shot. It
    // does not call Look either, so the camera stays where the game put it.
    const auto winning = [] {
        const auto all = static_cast<int>(Map().MapNodesCollection().Size());
        // Two thirds of the nodes, in whole numbers: of 10 nodes 7 are needed (21 >= 20), as 6
        // give only 18.
        return static_cast<int>(NodesOf(Constants::NODE_PLAYER_PARENT_ID).size()) * 3 >= all * 2;
    };
    if (!battle.Until(winning, 180.0f)) {
        return "the player's side did not get ahead (" +
               std::to_string(NodesOf(Constants::NODE_PLAYER_PARENT_ID).size()) + " of " +
               std::to_string(Map().MapNodesCollection().Size()) + " nodes)";
    }
    return {};
}

// Words in a picture would speak one language only; numbers may stay.
void HideWords(engine::Engine& engine) {
    // One letter disables the whole text: "150" stays, "150 K" goes. Only texts that exist at this
    // moment are covered, so this has to run right before the capture.
    for (engine::Text* text : engine.FindObjectsOfType<engine::Text>()) {
        // The bytes are taken as unsigned char because isalpha is undefined for negative values,
        // which plain char can give for non-ASCII text.
        for (unsigned char c : text->GetText()) {
            // In UTF-8 the bytes from 0x80 up belong to non-ASCII characters, so words in other
            // scripts are caught too, and so are symbols.
            if (std::isalpha(c) != 0 || c >= 0x80) {
                text->SetEnabled(false);
                break;
            }
        }
    }
}

// The menu slid to the technology tree, a few upgrades owned, and an open one held down halfway
// through its purchase.
std::string TreeHeldUpgrade(engine::SdlWindow& window, const fs::path& file) {
    ShotBattle menu(window, {});
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) return "the game has no player manager";
    // The wallet is filled before this function's first tick, so the amounts are in place by the
    // time the menu is reached.
    for (int owned : {1100, 1300, 2300}) player->Wallet().AddUnlockedUpgrade(owned);
    player->Wallet().SetUpgradePoints(2);
    player->Wallet().SetKPoints(150);
    MainMenuCarouselController* carousel = nullptr;
    // Looks the carousel up again on each call, so the pointer is a current one when the wait
    // succeeds.
    const auto inMenu = [&carousel, &menu] {
        const GameManager* game = GameManager::Instance();
        carousel = menu.Engine().FindObjectOfType<MainMenuCarouselController>();
        return game != nullptr && game->ActualSetScene() == SceneLabel::MAIN_MENU && carousel != nullptr;
    };
    if (!menu.Until(inMenu, 60.0f)) return "the menu did not load";
    menu.Seconds(1.0f);
    carousel->MakeTransitionToScreen(MainMenuCarouselController::ScreenType::UPGRADE_SCREEN);
    // The extra second lets the slide come to rest, so that the position read below is the one the
    // press will hit.
    menu.Seconds(carousel->transitionDurationS + 1.0f);
    auto* panel = menu.Engine().FindObjectOfType<UpgradesGUI::UpgradesTreePanelView>();
    if (panel == nullptr) return "the tree screen has no upgrades panel";
    const UpgradesGUI::UpgradeVisualizationElement* held = nullptr;
    // Takes the first available upgrade in the collection's order.
    for (const auto& [id, element] : panel->SpawnedUpgradesCollection) {
        if (element->BehaviorState()->Kind() == TechnologyTreeManager::UpgradeState::AVAILABLE) {
            held = element;
            break;
        }
    }
    if (held == nullptr) return "no upgrade can be bought";
    const engine::Vector2 at = held->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    menu.Press(at, true);
    // A little over half of the hold time: the purchase is visibly under way but not complete. For
    // each second of hold time this is 33 ticks.
    menu.Seconds(Constants::BUY_UPGRADE_WAIT_TIME_S * 0.55f);
    // Comes after the last wait, so only the tick inside Save runs between hiding the words and
    // the picture.
    HideWords(menu.Engine());
    if (!menu.Save(file)) return "the picture could not be written";
    // Released only now, because the picture has to show the upgrade still held.
    menu.Press(at, false);
    return {};
}

// A canvas picture of the technology tree's own icons.
class IconBoard {
public:
    // Builds a bare engine with one camera and one canvas and none of the game's scenes, so a
    // board holds only what its draw function adds.
    explicit IconBoard(engine::SdlWindow& window) {
        auto renderer = std::make_unique<engine::SdlRenderer>(window, engine::Folders::DataPath());
        renderer_ = renderer.get();
        engine_.SetRenderer(std::move(renderer));
        window.PublishSize(engine_);
        engine::Object* eye = engine_.CreateObject("Main Camera");
        eye->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        eye->AddComponent<engine::Camera>();
        canvas_ = engine_.CreateObject("Canvas");
        canvas_->AddComponent<engine::RectTransform>();
        canvas_->AddComponent<engine::Canvas>();
        // The backdrop fills the whole reference canvas and is added first, so that what follows
        // lies on top of it.
        Box({0.0f, 0.0f}, {1920.0f, 1080.0f}, {0.03f, 0.04f, 0.08f, 1.0f});
    }

    // A box of a colour (a sprite when named) centred at `at` on the 1920 x 1080 canvas.
    engine::Image* Box(engine::Vector2 at, engine::Vector2 size, engine::Color color, std::string sprite = {}) {
        // A child of the canvas, with positions counted from the middle: x runs from -960 to 960
        // and y from -540 to 540.
        engine::Object* object = engine_.CreateObject("Box", canvas_);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        auto* image = object->AddComponent<engine::Image>();
        image->SetSprite(std::move(sprite));
        image->SetColor(color);
        return image;
    }
    void Label(engine::Vector2 at, const std::string& text, float size, engine::Color color) {
        engine::Object* object = engine_.CreateObject("Label", canvas_);
        auto* rect = object->AddComponent<engine::RectTransform>();
        // The text's area grows with the font: size 150 gets a box 400 wide and 210 high.
        rect->SetSizeDelta({400.0f, size * 1.4f});
        rect->SetAnchoredPosition(at);
        auto* label = object->AddComponent<engine::Text>();
        label->SetText(text);
        label->SetFontSize(size);
        label->SetColor(color);
    }
    // An upgrade as the tree shows it: its icon on a round plate.
    void Upgrade(engine::Vector2 at, const std::string& icon, engine::Color plate) {
        // The plate has to come before the icon, which would otherwise be covered. A 120 wide icon
        // on a 190 wide disc leaves a rim of 35 on each side.
        Box(at, {190.0f, 190.0f}, plate, "disc");
        Box(at, {120.0f, 120.0f}, engine::Color::White(), "Upgrades/" + icon);
    }
    // Draws a bar 10 thick along one axis, so the two points must share an x or a y. From (-320,
    // 0) to (-110, 0) it is centred at -215 and 210 long. When the y values differ the bar is
    // vertical at from.x, and to.x is not used.
    void Link(engine::Vector2 from, engine::Vector2 to) {
        const engine::Color color{0.35f, 0.45f, 0.65f, 1.0f};
        if (from.y == to.y) {
            Box({(from.x + to.x) * 0.5f, from.y}, {std::abs(to.x - from.x), 10.0f}, color);
        } else {
            Box({from.x, (from.y + to.y) * 0.5f}, {10.0f, std::abs(to.y - from.y)}, color);
        }
    }
    bool Save(const fs::path& file) {
        // Three ticks let the newly made objects settle; the fourth is the one captured.
        for (int frame = 0; frame < 3; ++frame) engine_.Tick();
        renderer_->CaptureNextFrame();
        engine_.Tick();
        return renderer_->SaveCapture(file);
    }

private:
    engine::Engine engine_;
    // Owned by engine_, like the canvas object below.
    engine::SdlRenderer* renderer_ = nullptr;
    engine::Object* canvas_ = nullptr;
};

constexpr engine::Color kBoughtPlate{0.20f, 0.50f, 0.34f, 1.0f};
constexpr engine::Color kOpenPlate{0.18f, 0.30f, 0.50f, 1.0f};
constexpr engine::Color kGold{1.0f, 0.82f, 0.3f, 1.0f};
constexpr engine::Color kPointBlue{0.45f, 0.78f, 1.0f, 1.0f};

// K-points from a win buy upgrade points, which buy upgrades.
void DrawPointsBoard(IconBoard& board) {
    board.Label({-490.0f, -300.0f}, "\u2605\u2605\u2605", 150.0f, kGold);
    board.Box({-490.0f, 0.0f}, {300.0f, 300.0f}, kGold, "disc");
    board.Label({-490.0f, 0.0f}, "K", 170.0f, {0.25f, 0.18f, 0.02f, 1.0f});
    // The big disc ends at x = -340, so the bar starts 20 beyond it and runs to the small disc's
    // edge at -110.
    board.Link({-320.0f, 0.0f}, {-110.0f, 0.0f});
    board.Box({0.0f, 0.0f}, {220.0f, 220.0f}, kPointBlue, "disc");
    board.Label({0.0f, 0.0f}, "+1", 110.0f, {0.04f, 0.10f, 0.2f, 1.0f});
    board.Link({110.0f, 0.0f}, {330.0f, 0.0f});
    board.Upgrade({480.0f, -230.0f}, "ChargeGrowth", kBoughtPlate);
    board.Upgrade({480.0f, 0.0f}, "ShieldsCapacity", kOpenPlate);
    board.Upgrade({480.0f, 230.0f}, "Speed", kOpenPlate);
    // An upright bar at x = 330, where the link from the small disc ends, spanning the rows of the
    // three upgrades. Their plates begin at 480 - 95 = 385, so a gap of 55 remains.
    board.Link({330.0f, -230.0f}, {330.0f, 230.0f});
}

// What upgrades give: the perks and the modes they unlock.
void DrawEffectsBoard(IconBoard& board) {
    const char* upgrades[] = {"ChargeGrowth", "ChargeCapacity", "ShieldsGrowth", "ShieldsCapacity", "Speed", "Attack"};
    for (int i = 0; i < 6; ++i) {
        // Six columns 250 apart, from -625 to -625 + 5 * 250 = 625, are centred on the canvas. The
        // loop's 6 must match the length of the array.
        board.Upgrade({-625.0f + static_cast<float>(i) * 250.0f, -220.0f}, upgrades[i], kBoughtPlate);
    }
    board.Link({-625.0f, -80.0f}, {625.0f, -80.0f});
    const char* modes[] = {"Defend", "Attack", "Speed", "Slow", "Reproduction", "Parasite"};
    for (int i = 0; i < 6; ++i) {
        const engine::Vector2 at{-625.0f + static_cast<float>(i) * 250.0f, 200.0f};
        // Drops from the shared bar at y = -80 to y = 100, which is 10 short of the mode's box
        // (200 - 90 = 110). The modes use the same columns as the upgrades above.
        board.Link({at.x, -80.0f}, {at.x, 100.0f});
        board.Box(at, {180.0f, 180.0f}, {0.12f, 0.14f, 0.22f, 1.0f});
        // The prefix picks the mode icons: "Attack" and "Speed" appear in both lists but name
        // different sprites.
        board.Box(at, {140.0f, 140.0f}, engine::Color::White(), std::string("Modes/") + modes[i]);
    }
}

// Drawing a board needs nothing but the board and has no result, so a plain function pointer does;
// only saving can fail.
struct BoardShot {
    const char* file;
    void (*draw)(IconBoard&);
};

}  // namespace

// Returns 2 for wrong usage, 1 when the window does not open or at least one picture failed, and 0
// when all were written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: corvane-tutorialshots OUTPUT_FOLDER (data/Images/Tutorials)\n");
        return 2;
    }
    const fs::path output = argv[1];
    std::error_code error;
    fs::create_directories(output, error);
    engine::Debug::SetConsoleEnabled(false);
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // A driver already chosen in the environment is kept. This has to come before the window is
    // made, as SDL reads the variable when its video part starts.
    if (driver == nullptr || *driver == '\0') SetEnvironment("SDL_VIDEODRIVER", "offscreen");

    engine::SdlWindow::Options options;
    options.width = kShotWidth;
    options.height = kShotHeight;
    // Without vsync the ticks do not wait for a display, so minutes of battle can be played
    // quickly.
    options.vsync = false;
    options.restoreFullscreen = false;
    // One window serves all the pictures and has to outlive each ShotBattle and IconBoard, whose
    // renderers draw into it.
    engine::SdlWindow window(options);
    if (!window.IsOpen()) {
        std::fprintf(stderr, "corvane-tutorialshots: cannot draw offscreen: %s\n", window.Error().c_str());
        return 1;
    }

    const std::vector<BattleShot> battles = {
        {"GameplayIntroSend.png", "Scenario01", PacketOnItsWay},
        {"GameplayIntroTake.png", "Scenario01", NodeJustTaken},
        {"GameplayIntroShields.png", "Scenario02", ShieldedNode},
        {"GameplayIntroModes.png", "Scenario03", ModePanel},
        {"GameplayIntroWin.png", "Scenario03", BattleInFullSwing, true},
    };
    int failures = 0;
    for (const BattleShot& shot : battles) {
        // Made afresh for each picture and destroyed at the end of the pass, before the next one
        // sets the environment and the static instances again.
        ShotBattle battle(window, shot.scenario);
        // Set before Start() ticks the game, so the choice holds from the battle's first frame.
        if (AIManager* ai = AIManager::Instance()) ai->SetPlayerControlledByAI(shot.aiPlaysThePlayer);
        std::string problem = battle.Start() ? shot.script(battle) : std::string("the battle did not start");
        if (problem.empty() && !battle.Save(output / shot.file)) problem = "the picture could not be written";
        std::printf("%s (%s): %s\n", shot.file, shot.scenario, problem.empty() ? "written" : problem.c_str());
        // A failed picture is counted and the rest are still drawn, so one run reports on all of
        // them.
        if (!problem.empty()) ++failures;
    }
    {
        // Kept out of the list above because it starts in the menu and saves its own picture while
        // the button is down.
        const std::string problem = TreeHeldUpgrade(window, output / "TechnologyTreeBuy.png");
        std::printf("TechnologyTreeBuy.png: %s\n", problem.empty() ? "written" : problem.c_str());
        if (!problem.empty()) ++failures;
    }
    const std::vector<BoardShot> boards = {
        {"TechnologyTreePoints.png", DrawPointsBoard},
        {"TechnologyTreeEffects.png", DrawEffectsBoard},
    };
    for (const BoardShot& shot : boards) {
        IconBoard board(window);
        shot.draw(board);
        const bool written = board.Save(output / shot.file);
        std::printf("%s: %s\n", shot.file, written ? "written" : "the picture could not be written");
        if (!written) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
