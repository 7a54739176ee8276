/*
 * Turns each refusal reported by ScenariosManager into a notice pop-up, subscribing in Start and
 * letting go in OnDestroy. The reason has its paths shortened first and is wrapped afterwards, so
 * the line lengths fit the text that is shown.
 */
#include "ui/popups/ScenarioRefusedNotice.h"

#include <filesystem>
#include <sstream>

#include "scenarios/ScenariosManager.h"
#include "ui/popups/InfoNoticePopUpController.h"
#include "ui/popups/InfoOkCancelPopUpView.h"
#include "ui/popups/PopUpManager.h"

void ScenarioRefusedNotice::Start() {
    ScenariosManager* scenarios = ScenariosManager::Instance();
    if (scenarios == nullptr) return;
    OnScenarioRefused_ = scenarios->OnScenarioRefused.Track<&ScenarioRefusedNotice::OnScenarioRefused>(this);
}

void ScenarioRefusedNotice::OnDestroy() { OnScenarioRefused_.Reset(); }

std::string ScenarioRefusedNotice::ShortenPaths(const std::string& text) {
    // Reading word by word turns any run of spaces or line breaks into one space. A word with a
    // slash is taken as a path: /data/maps/m1/map.json becomes m1/map.json, while /map.json has no
    // folder name and becomes map.json.
    std::istringstream words(text);
    std::string word;
    std::string result;
    while (words >> word) {
        if (word.find('/') != std::string::npos) {
            const std::filesystem::path path(word);
            const std::filesystem::path parent = path.parent_path().filename();
            word = parent.empty() ? path.filename().string() : (parent / path.filename()).string();
        }
        if (!result.empty()) result += ' ';
        result += word;
    }
    return result;
}

void ScenarioRefusedNotice::OnScenarioRefused(const std::string& why) {
    PopUpManager* popUps = PopUpManager::Instance();
    auto* notice = popUps != nullptr ? popUps->ShowPopUp<InfoNoticePopUpController>(noticePopUp, false) : nullptr;
    if (notice == nullptr) return;
    // The log keeps the whole paths; the notice names the folder and the file at fault, and
    // breaks the reason into lines itself because text widgets do not wrap.
    notice->RefreshPopUp(kTitleKey, kInfoKey, InfoOkCancelPopUpView::WrapToLines(ShortenPaths(why), kDetailLineLength));
}
