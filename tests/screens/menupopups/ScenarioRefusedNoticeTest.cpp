/*
 * Damages the map of an unpacked scenario while the menu is showing, asks the game to load it, and
 * checks that the refusal is explained and the menu remains. The first start has to come before
 * the damage, because it is what puts the scenario files into the data folder.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "screens/menupopups/MenuGameRun.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/LocalizedText.h"
#include "ui/popups/InfoNoticePopUpController.h"
#include "ui/popups/ScenarioRefusedNotice.h"

namespace {

using menutest::MenuGameRun;

InfoNoticePopUpController* RefusalNoticeShown() {
    return dynamic_cast<InfoNoticePopUpController*>(MenuGameRun::PopUps().OverlapPopUp());
}

// A scenario whose map file is damaged is refused; the player sees why and stays in the menu.
TEST(ScenarioRefusedNoticeTest, ARefusedScenarioSaysWhyAndTheMenuStays) {
    MenuGameRun run;
    run.Start();
    ASSERT_TRUE(run.RunUntil([] { return MenuGameRun::Scene() == SceneLabel::MAIN_MENU; }));
    run.Frames(30);
    // With no notice open beforehand, the one found later must come from the refused load.
    ASSERT_EQ(RefusalNoticeShown(), nullptr);

    const std::filesystem::path map = run.DataFolder() / "Scenarios" / "Scenario01" / "MapManagerSave.corVane";
    ASSERT_TRUE(std::filesystem::exists(map)) << "the official scenarios are unpacked at the start";
    // Truncation leaves nothing of the good map behind the broken start, so the file ends in the
    // middle of a string.
    std::ofstream(map, std::ios::binary | std::ios::trunc) << "{\"format\": \"corvane-mem";
    GameManager::Instance()->LoadGameScene("Scenario01", false);
    run.Frames(30);

    InfoNoticePopUpController* notice = RefusalNoticeShown();
    ASSERT_NE(notice, nullptr) << "a refused scenario would seem to ignore the tap";
    const InfoNoticePopUpView& view = *notice->NoticeView();
    EXPECT_EQ(view.titleText->LocalizedKey(), ScenarioRefusedNotice::kTitleKey);
    EXPECT_EQ(view.mainText->LocalizedKey(), ScenarioRefusedNotice::kInfoKey);
    const std::string detail = view.detailText->GetText();
    EXPECT_NE(detail.find("Scenario01/MapManagerSave.corVane"), std::string::npos) << detail;
    EXPECT_EQ(detail.find(run.DataFolder().string()), std::string::npos) << "whole paths stay in the log";
    // Walks the detail line by line, treating the end of the text as a last line break. For
    // "ab\ncd" it measures 0 to 2, then 3 to 5, and stops with start at 6. Lengths are counted in
    // bytes.
    for (std::size_t start = 0, end; start < detail.size(); start = end + 1) {
        end = detail.find('\n', start);
        if (end == std::string::npos) end = detail.size();
        EXPECT_LE(end - start, ScenarioRefusedNotice::kDetailLineLength) << detail;
    }
    EXPECT_EQ(MenuGameRun::Scene(), SceneLabel::MAIN_MENU) << "nothing was loaded";

    run.Click(*view.okButton->GetComponent<engine::RectTransform>());
    run.Frames(20);
    EXPECT_EQ(RefusalNoticeShown(), nullptr) << "OK closes it";
}

}  // namespace
