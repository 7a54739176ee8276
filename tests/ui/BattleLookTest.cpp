/*
 * Checks that the battle's drawings follow the look settings, that those settings survive bad
 * files, and that the icons they name exist as usable SVG files. The drawing tests build a small
 * battle through LookBattle, whose templates are registered with a look of unusual values, then
 * read the drawing components or let them paint into a recording painter. The settings tests write
 * JSON into a scratch folder, load it and count the captured log lines. The icon tests scan the
 * image folder with a small hand-written tag checker, which has a test of its own.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Debug.h"
#include "engine/drawing/DrawLayer.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/files/Folders.h"
#include "engine/files/SettingsAssets.h"
#include "engine/files/SettingsReader.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "flow/CameraSettings.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/ParentsContentSettings.h"
#include "simulation/ValuesSystem/ModifiersUtils.h"
#include "support/AllocationCounter.h"
#include "support/BattleFixture.h"
#include "support/RecordingPainter.h"
#include "support/ScratchFolder.h"
#include "support/SourceTree.h"
#include "ui/battle/BattleLookSettings.h"
#include "ui/battle/BattleVisualizationTemplates.h"
#include "ui/battle/ConnectionMaterial.h"
#include "ui/battle/DefaultNodeModeVisualization.h"
#include "ui/battle/DefendNodeModeVisualization.h"
#include "ui/battle/MapConnectionVisualization.h"
#include "ui/battle/MapNodeVisualization.h"
#include "ui/battle/NodeAnimationController.h"
#include "ui/battle/NodeRetakeAnimationController.h"
#include "ui/battle/ShieldsVisualization.h"
#include "ui/battle/StarFieldBackground.h"
#include "ui/battle/WorldRingDrawing.h"

namespace {

// A look unlike the shipped one in every value the tests read, so that a drawing that ignores
// the look and keeps a constant is caught.
BattleLookSettings TestLook() {
    BattleLookSettings look;
    look.nodeRadius = 1.5f;
    look.selectionRadius = 1.7f;
    look.selectionRingRadius = 1.8f;
    look.selectionThickness = 0.25f;
    look.selectionColor = {0.1f, 0.9f, 0.2f, 0.5f};
    look.shieldRadius = 1.9f;
    look.shieldThickness = 0.15f;
    look.chargeTextSize = 0.8f;
    look.shieldTextSize = 0.45f;
    look.shieldOffsetY = -2.0f;
    look.packetRadius = 0.5f;
    look.packetTextSize = 0.41f;
    look.attackIconSprite = "Charge/LookTestAttack";
    look.attackIconSize = 0.6f;
    look.lineWidth = 0.3f;
    look.specialLineWidth = 0.45f;
    look.specialLineColor = {0.3f, 0.2f, 0.9f, 0.7f};
    look.defaultColorAlfa = 0.2f;
    look.retakeDuration = 0.5f;
    look.retakeGrowth = 2.0f;
    // Each mode gets a path built from its own name, so no two modes share an icon and a mix-up
    // between modes shows.
    for (NodeModeType type : kAllNodeModeTypes) {
        look.SetModeIcon(type, "LookTest/Mode" + std::string(ToString(type)));
    }
    return look;
}

// A battle whose drawings are made with the test look.
struct LookBattle {
    // Both members are built before this body runs. The templates and the factory are in place
    // before a test adds its first node, so the nodes and lines get drawings made with this look.
    explicit LookBattle(const BattleLookSettings& chosen = TestLook()) : look(chosen) {
        BattleVisualizationTemplates::Register(battle.engine.GetTemplates(), look);
        battle.map->GetObject().AddComponent<BattleVisualizationFactory>()->RegisterWith(*battle.map);
    }
    BattleFixture battle{2, BattleFixture::Drawings::NONE};
    // Kept so that tests compare the drawings with the very values that were registered.
    BattleLookSettings look;
};

MapNodeVisualization& LookNodeDrawing(const MapNode& node) {
    auto* drawing = dynamic_cast<MapNodeVisualization*>(node.CachedNodeVisualization());
    EXPECT_NE(drawing, nullptr);
    return *drawing;
}

MapConnectionVisualization& LookLineDrawing(const MapConnection& connection) {
    auto* drawing = dynamic_cast<MapConnectionVisualization*>(connection.ConnectionVisualization());
    EXPECT_NE(drawing, nullptr);
    return *drawing;
}

void LookRunSeconds(BattleFixture& battle, float seconds) {
    // Counts 60 ticks to a second and adds one because the cast cuts off fractions: 0.5 seconds
    // gives 31 ticks, 0.25 gives 16.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) + 1; ++i) battle.engine.Tick();
}

TEST(BattleLookTest, PacketsPaintADiscTheirValueAndTheAttackIconOnlyWithTheBonus) {
    LookBattle game;
    BattleFixture& battle = game.battle;
    const int a = battle.AddNode(2, 0, 0, 50);
    const int b = battle.AddNode(3, 8, 0, 50);
    battle.Connect(a, b);
    battle.StartBattle();
    const MapConnection& line = battle.map->MapConnectionsCollection()[0];
    MapConnectionVisualization& drawing = LookLineDrawing(line);
    // The bonus is set before the sends, and only on the first node, so just its packet should
    // carry the attack icon.
    battle.Node(a).Values().ValuesModifiers().AttackChargeValueModifier().AddModsModifier(
        FernDock::Scripts::ValuesSystem::ModifiersUtils::GetFloatPercentModifier(300.0f, 9));
    // The whole 50 with a 300 percent bonus goes past 99, so its label is shortened to 99+. The
    // other node sends a tenth of its 50, which gives the plain label 5.
    battle.map->SendChargeBetweenNodes(battle.Node(a), battle.Node(b), 1.0f);
    battle.map->SendChargeBetweenNodes(battle.Node(b), battle.Node(a), 0.1f);
    battle.Frames(5);
    // Both packets must still be under way, because the loop below reads one charge for each
    // expected packet.
    ASSERT_EQ(line.ChargesCollection().size(), 2u);

    RecordingPainter painter;
    drawing.DrawWorld(painter);
    struct PacketLook {
        int sender;
        const char* text;
        bool attackIcon;
    };
    // The rows are in sending order, which is also the order expected in ChargesCollection and in
    // the painted calls.
    const PacketLook expected[] = {{2, "99+", true}, {3, "5", false}};
    // Walks through the recorded calls across both packets. A packet takes a disc and a label,
    // then a sprite if it has the bonus: three calls for the first, two for the second, five in
    // all.
    std::size_t call = 0;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const PacketLook& packet = expected[i];
        const ParentSettings& sender = battle.Parent(packet.sender).Settings();
        const engine::Vector2 place = line.ChargesCollection()[i].MapPosition();
        // Covers both the disc and the label, since two calls are read before the next bounds
        // check.
        ASSERT_LT(call + 1, painter.calls.size());
        const RecordingPainter::Call& disc = painter.calls[call++];
        EXPECT_EQ(disc.kind, RecordingPainter::Kind::Disc) << i;
        EXPECT_EQ(disc.center, place) << i;
        EXPECT_FLOAT_EQ(disc.size, game.look.packetRadius) << i;
        EXPECT_EQ(disc.color, sender.MainColor()) << i;
        const RecordingPainter::Call& label = painter.calls[call++];
        EXPECT_EQ(label.kind, RecordingPainter::Kind::Label) << i;
        EXPECT_EQ(label.text, packet.text) << i;
        EXPECT_EQ(label.center, place) << i;
        EXPECT_FLOAT_EQ(label.size, game.look.packetTextSize) << i;
        EXPECT_EQ(label.color, sender.FontColor()) << i;
        if (packet.attackIcon) {
            ASSERT_LT(call, painter.calls.size());
            const RecordingPainter::Call& icon = painter.calls[call++];
            EXPECT_EQ(icon.kind, RecordingPainter::Kind::Sprite) << i;
            EXPECT_EQ(icon.text, game.look.attackIconSprite) << i;
            EXPECT_FLOAT_EQ(icon.size, game.look.attackIconSize) << i;
            EXPECT_GT(icon.center.y, place.y) << "the icon sits above its packet";
        }
    }
    // Extra calls at the end, such as an icon on the packet without a bonus, would leave call
    // short of the recorded size.
    EXPECT_EQ(call, painter.calls.size()) << "nothing else is painted";
    EXPECT_EQ(painter.Count(RecordingPainter::Kind::Sprite), 1);

    // Once steady, painting the packets allocates nothing.
    CountingPainter counter;
    // The first draw is left out of the count, so that storage set up on first use does not count
    // as a cost of each frame.
    drawing.DrawWorld(counter);
    // A counting painter is used here because the recording one stores its calls and would
    // allocate memory itself.
    const long allocations = allocationcounter::CountAllocations([&] { drawing.DrawWorld(counter); });
    EXPECT_EQ(allocations, 0);
    // The warm-up and the measured draw each make the five calls recorded above, so the counter
    // ends at ten. This also proves that the measured draw really painted.
    EXPECT_EQ(counter.calls, 2 * static_cast<long>(painter.calls.size()));
}

TEST(BattleLookTest, TheNodeIsSizedByTheLookAndTakesItsOwnersColours) {
    LookBattle game;
    BattleFixture& battle = game.battle;
    const int node = battle.AddNode(2, 3, 4, 20, 2);
    // The last argument is the shield count: the first node starts with two shields, this one with
    // none.
    const int bare = battle.AddNode(3, -3, 4, 20, 0);
    battle.StartBattle();
    MapNodeVisualization& drawing = LookNodeDrawing(battle.Node(node));
    const BattleLookSettings& look = game.look;

    // The look gives a radius while the scale is a diameter, so 1.5 becomes a scale of 3.
    EXPECT_FLOAT_EQ(drawing.FamilyColor()->GetTransform().LocalScale().x, 2.0f * look.nodeRadius);
    // Text sizes in the look are a hundredth of the font size: 0.8 becomes 80, and the shield
    // text's 0.45 becomes 45.
    EXPECT_FLOAT_EQ(drawing.NodeValueText()->FontSize(), look.chargeTextSize * 100.0f);
    EXPECT_FLOAT_EQ(drawing.SelectionShape().Radius(), look.selectionRadius);
    auto* marker = drawing.SelectionVisualization()->GetComponent<WorldRingDrawing>();
    ASSERT_NE(marker, nullptr);
    EXPECT_FLOAT_EQ(marker->radius, look.selectionRingRadius);
    EXPECT_FLOAT_EQ(marker->thickness, look.selectionThickness);
    EXPECT_EQ(marker->color, look.selectionColor);
    EXPECT_FALSE(drawing.SelectionVisualization()->ActiveSelf());
    RecordingPainter painter;
    // The marker's object is inactive, so it is painted by a direct call; the ring must be centred
    // on the node's own position.
    marker->DrawWorld(painter);
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_EQ(painter.calls[0].kind, RecordingPainter::Kind::Ring);
    EXPECT_EQ(painter.calls[0].center, (engine::Vector2{3, 4}));

    const ParentSettings& owner = battle.Parent(2).Settings();
    ShieldsVisualization& shields = *drawing.Shields();
    ASSERT_NE(shields.ShieldRing(), nullptr);
    EXPECT_FLOAT_EQ(shields.ShieldRing()->radius, look.shieldRadius);
    EXPECT_FLOAT_EQ(shields.ShieldRing()->thickness, look.shieldThickness);
    EXPECT_FLOAT_EQ(shields.ShieldsAmmountText()->FontSize(), look.shieldTextSize * 100.0f);
    // The offset is added to the node's height: 4 plus -2 puts the shield text at 2.
    EXPECT_FLOAT_EQ(shields.ShieldsAmmountText()->GetTransform().Position().y, 4.0f + look.shieldOffsetY);
    EXPECT_EQ(shields.ShieldImage()->GetColor(), owner.ShieldColor());
    EXPECT_EQ(shields.ShieldOutline()->GetColor(), owner.ShieldColor());
    // The ring keeps the owner's alpha and differs in its colour channels, so the tint does not
    // change how opaque it is.
    EXPECT_FLOAT_EQ(shields.ShieldRing()->color.a, owner.ShieldColor().a);
    EXPECT_NE(shields.ShieldRing()->color, owner.ShieldColor()) << "the ring is a lighter tint";

    // Without a shield the shield display is transparent; it shows again with one.
    ShieldsVisualization& bareShields = *LookNodeDrawing(battle.Node(bare)).Shields();
    EXPECT_FLOAT_EQ(bareShields.ShieldImage()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(bareShields.ShieldsAmmountText()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(bareShields.ShieldRing()->color.a, 0.0f);
    // The display is told directly, without changing the node, and must answer at once because no
    // tick follows.
    bareShields.SetShieldsAmmount(1);
    EXPECT_EQ(bareShields.ShieldImage()->GetColor(), battle.Parent(3).Settings().ShieldColor());
    EXPECT_FLOAT_EQ(bareShields.ShieldsAmmountText()->Alpha(), 1.0f);
    EXPECT_GT(bareShields.ShieldRing()->color.a, 0.0f);

    // A new owner's colours reach every part.
    const ParentSettings recoloured({0.9f, 0.1f, 0.1f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f}, {0.2f, 0.0f, 0.4f, 1.0f});
    // The three colours differ from one another, so a part that takes the wrong one of them fails
    // its check.
    drawing.RefreshVisualization(recoloured);
    EXPECT_EQ(drawing.FamilyColor()->GetColor(), recoloured.MainColor());
    EXPECT_EQ(drawing.NodeValueText()->GetColor(), recoloured.FontColor());
    EXPECT_EQ(shields.ShieldImage()->GetColor(), recoloured.ShieldColor());
    auto* mode = dynamic_cast<DefaultNodeModeVisualization*>(drawing.CurrentModeVisualization());
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->IconColor(), recoloured.FontColor()) << "the icon contrasts";
    // The badge's background takes the main colour and its icon the font colour, the same pairing
    // as the node's body and its text.
    EXPECT_EQ(*mode->CurrentMaterial()->GetColor(DefaultNodeModeVisualization::BACKGROUND_COLOR_PARAMETER),
              recoloured.MainColor());
}

TEST(BattleLookTest, ACaptureFlashesInTheNewColourGrowsFadesAndHidesAfterItsDuration) {
    LookBattle game;
    BattleFixture& battle = game.battle;
    // The node starts with a value of 0, so a small charge from another owner is enough to capture
    // it.
    const int node = battle.AddNode(2, 0, 0, 0);
    battle.StartBattle();
    MapNodeVisualization& drawing = LookNodeDrawing(battle.Node(node));
    NodeRetakeAnimationController* flash = drawing.Animation()->RetakeComponent();
    ASSERT_NE(flash, nullptr);
    // The flash of the battle's start ends on its own.
    LookRunSeconds(battle, game.look.retakeDuration);
    // Without this wait, the flash seen after the capture could be the one left over from the
    // start of the battle.
    EXPECT_FALSE(flash->GetObject().ActiveSelf());

    // The colours are checked straight after this call with no tick between, so the drawing must
    // follow the capture at once.
    battle.Node(node).CheckChargeCollide(3, 3);
    const engine::Color newMain = battle.Parent(3).Settings().MainColor();
    EXPECT_EQ(drawing.FamilyColor()->GetColor(), newMain);
    EXPECT_EQ(drawing.NodeValueText()->GetColor(), battle.Parent(3).Settings().FontColor());
    ASSERT_TRUE(flash->GetObject().ActiveSelf());
    EXPECT_TRUE(flash->IsPlaying());
    // The flash starts at the size of the node's body, a scale of 3 with this look.
    EXPECT_FLOAT_EQ(flash->GetTransform().LocalScale().x, 2.0f * game.look.nodeRadius);

    // Runs 16 ticks of a flash that lasts about 30, so it is caught while still playing.
    LookRunSeconds(battle, game.look.retakeDuration * 0.5f);
    ASSERT_TRUE(flash->GetObject().ActiveSelf());
    const engine::Color halfway = flash->Renderer()->GetColor();
    // Only the alpha may fade; the red channel must stay that of the new owner.
    EXPECT_FLOAT_EQ(halfway.r, newMain.r);
    EXPECT_LT(halfway.a, 1.0f) << "it fades";
    EXPECT_GT(flash->GetTransform().LocalScale().x, 2.0f * game.look.nodeRadius) << "it grows";
    // With a growth of 2 the scale ends at 6, so halfway it has to lie strictly between 3 and 6.
    EXPECT_LT(flash->GetTransform().LocalScale().x, 2.0f * game.look.nodeRadius * game.look.retakeGrowth);

    // The extra 0.05 seconds carries the run past the end of the duration, so that rounding to
    // whole ticks cannot leave the flash on its last frame.
    LookRunSeconds(battle, game.look.retakeDuration * 0.5f + 0.05f);
    EXPECT_FALSE(flash->GetObject().ActiveSelf());
    EXPECT_FALSE(flash->IsPlaying());
}

TEST(BattleLookTest, EachModeShowsItsOwnIcon) {
    LookBattle game;
    BattleFixture& battle = game.battle;
    const int node = battle.AddNode(2, 0, 0, 30);
    battle.StartBattle();
    MapNodeVisualization& drawing = LookNodeDrawing(battle.Node(node));
    const ParentSettings& owner = battle.Parent(2).Settings();
    // Collects the icon paths that were shown; a set drops repeats, so its final size tells
    // whether every mode had an icon of its own.
    std::set<std::string> shown;
    for (NodeModeType type : kAllNodeModeTypes) {
        const NodeProfileBase* profile = NodeContentSettings::Instance().GetNodeProfileByModeType(type);
        ASSERT_NE(profile, nullptr) << ToString(type);
        battle.Node(node).SetNodeModeProfile(profile);
        // The tick gives the drawing a frame to change to the new mode before it is read.
        battle.engine.Tick();
        NodeModeVisualizationBase* mode = drawing.CurrentModeVisualization();
        ASSERT_NE(mode, nullptr) << ToString(type);
        // This cast must succeed for DEFEND too: its drawing is a badge like the others, with more
        // added to it.
        const auto* badge = dynamic_cast<DefaultNodeModeVisualization*>(mode);
        ASSERT_NE(badge, nullptr) << ToString(type);
        // Checks both directions: DEFEND must have the defend drawing and no other mode may have
        // it.
        EXPECT_EQ(dynamic_cast<DefendNodeModeVisualization*>(mode) != nullptr, type == NodeModeType::DEFEND)
            << ToString(type);
        EXPECT_EQ(badge->IconColor(), owner.FontColor()) << ToString(type);
        EXPECT_EQ(badge->IconSprite(), game.look.ModeIcon(type)) << ToString(type);
        shown.insert(badge->IconSprite());
    }
    EXPECT_EQ(shown.size(), std::size(kAllNodeModeTypes));
}

TEST(BattleLookTest, LinesTakeTheOwnersColourOnlyWhenOneOwnerHoldsBothEnds) {
    LookBattle game;
    BattleFixture& battle = game.battle;
    struct LineCase {
        int firstOwner;
        int secondOwner;
        bool ownerColour;
        const char* what;
    };
    // Owner 0 is the neutral one. Two neutral ends also share an owner, yet that line keeps the
    // neutral colour, so comparing the two owners alone would not be enough.
    const LineCase cases[] = {
        {2, 2, true, "same owner"},          {2, 3, false, "different owners"}, {0, 2, false, "neutral first end"},
        {2, 0, false, "neutral second end"}, {0, 0, false, "both neutral"},
    };
    for (const LineCase& c : cases) {
        // The row's index times 5 gives each line its own column, at 0, 5, 10, 15 and 20, so the
        // lines stay apart.
        const float x = static_cast<float>(&c - cases) * 5.0f;
        const int first = battle.AddNode(c.firstOwner, x, 0);
        const int second = battle.AddNode(c.secondOwner, x, 6);
        // The special mark is tied to a neutral first end only to get both marked and unmarked
        // lines out of the same table.
        battle.Connect(first, second).SetIsSpecialConnection(c.firstOwner == 0);
    }
    battle.StartBattle();
    const engine::Color neutral = ParentsContentSettings::Instance().GetNeutralParentColor()->ParentColor();
    const auto& lines = battle.map->MapConnectionsCollection();
    ASSERT_EQ(lines.Size(), std::size(cases));
    // Pairs lines with cases by index, which relies on the collection keeping the order in which
    // the lines were connected.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const LineCase& c = cases[i];
        MapConnectionVisualization& drawing = LookLineDrawing(lines[i]);
        const engine::Material* material = drawing.CurrentMaterial()->CurrentMaterial();
        ASSERT_NE(material, nullptr) << c.what;
        const engine::Color expected = c.ownerColour ? battle.Parent(c.firstOwner).Settings().MainColor() : neutral;
        EXPECT_EQ(*material->GetColor(ConnectionMaterial::LINE_COLOR_PARAMETER), expected) << c.what;
        // An owned line is fully opaque; the others use the look's faint alpha, 0.2 here.
        EXPECT_FLOAT_EQ(*material->GetFloat(ConnectionMaterial::ALPHA_PARAMETER),
                        c.ownerColour ? 1.0f : game.look.defaultColorAlfa)
            << c.what;
        EXPECT_FLOAT_EQ(drawing.ConnectionLine()->width, game.look.lineWidth) << c.what;
        // Width and colour are checked on unmarked lines as well: the special line is set up for
        // each connection and only its active state differs.
        EXPECT_FLOAT_EQ(drawing.SpecialConnectionRenderer()->width, game.look.specialLineWidth) << c.what;
        EXPECT_EQ(drawing.SpecialConnectionRenderer()->color, game.look.specialLineColor) << c.what;
        EXPECT_EQ(drawing.SpecialConnectionRenderer()->GetObject().ActiveSelf(), c.firstOwner == 0) << c.what;
    }
}

TEST(BattleLookTest, PacketsAreDrawnOverTheLinesUnderTheNodesAndTheSkyUnderEverything) {
    // Here the fixture makes the drawings itself, so the expected values below come from
    // BattleLookSettings::Instance() and not from the test look.
    BattleFixture battle(2, BattleFixture::Drawings::BATTLE);
    const int a = battle.AddNode(2, 0, 0);
    const int b = battle.AddNode(3, 5, 0);
    battle.Connect(a, b);
    battle.StartBattle();
    auto* camera = battle.engine.CreateObject("Camera")->AddComponent<engine::Camera>();
    // Returns 0 when the layer is missing, after reporting it, so that the remaining comparisons
    // can still run.
    auto layerOf = [](const engine::Object& object) {
        const auto* layer = object.GetComponent<engine::DrawLayer>();
        EXPECT_NE(layer, nullptr) << object.Name();
        return layer != nullptr ? layer->order : 0;
    };
    engine::Object* sky = battle.engine.Instantiate(BattleVisualizationTemplates::STAR_FIELD);
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(sky->GetComponent<StarFieldBackground>(), nullptr);
    const int nodes = layerOf(LookNodeDrawing(battle.Node(a)).GetObject());
    const MapConnectionVisualization& line = LookLineDrawing(battle.map->MapConnectionsCollection()[0]);
    // The line's drawing paints its packets: they go over every line and under every node.
    const int packets = layerOf(line.GetObject());
    // The two line renderers sit on objects with a layer of their own, apart from the layer of the
    // drawing that paints the packets.
    const int lines = layerOf(line.ConnectionLine()->GetObject());
    EXPECT_EQ(layerOf(line.SpecialConnectionRenderer()->GetObject()), lines);
    EXPECT_LT(lines, packets);
    EXPECT_LT(packets, nodes);
    EXPECT_LT(layerOf(*sky), lines);
    // The sky gives the camera the look's background once it starts.
    camera->backgroundColor = engine::Color::Magenta();
    // The background was set to magenta just before, so the next check passes only if the sky
    // really writes the camera's colour during this tick.
    battle.engine.Tick();
    EXPECT_EQ(camera->backgroundColor, BattleLookSettings::Instance().backgroundColor);
    EXPECT_EQ(camera->minimumLabelReferencePixels, BattleLookSettings::Instance().minimumLabelSize);
    EXPECT_EQ(camera->narrowestAspect, BattleLookSettings::Instance().narrowestAspect);
    // The field reaches from minus to plus each half size, so its area is 4 times the half width
    // times the half height. Density times area, rounded to a whole number, is the star count.
    EXPECT_EQ(sky->GetComponent<StarFieldBackground>()->Stars().size(),
              static_cast<std::size_t>(std::lround(BattleLookSettings::Instance().starField.density * 4.0f *
                                                   BattleLookSettings::Instance().starField.halfWidth *
                                                   BattleLookSettings::Instance().starField.halfHeight)));
}

TEST(BattleLookTest, TheStarFieldIsTheSameForOneSeedAndPaintsTheSameEveryFrame) {
    BattleLookSettings::StarField settings;
    engine::Engine engine;
    // Changes only the seed between calls, so any difference between two skies comes from the
    // seed.
    auto makeSky = [&](std::uint32_t seed) {
        settings.seed = seed;
        auto* sky = engine.CreateObject("Sky")->AddComponent<StarFieldBackground>();
        sky->Configure(settings, {0.0f, 0.0f, 0.1f, 1.0f});
        return sky;
    };
    const StarFieldBackground* first = makeSky(11);
    const StarFieldBackground* again = makeSky(11);
    const StarFieldBackground* other = makeSky(12);
    // Adding 0.5 before the cast rounds to the nearest whole number, since the product is
    // positive.
    const std::size_t expectedCount =
        static_cast<std::size_t>(settings.density * 4.0f * settings.halfWidth * settings.halfHeight + 0.5f);
    ASSERT_EQ(first->Stars().size(), expectedCount);
    ASSERT_EQ(again->Stars().size(), expectedCount);
    bool differs = false;
    std::set<float> radii;
    for (std::size_t i = 0; i < expectedCount; ++i) {
        const StarFieldBackground::Star& star = first->Stars()[i];
        EXPECT_EQ(star.position, again->Stars()[i].position) << i;
        EXPECT_EQ(star.color, again->Stars()[i].color) << i;
        // One star in another place is enough; two seeds may still agree on some stars.
        differs = differs || !(star.position == other->Stars()[i].position);
        EXPECT_LE(std::abs(star.position.x), settings.halfWidth) << i;
        EXPECT_LE(std::abs(star.position.y), settings.halfHeight) << i;
        radii.insert(star.radius);
    }
    EXPECT_TRUE(differs) << "another seed gives another sky";
    // Expects the configured radii to differ from one another and the sky to have enough stars for
    // each of them to turn up.
    EXPECT_EQ(radii.size(), settings.radii.size()) << "every size occurs";

    RecordingPainter painter;
    first->DrawWorld(painter);
    ASSERT_EQ(painter.calls.size(), expectedCount);
    EXPECT_EQ(painter.Count(RecordingPainter::Kind::Disc), static_cast<int>(expectedCount));
    // Stars are painted in stored order, so the fourth call belongs to the fourth star.
    EXPECT_EQ(painter.calls[3].center, first->Stars()[3].position);
    CountingPainter counter;
    // Three frames are measured together, so an allocation in any one of them makes the count
    // nonzero.
    const long allocations = allocationcounter::CountAllocations([&] {
        for (int frame = 0; frame < 3; ++frame) first->DrawWorld(counter);
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(counter.calls, 3 * static_cast<long>(expectedCount));
}

struct LookFileCase {
    const char* name;
    const char* text;  // none: no file
    // The exact number of log lines expected from loading, not an upper limit.
    int warnings;
};

class BattleLookFileTest : public ::testing::TestWithParam<LookFileCase> {};

// A missing or damaged file gives the defaults with one warning.
TEST_P(BattleLookFileTest, ADamagedFileGivesTheDefaultsWithOneWarning) {
    const LookFileCase& c = GetParam();
    ScratchFolder folder;
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the settings are loaded.
    if (c.text != nullptr) std::ofstream(folder / "BattleLookSettings.json") << c.text;
    engine::SettingsAssets assets(folder.Path());
    // Has to exist before Load, or the warning would be logged before anything captures it.
    engine::LogCapture log;
    const BattleLookSettings look = BattleLookSettings::Load(assets);
    EXPECT_EQ(static_cast<int>(log.Lines().size()), c.warnings);
    const BattleLookSettings defaults;
    EXPECT_FLOAT_EQ(look.nodeRadius, defaults.nodeRadius);
    EXPECT_FLOAT_EQ(look.packetRadius, defaults.packetRadius);
    EXPECT_EQ(look.ModeIcon(NodeModeType::ATTACK), defaults.ModeIcon(NodeModeType::ATTACK));
}

// The second text breaks off after a comma and cannot be parsed. The third is valid JSON, but an
// array has no named fields to read.
INSTANTIATE_TEST_SUITE_P(Files, BattleLookFileTest,
                         ::testing::Values(LookFileCase{"missing", nullptr, 1},
                                           LookFileCase{"malformed", "{\"nodeRadius\": 1.2,", 1},
                                           LookFileCase{"notAnObject", "[1, 2]", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BattleLookSettingsTest, ReadsItsFileAndAWrongValueFallsBackWithAWarning) {
    ScratchFolder folder;
    // Mixes good and bad fields in one file to show that each field falls back alone, while its
    // neighbours are still read.
    std::ofstream(folder / "BattleLookSettings.json") << R"({
        "nodeRadius": 1.25,
        "packetRadius": "big",
        "selectionColor": "#GG0000",
        "lineWidth": -3,
        "specialLineColor": "#10203040",
        "modeIcons": {"ATTACK": "Modes/LookTestAttack"},
        "starField": {"seed": 5, "radii": [0.1, 0.2]}
    })";
    engine::SettingsAssets assets(folder.Path());
    engine::LogCapture log;
    const BattleLookSettings look = BattleLookSettings::Load(assets);
    const BattleLookSettings defaults;
    EXPECT_FLOAT_EQ(look.nodeRadius, 1.25f);
    EXPECT_FLOAT_EQ(look.packetRadius, defaults.packetRadius);
    EXPECT_EQ(look.selectionColor, defaults.selectionColor);
    EXPECT_GT(look.lineWidth, 0.0f) << "a size out of range is clamped";
    // The eight digits are red, green, blue and alpha in pairs: #10203040 gives green 0x20, which
    // is 32 / 255 or about 0.125, and alpha 0x40, about 0.251.
    EXPECT_FLOAT_EQ(look.specialLineColor.g, 0x20 / 255.0f);
    EXPECT_FLOAT_EQ(look.specialLineColor.a, 0x40 / 255.0f);
    EXPECT_EQ(look.ModeIcon(NodeModeType::ATTACK), "Modes/LookTestAttack");
    // Naming one icon leaves the other modes with their defaults.
    EXPECT_EQ(look.ModeIcon(NodeModeType::DEFEND), defaults.ModeIcon(NodeModeType::DEFEND));
    EXPECT_EQ(look.starField.seed, 5u);
    EXPECT_EQ(look.starField.radii, (std::vector<float>{0.1f, 0.2f}));
    // The three bad fields give one line each and the good ones give none; the counts below tie
    // each line to its field.
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Count("packetRadius"), 1);
    EXPECT_EQ(log.Count("selectionColor"), 1);
    EXPECT_EQ(log.Count("lineWidth"), 1);
}

TEST(BattleLookSettingsTest, TheDragFeedbackReadsItsPartAndAWrongValueFallsBackWithAWarning) {
    ScratchFolder folder;
    std::ofstream(folder / "BattleLookSettings.json") << R"({
        "dragFeedback": {"refusedLineColor": "#00FF00", "boxEdgeColor": "red", "noteSeconds": 2.5, "blink": true}
    })";
    engine::SettingsAssets assets(folder.Path());
    engine::LogCapture log;
    const BattleLookSettings look = BattleLookSettings::Load(assets);
    const BattleLookSettings::DragFeedback defaults;
    // Six digits carry no alpha, so the colour comes out fully opaque.
    EXPECT_EQ(look.dragFeedback.refusedLineColor, (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(look.dragFeedback.boxEdgeColor, defaults.boxEdgeColor);
    EXPECT_FLOAT_EQ(look.dragFeedback.noteSeconds, 2.5f);
    // The message has to quote both the field and the bad value, so that whoever edits the file
    // can find it.
    EXPECT_EQ(log.Count("\"boxEdgeColor\" is \"red\""), 1);
    // One line is for the bad colour and one for the unknown field blink; the two good fields stay
    // silent.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Count("blink"), 1);
}

TEST(BattleLookSettingsTest, TheShippedLookReadsWithoutAWarning) {
    engine::SettingsAssets assets;
    engine::LogCapture log;
    const BattleLookSettings look = BattleLookSettings::Load(assets);
    EXPECT_TRUE(log.Lines().empty()) << (log.Lines().empty() ? "" : log.Lines().front());
    // A node is a comfortable touch target: at least 48 pixels across in a 1280 x 720 window at
    // the camera's default zoom, and its touch circle is as large as its body.
    const CameraSettings camera = CameraSettings::Load();
    // The camera distance is half the visible height in world units. At a distance of 10, for
    // example, 720 pixels would cover 20 units, or 36 pixels each, and a node would need a radius
    // of at least 0.67.
    const float pixelsPerUnit = 720.0f / (2.0f * static_cast<float>(camera.defaultCameraDistance));
    EXPECT_GE(2.0f * look.nodeRadius * pixelsPerUnit, 48.0f);
    EXPECT_GE(look.selectionRadius, look.nodeRadius);
    EXPECT_LT(look.packetRadius, look.nodeRadius) << "a packet vanishes under its target's body";
}

// Checks a hand-written icon the way the game's loader needs it: well-formed XML whose root is
// an <svg> with a viewBox, using only what a simple rasteriser draws.
std::string LookSvgProblem(const std::string& text) {
    // A stack of the elements still open, innermost last. The function returns the first problem
    // it meets, or an empty string when it finds none.
    std::vector<std::string> open;
    bool sawRoot = false;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos) {
        const std::size_t end = text.find('>', at);
        if (end == std::string::npos) return "a tag is not closed";
        std::string tag = text.substr(at + 1, end - at - 1);
        // The search goes on behind this tag, so each round moves forward and the loop ends.
        at = end + 1;
        if (tag.empty()) return "an empty tag";
        // Declarations and comments open no element and may stand before the root, so they neither
        // go on the stack nor count as the root.
        if (tag[0] == '?' || tag[0] == '!') continue;
        if (tag[0] == '/') {
            const std::string name = tag.substr(1);
            // Elements must close in reverse order: in <svg><g></svg> the innermost open name is
            // g, so </svg> is refused.
            if (open.empty() || open.back() != name) return "</" + name + "> closes nothing open";
            open.pop_back();
            continue;
        }
        const bool selfClosing = tag.back() == '/';
        // The name ends at the first blank or slash, so both circle r="3"/ and circle/ give
        // circle.
        const std::string name = tag.substr(0, tag.find_first_of(" \t\r\n/"));
        for (const char* unsupported : {"text", "filter", "style", "image", "use", "script"}) {
            if (name == unsupported) return "uses <" + name + ">";
        }
        if (!sawRoot) {
            if (name != "svg") return "the root is <" + name + ">, not <svg>";
            // Compared as exact text, so a viewBox of another size or with other spacing is
            // refused too.
            if (tag.find("viewBox=\"0 0 64 64\"") == std::string::npos) return "the root has no viewBox 0 0 64 64";
            sawRoot = true;
        } else if (open.empty()) {
            // The root was seen and the stack is empty again, so this element stands outside the
            // root.
            return "a second root element <" + name + ">";
        }
        // A self-closing element has no closing tag to wait for and must stay off the stack.
        if (!selfClosing) open.push_back(name);
    }
    if (!sawRoot) return "no <svg> element";
    if (!open.empty()) return "<" + open.back() + "> is never closed";
    return {};
}

TEST(BattleIconsTest, TheIconCheckerFindsBrokenIcons) {
    const std::string good =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><g><circle r="3"/></g></svg>)";
    EXPECT_EQ(LookSvgProblem(good), "");
    // In order: a g left open when svg closes, a root without a viewBox, an element that is not
    // supported, a root other than svg, and a root that is never closed.
    for (const char* broken : {R"(<svg viewBox="0 0 64 64"><g></svg>)", R"(<svg><circle/></svg>)",
                               R"(<svg viewBox="0 0 64 64"><text>A</text></svg>)", R"(<path d="M0 0"/>)",
                               R"(<svg viewBox="0 0 64 64"><circle/>)"}) {
        EXPECT_NE(LookSvgProblem(broken), "") << broken;
    }
}

TEST(BattleIconsTest, EveryIconIsAWellFormedSvgWithAViewBox) {
    // Reads the images from the source tree, while LookSpriteShips below looks in the engine's own
    // data folder.
    const std::filesystem::path images = std::filesystem::path(test_support::SourceTreePath()) / "data" / "Images";
    int icons = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(images)) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(LookSvgProblem(text), "") << entry.path();
        ++icons;
    }
    // A lower limit, so that an empty or wrong folder cannot pass with nothing checked.
    EXPECT_GE(icons, 16);
}

bool LookSpriteShips(const std::string& sprite) {
    // Sprite names are relative to Images and carry no extension: Modes/Shield is looked up as
    // Images/Modes/Shield.svg.
    return std::filesystem::is_regular_file(engine::Folders::DataPath() / "Images" / (sprite + ".svg"));
}

TEST(BattleIconsTest, EveryPictureTheBattleNamesShips) {
    const BattleLookSettings& look = BattleLookSettings::Instance();
    for (NodeModeType type : kAllNodeModeTypes) {
        EXPECT_TRUE(LookSpriteShips(look.ModeIcon(type))) << ToString(type) << ": " << look.ModeIcon(type);
    }
    EXPECT_TRUE(LookSpriteShips(look.attackIconSprite)) << look.attackIconSprite;

    engine::Engine engine;
    BattleVisualizationTemplates::Register(engine.GetTemplates());
    // Counts the pictures that were really checked, so that templates without any picture cannot
    // pass unnoticed.
    int pictures = 0;
    for (std::string_view name : {BattleVisualizationTemplates::NODE, BattleVisualizationTemplates::CONNECTION,
                                  BattleVisualizationTemplates::DEFAULT_MODE, BattleVisualizationTemplates::DEFEND_MODE,
                                  BattleVisualizationTemplates::STAR_FIELD}) {
        engine::Object* copy = engine.Instantiate(name);
        ASSERT_NE(copy, nullptr) << name;
        for (const engine::Image* image : copy->GetComponentsInChildren<engine::Image>(true)) {
            // An image without a sprite names no file, so there is nothing to look up.
            if (image->Sprite().empty()) continue;
            EXPECT_TRUE(LookSpriteShips(image->Sprite())) << name << ": " << image->Sprite();
            ++pictures;
        }
        // The mode drawings paint their pictures: the icons are checked above, the picture
        // around the node here.
        if (const auto* mode = copy->GetComponent<DefaultNodeModeVisualization>();
            mode != nullptr && !mode->badge.aroundSprite.empty()) {
            EXPECT_TRUE(LookSpriteShips(mode->badge.aroundSprite)) << name << ": " << mode->badge.aroundSprite;
            ++pictures;
        }
    }
    // The node's body, shield, shield outline and flash, and the defend barrier.
    EXPECT_GE(pictures, 5);
}

}  // namespace
