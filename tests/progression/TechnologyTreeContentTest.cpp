/*
 * Checks the technology tree in the game's data folder against the other content it depends on:
 * node mode profiles, icon images, the list of managers and the translated texts. The tests share
 * one tree through ShippedTree(), which is read once per process, while TreeTexts() parses the
 * text file anew for each test that needs it. No engine runs here, so a failure points at the data
 * or its readers. Several tests compare in both directions, so that neither side may hold an entry
 * the other lacks.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/SettingsReader.h"
#include "flow/GameManagerSetup.h"
#include "progression/TechnologyTreeSettings.h"
#include "progression/UpgradeEffects.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/modes/NodeProfileBase.h"
#include "support/SourceTree.h"

namespace {

using namespace TechnologyTree;
namespace fs = std::filesystem;

fs::path ShippedData() { return fs::path(test_support::SourceTreePath()) / "data"; }

// The static is filled by the first caller, so a complaint about reader warnings shows up in
// whichever test runs first. The counter is compared before and after because it is a running
// total to which other readers may already have added.
const TechnologyTreeSettings& ShippedTree() {
    static const TechnologyTreeSettings& tree = []() -> const TechnologyTreeSettings& {
        const int before = engine::SettingsReader::TotalWarnings();
        const TechnologyTreeSettings& shipped = TechnologyTreeSettings::Instance();
        EXPECT_EQ(engine::SettingsReader::TotalWarnings(), before) << "the shipped tree reads with warnings";
        return shipped;
    }();
    return tree;
}

TEST(ShippedTechnologyTreeTest, IsTakenWithTwentyUpgradesOverFiveGenerations) {
    const TechnologyTreeSettings& tree = ShippedTree();
    EXPECT_TRUE(tree.Problems().empty()) << (tree.Problems().empty() ? "" : tree.Problems().front());
    EXPECT_GE(tree.TechnlogyUpgradesDefinitions().size(), 20u);
    // A set, so that many upgrades of one generation count once.
    std::set<int> generations;
    bool twoParents = false;
    for (const UpgradeNode& node : tree.TechnlogyUpgradesDefinitions()) {
        generations.insert(node.Generation());
        // One upgrade with two or more parents anywhere in the tree is enough.
        twoParents = twoParents || node.RequiredUpgradesIds().size() >= 2;
        EXPECT_FALSE(node.Effects().empty()) << node.UpgradeId();
        EXPECT_GE(node.UpgradePointsCost(), 1);
        EXPECT_LE(node.UpgradePointsCost(), 5) << node.UpgradeId();
    }
    EXPECT_GE(generations.size(), 5u);
    EXPECT_TRUE(twoParents);
    EXPECT_FALSE(tree.RootIds().empty());
}

TEST(ShippedTechnologyTreeTest, UsesEveryEffectKindAndUnlocksEveryBuyableMode) {
    std::set<std::string_view> kinds;
    std::set<NodeModeType> unlocked;
    for (const UpgradeNode& node : ShippedTree().TechnlogyUpgradesDefinitions()) {
        for (const auto& effect : node.Effects()) {
            kinds.insert(effect->TypeName());
            // Only mode unlocks have a target mode. insert() returns false in second for a mode
            // that is already in the set, which is how a second unlock is caught.
            if (const auto* unlock = dynamic_cast<const UnlockNodeModeUpgradeEffect*>(effect.get())) {
                EXPECT_TRUE(unlocked.insert(unlock->TargetMode()).second)
                    << ToString(unlock->TargetMode()) << " is unlocked twice";
            }
        }
    }
    // Goes from the known kinds to the used ones, so a kind newly added to AllTypeNames() fails
    // here until some shipped upgrade uses it.
    for (std::string_view kind : UpgradeEffectBase::AllTypeNames()) EXPECT_TRUE(kinds.count(kind)) << kind;
    // A buyable mode is either one a new player starts with or one the tree unlocks, never both:
    // an upgrade that unlocks a mode the player already has promises nothing.
    const std::set<NodeModeType> starting(ShippedTree().StartingModes().begin(), ShippedTree().StartingModes().end());
    int buyable = 0;
    for (const auto& profile : NodeContentSettings::Instance().NodeModeProfiles()) {
        // A profile without an icon, or with a charge cost of zero or less, is not buyable. Such a
        // mode must not be unlocked by the tree either, and it is left out of the count below.
        if (profile->Icon().empty() || profile->ProfileCost().ChargeCost() <= 0) {
            EXPECT_FALSE(unlocked.count(profile->ModeType())) << ToString(profile->ModeType()) << " is not buyable";
            continue;
        }
        ++buyable;
        const bool starts = starting.count(profile->ModeType()) == 1;
        const bool unlocks = unlocked.count(profile->ModeType()) == 1;
        // Together the two checks demand exactly one of the two ways to get the mode.
        EXPECT_TRUE(starts || unlocks) << ToString(profile->ModeType()) << " is never unlocked";
        EXPECT_FALSE(starts && unlocks) << ToString(profile->ModeType())
                                        << " is a starting mode the tree unlocks again";
    }
    // Pins the count, so profiles that lose their icon or cost cannot just drop out of the loop
    // above unnoticed. Adding a buyable mode means raising this number.
    EXPECT_EQ(buyable, 8);
    for (NodeModeType mode : ShippedTree().StartingModes()) {
        const NodeProfileBase* profile = NodeContentSettings::Instance().GetNodeProfileByModeType(mode);
        // ASSERT rather than EXPECT, because the next line dereferences the profile.
        ASSERT_NE(profile, nullptr) << ToString(mode);
        EXPECT_FALSE(profile->Icon().empty()) << ToString(mode);
    }
    EXPECT_FALSE(ShippedTree().StartingModes().empty());
}

TEST(ShippedTechnologyTreeTest, EveryIconIsAnImageOfTheGame) {
    const TechnologyTreeSettings& tree = ShippedTree();
    ASSERT_FALSE(tree.Icons().IconsCollections().empty());
    for (const IconsSettings::IconImage& icon : tree.Icons().IconsCollections()) {
        // The sprite is a path below Images without its extension: "Upgrades/Attack" stands for
        // Images/Upgrades/Attack.svg.
        const fs::path image = ShippedData() / "Images" / (icon.sprite + ".svg");
        ASSERT_TRUE(fs::is_regular_file(image)) << icon.name << ": " << image;
        std::ifstream file(image);
        std::stringstream text;
        text << file.rdbuf();
        // A plain text search, so the attribute has to be written exactly like this; single quotes
        // or other spacing would fail.
        EXPECT_NE(text.str().find("viewBox=\"0 0 64 64\""), std::string::npos) << image;
    }
    for (const UpgradeNode& node : tree.TechnlogyUpgradesDefinitions()) {
        EXPECT_NE(tree.GetIcon(node), nullptr) << node.UpgradeId();
    }
}

TEST(ShippedTechnologyTreeTest, TheManagerIsInTheGamesList) {
    const std::vector<std::string> list = GameManagerSetup::Load().managersCollection;
    // If PlayerManager were not listed, player would be end(), which is not before tree, so the
    // order check fails in that case too.
    const auto tree = std::find(list.begin(), list.end(), "TechnologyTreeManager");
    const auto player = std::find(list.begin(), list.end(), "PlayerManager");
    ASSERT_NE(tree, list.end());
    // It reads the player's wallet, so it follows the player manager.
    EXPECT_LT(player, tree);
}

// KEY;PL;EN;DE;FR lines of data/Texts/TechnologyTree.txt after the header.
std::map<std::string, std::vector<std::string>> TreeTexts() {
    // A file that cannot be opened fails the header check and leaves the map empty, without an
    // exception.
    std::ifstream file(ShippedData() / "Texts" / "TechnologyTree.txt");
    std::map<std::string, std::vector<std::string>> texts;
    std::string line;
    EXPECT_TRUE(std::getline(file, line));
    // The whole line has to match, so even a byte order mark in front of KEY is a failure. The
    // column order matters because the rows are later read by index.
    EXPECT_EQ(line, "KEY;PL;EN;DE;FR");
    while (std::getline(file, line)) {
        if (line.empty()) continue;
        std::vector<std::string> fields;
        std::stringstream row(line);
        // A semicolon inside a text makes a sixth field. An empty last column yields no field at
        // all, so such a row has four and is reported by the count below.
        for (std::string field; std::getline(row, field, ';');) fields.push_back(field);
        EXPECT_EQ(fields.size(), 5u) << line;
        if (fields.size() != 5u) continue;
        const std::string key = fields[0];
        // With the key removed, the indexes are 0 for PL, 1 for EN, 2 for DE and 3 for FR.
        fields.erase(fields.begin());
        // emplace keeps the first row of a repeated key and reports the second.
        EXPECT_TRUE(texts.emplace(key, fields).second) << key << " is given twice";
    }
    return texts;
}

int TreePlaceholders(const std::string& text) {
    int count = 0;
    // Continues three characters on, behind the placeholder just found: "Attack {0}%" gives 1 and
    // "{0}{0}" gives 2.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + 3)) ++count;
    return count;
}

// Every byte sequence is well-formed UTF-8.
bool TreeTextIsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length. For "ł", the bytes C5 82, C5 >> 5 is 6,
        // so two bytes are expected. A stray 82 matches no pattern and gets 0.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // The second condition catches a sequence cut off by the end of the text, before the loop
        // below would read past it.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            // Each following byte must start with the bits 10: 82 >> 6 is 2.
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        }
        i += length;
    }
    return true;
}

TEST(ShippedTechnologyTreeTest, EveryKeyTheTreeUsesHasFourTextsWithTheSamePlaceholders) {
    const std::map<std::string, std::vector<std::string>> texts = TreeTexts();
    // Maps each key to the number of placeholders its texts must have: none for an upgrade's name,
    // one for an effect's description, where the value goes.
    std::map<std::string, int> used;
    for (const UpgradeNode& node : ShippedTree().TechnlogyUpgradesDefinitions()) used[node.NameKey()] = 0;
    for (std::string_view kind : UpgradeEffectBase::AllTypeNames()) {
        const std::string key = ShippedTree().Effects().GetEffectKeyByTypeName(kind);
        EXPECT_FALSE(key.empty()) << kind << " has no description";
        used[key] = 1;
    }
    for (const auto& [key, placeholders] : used) {
        const auto found = texts.find(key);
        // Stops at the first key without a row, since found is dereferenced next.
        ASSERT_NE(found, texts.end()) << key;
        for (const std::string& text : found->second) {
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_EQ(TreePlaceholders(text), placeholders) << key << ": " << text;
            EXPECT_TRUE(TreeTextIsUtf8(text)) << key;
        }
    }
    // The reverse direction: a row left behind after its upgrade was removed or renamed fails
    // here.
    for (const auto& [key, languages] : texts) EXPECT_TRUE(used.count(key)) << key << " is not used by the tree";
}

// Native spellings, not ASCII stand-ins: Polish, German and French letters appear where the words need them.
TEST(ShippedTechnologyTreeTest, TheTextsUseEachLanguagesOwnLetters) {
    const std::map<std::string, std::vector<std::string>> texts = TreeTexts();
    // One matching text in the language's column is enough; language is the index after the key
    // was removed, so 0 is Polish.
    auto anyHas = [&texts](std::size_t language, const std::string& letters) {
        for (const auto& [key, row] : texts) {
            if (row.size() == 4 && row[language].find(letters) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(anyHas(0, "ł"));
    EXPECT_TRUE(anyHas(0, "ą") || anyHas(0, "ę") || anyHas(0, "ń"));
    EXPECT_TRUE(anyHas(2, "ä") || anyHas(2, "ü") || anyHas(2, "ö"));
    EXPECT_TRUE(anyHas(3, "é") || anyHas(3, "î"));
    // at() would throw for an absent key, so its presence is asserted first.
    ASSERT_TRUE(texts.count("UPGRADE_FORTRESS_NAME"));
    EXPECT_EQ(texts.at("UPGRADE_FORTRESS_NAME")[2], "Festung");
}

}  // namespace
