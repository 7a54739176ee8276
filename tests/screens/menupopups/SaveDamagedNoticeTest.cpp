/*
 * Starts the game on a save folder prepared by the test and looks at what the main menu tells the
 * player about it. A save cut off in the middle must open one notice that names the folder and the
 * new file name, and a later return to the menu must not open it again. A sound save, or a damaged
 * one with a good backup beside it, must open none and keep the points. The files have to be in
 * place before Start, since the state is read on the way to the menu.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "progression/PlayerManager.h"
#include "screens/menupopups/MenuGameRun.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/LocalizedText.h"
#include "ui/popups/InfoNoticePopUpController.h"
#include "ui/popups/SaveDamagedNotice.h"

namespace {

using menutest::MenuGameRun;

// Null both when no overlapping pop-up is open and when the open one is of another kind, so a null
// result says just that this notice is absent.
InfoNoticePopUpController* Notice() {
    return dynamic_cast<InfoNoticePopUpController*>(MenuGameRun::PopUps().OverlapPopUp());
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed at the
// end of the statement, before the game can open the file.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The player's state as the game writes it: a run that reaches the menu and is closed.
void WriteGoodSave(MenuGameRun& run) {
    run.Start();
    ASSERT_TRUE(run.RunUntil([] { return MenuGameRun::Scene() == SceneLabel::MAIN_MENU; }));
    PlayerManager::Instance()->Wallet().AddKPoints(321);
    GameManager::Instance()->SaveGame();
}

TEST(SaveDamagedNoticeTest, ADamagedSaveIsToldOnceInTheMenuWithWhereItWasKept) {
    MenuGameRun run;
    const std::filesystem::path player = run.SaveFolder() / "PlayerManagerSave.corVane";
    // The text stops inside a string value, like a write that was interrupted, so it cannot be
    // parsed as a whole document.
    Write(player, "{\"format\": \"corvane-memento\", \"version\": 1, \"type\": \"PlayerManagerMem");
    run.Start();
    ASSERT_TRUE(run.RunUntil([] { return MenuGameRun::Scene() == SceneLabel::MAIN_MENU; }));
    run.Frames(30);

    InfoNoticePopUpController* notice = Notice();
    ASSERT_NE(notice, nullptr) << "the player is told in the menu";
    const InfoNoticePopUpView& view = *notice->NoticeView();
    EXPECT_EQ(view.mainText->LocalizedKey(), SaveDamagedNotice::kInfoKey);
    const std::string shownInfo = view.mainText->GetComponent<engine::Text>()->GetText();
    EXPECT_NE(shownInfo, SaveDamagedNotice::kInfoKey) << "the message has a text";
    const std::string detail = view.detailText->GetText();
    EXPECT_NE(detail.find(run.SaveFolder().string()), std::string::npos) << detail;
    // The expected name ends at the dash; what follows it is left open, so the test does not
    // depend on the rest of the name.
    EXPECT_NE(detail.find("PlayerManagerSave.corVane.damaged-"), std::string::npos) << detail;
    EXPECT_FALSE(std::filesystem::exists(player)) << "moved aside";
    EXPECT_EQ(PlayerManager::Instance()->Wallet().KPointsAmmount(), 0) << "a fresh start";

    run.Click(*view.okButton->GetComponent<engine::RectTransform>());
    run.Frames(20);
    EXPECT_EQ(Notice(), nullptr) << "OK closes it";

    // Back in the menu once more: nothing new to tell.
    int menus = 0;
    // The address of the counter serves as the subscription key, and the same address removes it
    // below, before the local goes out of scope.
    GameManager::Instance()->OnSceneLabelChanged.Subscribe(&menus, [&menus](SceneLabel label) {
        if (label == SceneLabel::MAIN_MENU) ++menus;
    });
    // The scene label is already MAIN_MENU here, so waiting for that value would end at once.
    // Counting label changes proves that the menu was really entered again.
    GameManager::Instance()->LoadMenuScene();
    ASSERT_TRUE(run.RunUntil([&menus] { return menus == 1; }));
    run.Frames(30);
    EXPECT_EQ(Notice(), nullptr) << "told once";
    GameManager::Instance()->OnSceneLabelChanged.Unsubscribe(&menus);
}

TEST(SaveDamagedNoticeTest, AGoodSaveOrARecoveredOneBringsNoNotice) {
    struct SaveCase {
        const char* name;
        bool damageTheFile;
    };
    for (const SaveCase& save : {SaveCase{"good save", false}, SaveCase{"damaged, backup good", true}}) {
        SCOPED_TRACE(save.name);
        // Declared outside the inner block because the first run's own folder belongs to that run;
        // the copied save has to outlast it.
        ScratchFolder kept;
        {
            MenuGameRun first;
            WriteGoodSave(first);
            // A second save keeps the first as the backup.
            GameManager::Instance()->SaveGame();
            ASSERT_TRUE(std::filesystem::exists(first.SaveFolder() / "PlayerManagerSave.corVane.bak"));
            std::filesystem::copy(first.SaveFolder(), kept.Path(), std::filesystem::copy_options::recursive);
        }
        MenuGameRun second;
        // A recursive copy creates the target folder itself but not its parents, so the data
        // folder must exist first.
        std::filesystem::create_directories(second.DataFolder());
        std::filesystem::copy(kept.Path(), second.SaveFolder(), std::filesystem::copy_options::recursive);
        // Just the main file is overwritten. The .bak copied along with it stays intact, so the
        // 321 points expected below can come from the backup alone.
        if (save.damageTheFile) Write(second.SaveFolder() / "PlayerManagerSave.corVane", "{broken");
        second.Start();
        ASSERT_TRUE(second.RunUntil([] { return MenuGameRun::Scene() == SceneLabel::MAIN_MENU; }));
        second.Frames(30);
        EXPECT_EQ(Notice(), nullptr);
        EXPECT_EQ(PlayerManager::Instance()->Wallet().KPointsAmmount(), 321) << "the progress is there";
    }
}

}  // namespace
