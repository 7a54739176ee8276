/*
 * Waits for GameManager to report the main menu, then shows one notice for the damaged files the
 * store has listed since the last check. told_ is the number of list entries already dealt with,
 * which relies on the list growing only at its end.
 */
#include "ui/popups/SaveDamagedNotice.h"

#include <filesystem>
#include <vector>

#include "common/MementoFileStore.h"
#include "flow/GameManager.h"
#include "ui/popups/InfoNoticePopUpController.h"
#include "ui/popups/PopUpManager.h"

void SaveDamagedNotice::Start() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) return;
    OnSceneLabelChanged_ = game->OnSceneLabelChanged.Track<&SaveDamagedNotice::OnSceneLabelChanged>(this);
}

void SaveDamagedNotice::OnDestroy() { OnSceneLabelChanged_.Reset(); }

void SaveDamagedNotice::OnSceneLabelChanged(SceneLabel label) {
    if (label == SceneLabel::MAIN_MENU) ShowIfNeeded();
}

bool SaveDamagedNotice::ShowIfNeeded() {
    const MementoFileStore* store = MementoFileStore::Current();
    if (store == nullptr) return false;
    const std::vector<MementoFileStore::DamagedFile>& damaged = store->DamagedFilesMovedAside();
    if (told_ >= damaged.size()) return false;
    // Each folder once, then the names kept in it: whole paths are too long for one line.
    std::string kept;
    std::string folder;
    for (std::size_t i = told_; i < damaged.size(); ++i) {
        if (damaged[i].recovered) continue;
        const std::filesystem::path path(damaged[i].keptAs);
        // Files kept as a/x, a/y and b/z give the lines a/, x, y, b/ and z. The empty test makes
        // the first file write its folder even when that folder's name is empty.
        if (kept.empty() || path.parent_path().string() != folder) {
            folder = path.parent_path().string();
            if (!kept.empty()) kept += '\n';
            kept += folder + "/";
        }
        kept += "\n" + path.filename().string();
    }
    // Recovered files are counted too, so the next check starts after them.
    told_ = damaged.size();
    if (kept.empty()) return false;
    PopUpManager* popUps = PopUpManager::Instance();
    auto* notice = popUps != nullptr ? popUps->ShowPopUp<InfoNoticePopUpController>(noticePopUp, false) : nullptr;
    if (notice == nullptr) return false;
    notice->RefreshPopUp(kTitleKey, kInfoKey, kept);
    return true;
}
