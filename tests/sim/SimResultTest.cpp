/*
 * Checks how results are written, read back and summed up, on values built by hand instead of
 * played battles. Result makes a filled-in SimBattleResult for a given outcome, and most tests
 * turn it into JSON or text, pass it through SimCampaign's static functions, or damage its JSON
 * first. The expected strings therefore depend on the numbers in Result, and changing one there
 * means changing them too. The last tests cover the progress bar, which writes into memory through
 * ProgressOutput so that its exact bytes can be compared.
 */
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scenarios/ScenarioInfo.h"
#include "support/HostileJson.h"
#include "tools/sim/SimBattleResult.h"
#include "tools/sim/SimCampaign.h"
#include "tools/sim/SimProgressBar.h"

namespace {

using sim::SimBattleResult;
using sim::SimCampaign;
using sim::SimOutcome;

// The default time of 83000 ms is 83 s, which appears as 01:23 in the expected texts.
SimBattleResult Result(const char* scenario, SimOutcome outcome, float timeMs = 83000.0f) {
    SimBattleResult result;
    result.scenario = scenario;
    result.directory = scenario;
    result.orderNo = 2;
    result.scenarioId = 77;
    result.seed = 5;
    result.player = "ai";
    result.maxMinutes = 30.0f;
    result.outcome = outcome;
    result.battleTimeMs = timeMs;
    // Rewards are set for a win only; the other outcomes keep the defaults, which the table test
    // shows as 0.
    if (outcome == SimOutcome::Won) {
        result.stars = 2;
        result.kPoints = 105;
        result.nodesPerSide = {{0, 1}, {1, 6}, {2, 0}};
    } else {
        // Unfinished and failed results get these counts too, so a function that judged the winner
        // by nodes alone would wrongly name side 2 for them.
        result.nodesPerSide = {{0, 1}, {1, 0}, {2, 4}};
    }
    if (outcome == SimOutcome::Lost) result.winnerParentId = 2;
    if (outcome == SimOutcome::Failed) result.error = "no folder";
    return result;
}

TEST(SimBattleResultTest, TheJsonHoldsEveryField) {
    const nlohmann::json json = Result("Scenario2", SimOutcome::Won).ToJson();
    for (const char* field :
         {"scenario", "directory", "orderNo", "scenarioId", "seed", "player", "maxMinutes", "result", "winner",
          "winnerParentId", "battleTimeMs", "battleTime", "stars", "kPoints", "nodesPerSide"}) {
        EXPECT_TRUE(json.contains(field)) << field;
    }
    EXPECT_FALSE(json.contains("error")) << "only a failed run has one";
    EXPECT_EQ(json["result"], "won");
    EXPECT_EQ(json["winner"], "player");
    // Result does not set winnerParentId for a win, yet the JSON must name side 1.
    EXPECT_EQ(json["winnerParentId"], 1);
    EXPECT_EQ(json["battleTime"], "01:23");
    // The list keeps the order of nodesPerSide, so index 1 is the pair {1, 6}, with the side's
    // name added.
    EXPECT_EQ(json["nodesPerSide"][1], (nlohmann::json{{"parentId", 1}, {"side", "player"}, {"nodes", 6}}));
    EXPECT_EQ(Result("Scenario2", SimOutcome::Failed).ToJson()["error"], "no folder");
}

TEST(SimBattleResultTest, JsonReadsBackToTheSameJson) {
    // Runs through all four outcomes because the fields differ between them: error, for one, is
    // written only for a failed run.
    for (SimOutcome outcome : {SimOutcome::Won, SimOutcome::Lost, SimOutcome::Unfinished, SimOutcome::Failed}) {
        const nlohmann::json json = Result("Scenario2", outcome).ToJson();
        const std::optional<SimBattleResult> read = SimBattleResult::FromJson(json);
        ASSERT_TRUE(read.has_value()) << json.dump();
        // Compares the two JSON values, so a field that FromJson dropped or altered would show up
        // here.
        EXPECT_EQ(read->ToJson(), json);
    }
}

TEST(SimBattleResultTest, JsonOfAnotherShapeIsNoResult) {
    nlohmann::json good = Result("Scenario2", SimOutcome::Won).ToJson();
    // These three are wrong at the top level: a list, a plain string and an object without fields.
    std::vector<nlohmann::json> bad = {nlohmann::json::array(), nlohmann::json("won"), nlohmann::json::object()};
    for (const char* change :
         {"noResult", "unknownResult", "scenarioNumber", "starsText", "sidesNotAList", "sideWithoutNodes"}) {
        // Each change starts from a new copy of the good JSON, so a single fault must be enough
        // for a refusal.
        nlohmann::json json = good;
        // Made a std::string so that == below compares the text and not two pointers.
        const std::string which = change;
        if (which == "noResult") json.erase("result");
        if (which == "unknownResult") json["result"] = "draw";
        if (which == "scenarioNumber") json["scenario"] = 3;
        if (which == "starsText") json["stars"] = "three";
        if (which == "sidesNotAList") json["nodesPerSide"] = 4;
        // The fault sits inside one side's entry; it must reject the whole result, not just drop
        // that side.
        if (which == "sideWithoutNodes") json["nodesPerSide"][0]["nodes"] = "many";
        bad.push_back(json);
    }
    for (const nlohmann::json& json : bad) EXPECT_FALSE(SimBattleResult::FromJson(json).has_value()) << json.dump();
}

struct WinnerCase {
    const char* name;
    SimBattleResult result;
    const char* text;
};

void PrintTo(const WinnerCase& c, std::ostream* os) { *os << c.name; }

class SimWinnerTextTest : public testing::TestWithParam<WinnerCase> {};

TEST_P(SimWinnerTextTest, NamesTheSideThatWon) { EXPECT_EQ(GetParam().result.WinnerText(), GetParam().text); }

// A loss without a single winner. The text then has to come from the node counts: sides 2 and 4
// hold 3 and 1 nodes and are named, side 3 holds none and is left out, and so is side 0, the
// neutral one, despite its 2 nodes.
SimBattleResult LostToSeveral() {
    SimBattleResult result = Result("S", SimOutcome::Lost);
    result.winnerParentId.reset();
    result.nodesPerSide = {{0, 2}, {1, 0}, {2, 3}, {3, 0}, {4, 1}};
    return result;
}

INSTANTIATE_TEST_SUITE_P(Cases, SimWinnerTextTest,
                         testing::Values(WinnerCase{"Won", Result("S", SimOutcome::Won), "player"},
                                         WinnerCase{"LostToOne", Result("S", SimOutcome::Lost), "computer side 2"},
                                         WinnerCase{"LostToSeveral", LostToSeveral(), "computer sides 2, 4"},
                                         WinnerCase{"Unfinished", Result("S", SimOutcome::Unfinished), "none"},
                                         WinnerCase{"Failed", Result("S", SimOutcome::Failed), "none"}),
                         [](const testing::TestParamInfo<WinnerCase>& info) { return std::string(info.param.name); });

TEST(SimBattleResultTest, TimesPastAnHourKeepTheirHours) {
    EXPECT_EQ(SimBattleResult::TimeText(65000.0f), "01:05");
    // Rounded to the full minute; cutting off the fraction would give 00:59.
    EXPECT_EQ(SimBattleResult::TimeText(59999.6f), "01:00");
    // 3723 whole seconds are 1 h, 2 min and 3 s. The hours get no leading zero and appear only
    // when there are any.
    EXPECT_EQ(SimBattleResult::TimeText(3723456.0f), "1:02:03");
}

TEST(SimBattleResultTest, TheTextNamesScenarioWinnerTimeRewardsAndSides) {
    // Sides are listed even with 0 nodes, as computer side 2 shows.
    EXPECT_EQ(Result("Scenario2", SimOutcome::Won).ToText(),
              "Scenario:    Scenario2 (folder Scenario2, order 2, id 77)\n"
              "Seed:        5, the player's side played by the AI\n"
              "Result:      won\n"
              "Winner:      player\n"
              "Battle time: 01:23\n"
              "Stars:       2\n"
              "K-points:    105\n"
              "Nodes:       neutral: 1, player: 6, computer side 2: 0\n");
}

// What a child printed and how it ended, as the campaign reads it.
TEST(SimCampaignTest, AChildsJsonIsItsResultAndAnythingElseAFailureThatSaysWhy) {
    // The entry's id is 44 while Result uses 77, so the checks below can tell which of the two a
    // result was filled from.
    const ScenarioInfo entry("Scenario4", "KEY", 44);
    const SimBattleResult lost = Result("Scenario4", SimOutcome::Lost);
    const SimBattleResult read = SimCampaign::ReadChildResult(entry, lost.ToJson().dump() + "\n", 0, "");
    // A readable result is taken as the child printed it, so it keeps id 77 and is not overwritten
    // from the entry.
    EXPECT_EQ(read.ToJson(), lost.ToJson());

    // With no JSON to read, the name and id come from the entry. The error joins the lines of
    // stderr with " | " and skips the empty one.
    const SimBattleResult garbage =
        SimCampaign::ReadChildResult(entry, "Segmentation fault", 139, "line one\n\nthe game broke\n");
    EXPECT_EQ(garbage.outcome, SimOutcome::Failed);
    EXPECT_EQ(garbage.scenario, "Scenario4");
    EXPECT_EQ(garbage.scenarioId, 44);
    EXPECT_EQ(garbage.error, "the child exited with code 139 without a result: line one | the game broke");

    // With an empty stderr the message ends after "result", without the colon.
    EXPECT_EQ(SimCampaign::ReadChildResult(entry, "", 1, "").error, "the child exited with code 1 without a result");
}

// A child's output is read like a file: nothing in it may throw or turn into a number that
// the field cannot hold.
TEST(SimCampaignTest, AChildsJsonWithAValueNoFieldCanHoldIsAFailure) {
    const ScenarioInfo entry("Scenario4", "KEY", 44);
    using Pointer = nlohmann::json::json_pointer;
    // Covers plain numbers, a number nested inside one side and the whole list, as each is read at
    // a different depth.
    const Pointer fields[] = {Pointer("/kPoints"), Pointer("/winnerParentId"), Pointer("/seed"),
                              Pointer("/nodesPerSide/1/nodes"), Pointer("/nodesPerSide")};
    for (const Pointer& field : fields) {
        for (const hostilejson::Value& value : hostilejson::Values()) {
            SCOPED_TRACE(field.to_string() + ": " + value.name);
            nlohmann::json json = Result("Scenario4", SimOutcome::Lost).ToJson();
            // A placeholder is written first and then replaced in the dumped text, so the hostile
            // value reaches the parser exactly as spelled, even if a json object could not hold
            // it. The 9 is the placeholder's length, 7 letters and two quotes, and must change
            // with it.
            json[field] = "HOSTILE";
            std::string output = json.dump();
            output.replace(output.find("\"HOSTILE\""), 9, value.text);
            // The exit code passed is 0, so only the unusable output can turn this into a failure.
            const SimBattleResult read = SimCampaign::ReadChildResult(entry, output, 0, "");
            EXPECT_EQ(read.outcome, SimOutcome::Failed);
            EXPECT_EQ(read.scenario, "Scenario4");
        }
    }
}

// One row for each outcome. The second keeps order 2 from Result, so the others are set around it.
// 200000 ms is 03:20, and the unfinished row puts > before its 30:00 because the battle had not
// ended by then. The failed row shows dashes, and its error follows under the count.
TEST(SimCampaignTest, TheTableHasOneRowPerScenarioInOrderAndCountsTheWins) {
    SimBattleResult first = Result("First", SimOutcome::Won);
    first.orderNo = 1;
    SimBattleResult second = Result("SecondScenario", SimOutcome::Lost, 200000.0f);
    SimBattleResult third = Result("Third", SimOutcome::Unfinished, 1800000.0f);
    third.orderNo = 3;
    SimBattleResult fourth = Result("Fourth", SimOutcome::Failed);
    fourth.orderNo = 4;
    EXPECT_EQ(SimCampaign::Table({first, second, third, fourth}),
              "Order  Folder          Winner               Time  Stars  K-points\n"
              "    1  First           player              01:23      2       105\n"
              "    2  SecondScenario  computer side 2     03:20      0         0\n"
              "    3  Third           none               >30:00      0         0\n"
              "    4  Fourth          failed                  -      -         -\n"
              "The player won 1 of 4 scenarios.\n"
              "Fourth: no folder\n");
    const nlohmann::json array = SimCampaign::JsonArray({first, second});
    ASSERT_EQ(array.size(), 2u);
    EXPECT_EQ(array[0], first.ToJson());
    EXPECT_EQ(array[1], second.ToJson());
}

struct ResultExitCase {
    const char* name;
    std::vector<SimOutcome> outcomes;
    int exitCode;
};

void PrintTo(const ResultExitCase& c, std::ostream* os) { *os << c.name; }

class SimCampaignExitTest : public testing::TestWithParam<ResultExitCase> {};

TEST_P(SimCampaignExitTest, SucceedsOnlyWhenThePlayerWonEveryScenario) {
    std::vector<SimBattleResult> results;
    for (SimOutcome outcome : GetParam().outcomes) results.push_back(Result("S", outcome));
    EXPECT_EQ(SimCampaign::ExitCode(results), GetParam().exitCode);
}

// An empty list counts as a failure, so a campaign that played nothing cannot pass for one that
// won everything.
INSTANTIATE_TEST_SUITE_P(Cases, SimCampaignExitTest,
                         testing::Values(ResultExitCase{"AllWon", {SimOutcome::Won, SimOutcome::Won}, 0},
                                         ResultExitCase{"OneLost", {SimOutcome::Won, SimOutcome::Lost}, 1},
                                         ResultExitCase{"OneUnfinished", {SimOutcome::Unfinished, SimOutcome::Won}, 1},
                                         ResultExitCase{"OneFailed", {SimOutcome::Won, SimOutcome::Failed}, 1},
                                         ResultExitCase{"Nothing", {}, 1}),
                         [](const testing::TestParamInfo<ResultExitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SimCampaignTest, AChildPlaysItsFolderWithTheAIAndTheCampaignsSeedAndLimit) {
    sim::SimCampaignOptions options;
    options.seed = 12;
    // Must come out as "2.5", without the padding zeros that std::to_string would add.
    options.maxMinutes = 2.5f;
    // The folder's space stays inside one argument, with no quotes added.
    EXPECT_EQ(SimCampaign::ChildArguments("Scenario 1", options),
              (std::vector<std::string>{"play", "Scenario 1", "--seed", "12", "--player", "ai", "--json",
                                        "--max-minutes", "2.5"}));
}

// The bar is written into a memory stream.
class ProgressOutput {
public:
    ProgressOutput() : stream_(::open_memstream(&buffer_, &size_)) {}
    // The stream has to be closed before the buffer is freed, since closing it may still write to
    // the buffer. open_memstream leaves freeing to the caller.
    ~ProgressOutput() {
        std::fclose(stream_);
        std::free(buffer_);
    }
    std::FILE* Stream() const { return stream_; }
    // The pointer and size are up to date only after a flush or close, and a later write may move
    // the buffer, so the text is copied out.
    std::string Text() {
        std::fflush(stream_);
        return std::string(buffer_, size_);
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    // Has to stay last: members are initialised in this order, and open_memstream keeps the
    // addresses of the two above. Declared first, it could have its values reset by their
    // initialisers.
    std::FILE* stream_;
};

TEST(SimProgressBarTest, TheLineShowsTheShareOfTheLimit) {
    // 450000 of 1800000 ms is a quarter. Of the 30 cells that makes 7.5, and the half cell is not
    // drawn.
    EXPECT_EQ(sim::SimProgressBar::Line(450000.0f, 1800000.0f), "[#######-----------------------]  25%  07:30 / 30:00");
    // About 111 percent of the limit: the bar and the percentage stop at 100, while the clock goes
    // on to 33:20.
    EXPECT_EQ(sim::SimProgressBar::Line(2000000.0f, 1800000.0f),
              "[##############################] 100%  33:20 / 30:00");
}

TEST(SimProgressBarTest, AMinuteOfFramesRedrawsAboutOncePerSecondAndClearsAtTheEnd) {
    ProgressOutput output;
    {
        // The inner braces destroy the bar before the text is read, since the clearing is written
        // when the bar ends.
        sim::SimProgressBar bar(true, 1800000.0f, output.Stream());
        // 3601 updates from 0 to 60000 ms touch the seconds 0 to 60, so 61 lines are drawn, far
        // fewer than the updates.
        for (int frame = 0; frame <= 3600; ++frame) bar.Update(static_cast<float>(frame) * 1000.0f / 60.0f);
    }
    const std::string text = output.Text();
    const auto redraws = std::count(text.begin(), text.end(), '\r');
    // Counts carriage returns, one for each line drawn and one for the clearing, 62 in all. The
    // lower bound leaves room for float rounding at the edges of a second.
    EXPECT_GE(redraws, 60);
    EXPECT_LE(redraws, 62) << "the 61 seconds' lines and the clearing";
    // Goes back to the line's start and erases to its end, so no part of the bar stays on the
    // terminal.
    EXPECT_TRUE(text.ends_with("\r\033[K"));
}

TEST(SimProgressBarTest, ADisabledBarWritesNothing) {
    ProgressOutput output;
    {
        sim::SimProgressBar bar(false, 1800000.0f, output.Stream());
        // Ten seconds of frames, enough for several redraws if the bar were enabled. The empty
        // output also shows that a disabled bar skips the clearing when it ends.
        for (int frame = 0; frame <= 600; ++frame) bar.Update(static_cast<float>(frame) * 1000.0f / 60.0f);
    }
    EXPECT_EQ(output.Text(), "");
}

}  // namespace
