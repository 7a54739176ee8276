/*
 * Shows one scenario as a row in a selection list, open or locked, and reports a click on it to a
 * listener. SetInfo does the main work: it caches the scenario, decides whether it is open and
 * sets the texts, colours and button to match. The cached scenario and lock state then serve
 * RefreshName after a change of language and SelectedScenario on a click. The static helpers build
 * the texts and can be used without an element.
 */
#include "ui/popups/MainMenuScenarioElement.h"

#include <cctype>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "content/LanguageManager.h"
#include "progression/LevelProgression.h"
#include "progression/PlayerLvlInfo.h"
#include "progression/PlayerManager.h"
#include "scenarios/ScenariosContentSettings.h"
#include "ui/menu/ScenarioUILockedState.h"

namespace {

constexpr const char* kFilledStar = "\u2605";
constexpr const char* kHollowStar = "\u2606";
constexpr int kMaxStars = 3;
constexpr int kFirstOrderNo = Corvane::GUI::LvlSelect::ScenarioUILockedState::FIRST_SCENARIO_NO;

}  // namespace

void MainMenuScenarioElement::Awake() {
    if (button == nullptr) button = GetComponent<engine::Button>();
    if (button != nullptr) buttonClick_ = button->OnClick.Track<&MainMenuScenarioElement::SelectedScenario>(this);
}

void MainMenuScenarioElement::OnDestroy() { buttonClick_.Reset(); }

void MainMenuScenarioElement::OnEnable() {
    LanguageManager* language = LanguageManager::Instance();
    if (language == nullptr) return;
    // Followed only between OnEnable and OnDisable, unlike the click, which is held from Awake to
    // OnDestroy.
    languageChange_ = language->OnLanguageChange.Track<&MainMenuScenarioElement::RefreshName>(this);
}

void MainMenuScenarioElement::OnDisable() { languageChange_.Reset(); }

void MainMenuScenarioElement::RefreshName() {
    if (scenarioName == nullptr) return;
    scenarioName->SetText(locked_ ? LockedLabelFor(cachedInfo_) : LabelFor(cachedInfo_));
}

void MainMenuScenarioElement::SetInfo(const ScenarioInfo& scenarioInfo, IScenarioSelectListener* listener) {
    cachedInfo_ = scenarioInfo;
    listener_ = listener;
    // The cache and the lock state must be set before RefreshName, which reads both to choose the
    // label.
    locked_ = !IsOpen(scenarioInfo);
    RefreshName();
    if (starsText != nullptr) starsText->SetText(locked_ ? std::string() : StarsFor(scenarioInfo.ScenarioId()));
    if (lockerIconObj != nullptr) lockerIconObj->SetActive(locked_);
    if (button != nullptr) button->interactable = !locked_;
    if (scenarioName != nullptr) {
        // The open colour is taken from the widget on the first call, before any locked colour is
        // painted over it. An element reused for an open scenario after a locked one can then get
        // its own colour back; the background works the same way.
        if (!openTextColor_) openTextColor_ = scenarioName->GetColor();
        scenarioName->SetColor(locked_ ? lockedTextColor : *openTextColor_);
    }
    if (background != nullptr) {
        if (!openBackgroundColor_) openBackgroundColor_ = background->GetColor();
        background->SetColor(locked_ ? lockedBackgroundColor : *openBackgroundColor_);
    }
}

void MainMenuScenarioElement::SelectedScenario() {
    // Repeats the lock check, so a call that does not depend on the button being interactable
    // still cannot select a locked scenario.
    if (locked_ || listener_ == nullptr) return;
    listener_->OnScenarioSelected(cachedInfo_);
}

bool MainMenuScenarioElement::IsOpen(const ScenarioInfo& scenarioInfo) {
    // The first scenario is open even without a player manager; for the others a missing manager
    // means locked.
    if (scenarioInfo.OrderNo() == kFirstOrderNo) return true;
    const PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) return false;
    return LevelProgression::IsScenarioOpen(scenarioInfo, ScenariosContentSettings::Instance().ScenariosCollection(),
                                            player->Wallet());
}

std::string MainMenuScenarioElement::LockedLabelFor(const ScenarioInfo& scenarioInfo) {
    using Corvane::GUI::LvlSelect::ScenarioUILockedState;
    return fmt::format("{}. {}", scenarioInfo.OrderNo(), ScenarioUILockedState::LOCKED_LVL_NAME);
}

std::string MainMenuScenarioElement::LabelFor(const ScenarioInfo& scenarioInfo) {
    const std::string& key = scenarioInfo.ScenarioNameKey();
    std::string name = CommonExtensions::Localize(key);
    if (name.empty() || name == key) name = ReadableDirectoryName(scenarioInfo.ScenarioDirectoryName());
    return fmt::format("{}. {}", scenarioInfo.OrderNo(), name);
}

std::string MainMenuScenarioElement::ReadableDirectoryName(const std::string& directoryName) {
    std::string readable;
    readable.reserve(directoryName.size() + 2);
    for (std::size_t i = 0; i < directoryName.size(); ++i) {
        // The character functions below need a non-negative value, which a plain char above 127
        // may not be.
        const auto c = static_cast<unsigned char>(directoryName[i]);
        if (c == '_' || c == '-') {
            readable.push_back(' ');
            continue;
        }
        if (i > 0) {
            const auto previous = static_cast<unsigned char>(directoryName[i - 1]);
            // "Level12_NorthGate" becomes "Level 12 North Gate": a space goes in between l and 1
            // and between h and G, and the underscore turns into one. A digit followed by a
            // letter, or a run of capitals, is not split.
            const bool letterToDigit = std::isalpha(previous) != 0 && std::isdigit(c) != 0;
            const bool lowerToUpper = std::islower(previous) != 0 && std::isupper(c) != 0;
            if (letterToDigit || lowerToUpper) readable.push_back(' ');
        }
        readable.push_back(static_cast<char>(c));
    }
    return readable;
}

std::string MainMenuScenarioElement::StarsFor(int scenarioId) {
    const PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) return {};
    const PlayerData::PlayerLvlInfo* finished = player->Wallet().GetFinishedLvl(scenarioId);
    // A scenario not yet finished gets no stars at all, not three hollow ones.
    if (finished == nullptr) return {};
    const int won = static_cast<int>(finished->RewardStars());
    std::string stars;
    // With 2 stars won this gives two filled and one hollow; the length stays at kMaxStars
    // whatever the record says.
    for (int star = 0; star < kMaxStars; ++star) stars += star < won ? kFilledStar : kHollowStar;
    return stars;
}
