/*
 * Builds the confirmation, win and lose pop-ups in code and registers a builder for each under its
 * template name. A builder lists the paths it needs, has BuildLayout make the object tree from the
 * layout file, then adds the model, the view with its widgets filled in, and the controller with
 * its priority. The win and lose builders share their star, time, chart and note parts through
 * ResultBinds, BindResultParts and AddResultNote. The registered builders hold the UILayoutFiles
 * together, so it lives as long as any of them.
 */
#include "ui/popups/ResultPopUpTemplates.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/UILayoutFiles.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/framework/LayoutBuilder.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/TimedNote.h"
#include "ui/popups/BattleSummaryChart.h"
#include "ui/popups/InfoOKCancelPopUpController.h"
#include "ui/popups/LosePopUpController.h"
#include "ui/popups/StartElementInfo.h"
#include "ui/popups/WinPopUpController.h"

namespace {

using ResultKind = UILayoutComponent::Kind;

// These paths are repeated as the keys of the parts.Get calls below, so a renamed node must be
// changed here, there and in the layout file together.
const std::array<UILayoutBind, 3> kOkCancelBinds{{
    {"Backdrop/PanelEdge/Panel/MainText", ResultKind::LocalizedText},
    {"Backdrop/PanelEdge/Panel/AcceptButton", ResultKind::Button},
    {"Backdrop/PanelEdge/Panel/CancelButton", ResultKind::Button},
}};

void BuildInfoOKCancelPopUp(UILayoutFiles& files, engine::Object& root) {
    const LayoutParts parts = BuildLayout(root, files.Layout(ResultPopUpTemplates::kOkCancelPopUp, kOkCancelBinds));
    root.AddComponent<InfoOKCancelPopUpModel>();
    auto* view = root.AddComponent<InfoOkCancelPopUpView>();
    view->mainText = parts.Get<LocalizedText>("Backdrop/PanelEdge/Panel/MainText");
    view->acceptButton = parts.Get<ButtonBase>("Backdrop/PanelEdge/Panel/AcceptButton");
    view->cancelButton = parts.Get<ButtonBase>("Backdrop/PanelEdge/Panel/CancelButton");
    // Each colour comes as a normal and pressed pair, looked up by theme name whenever a pop-up is
    // built. The view's plain pair is fed from the theme's Secondary entries.
    view->primaryColor = files.ThemeColor("PrimaryButton");
    view->primaryPressedColor = files.ThemeColor("PrimaryPressed");
    view->plainColor = files.ThemeColor("SecondaryButton");
    view->plainPressedColor = files.ThemeColor("SecondaryPressed");
    view->destructiveColor = files.ThemeColor("DestructiveButton");
    view->destructivePressedColor = files.ThemeColor("DestructivePressed");
    // The priority is set while the template is built, so it is there before PopUpManager places
    // the new pop-up. PopUpModel reads it too: a pop-up marked OVERLAP ignores the overlap events
    // it causes itself.
    root.AddComponent<InfoOKCancelPopUpController>()->prority = PopUpPrority::OVERLAP;
}

constexpr const char* kResultPanel = "Backdrop/PanelEdge/Panel";
// The order matters: the index in this array becomes the index in SharedResultParts::stars, and
// the views take 0, 1 and 2 as their first, second and third star.
constexpr std::array<const char*, 3> kResultStars{"FirstStar", "SecondStar", "ThirdStar"};

// Makes a full path from one relative to the panel: TimeRow/Value gives
// Backdrop/PanelEdge/Panel/TimeRow/Value. Binding and lookup both go through it, so the two
// spellings cannot drift apart.
std::string ResultPath(std::string_view part) { return std::string(kResultPanel) + "/" + std::string(part); }

// What both results bind: the stars, the time rows, the summary's place and the note, then
// their own parts.
std::vector<UILayoutBind> ResultBinds(const std::vector<std::pair<std::string, ResultKind>>& own) {
    // Gives 13 shared binds, three for each of the three stars and four more, followed by the
    // caller's own: 19 for a win, 16 for a loss.
    std::vector<UILayoutBind> binds;
    for (const char* star : kResultStars) {
        binds.push_back({ResultPath(std::string("Stars/") + star + "/Image"), ResultKind::Image});
        binds.push_back({ResultPath(std::string("Stars/") + star + "/Time"), ResultKind::Text});
        // An empty kind names a place without asking for a widget on it. The star's node later
        // receives a StartElementInfo, and the chart's place below is fetched as a RectTransform.
        binds.push_back({ResultPath(std::string("Stars/") + star), std::nullopt});
    }
    binds.push_back({ResultPath("TimeRow/Value"), ResultKind::Text});
    binds.push_back({ResultPath("DevTimeRow/Value"), ResultKind::Text});
    binds.push_back({ResultPath("SummaryChart"), std::nullopt});
    binds.push_back({ResultPath("AdvertNote"), ResultKind::Text});
    for (const auto& [path, kind] : own) binds.push_back({ResultPath(path), kind});
    return binds;
}

// The star elements made for one pop-up, in the order of kResultStars. The pointers are only
// carried to the view; the components belong to the star nodes.
struct SharedResultParts {
    std::array<StartElementInfo*, 3> stars{};
};

// Turns the three bound star nodes into StartElementInfo components. It needs parts built from a
// ResultBinds list, since it looks up the paths which that function put there.
SharedResultParts BindResultParts(const LayoutParts& parts) {
    SharedResultParts shared;
    for (std::size_t i = 0; i < kResultStars.size(); ++i) {
        const std::string star = ResultPath(std::string("Stars/") + kResultStars[i]);
        auto* element = parts.Node(star)->AddComponent<StartElementInfo>();
        element->starImageRoot = parts.Get<engine::Image>(star + "/Image");
        element->timeText = parts.Get<engine::Text>(star + "/Time");
        // Every star leaves the build locked; nothing in this step marks one as earned.
        element->SetLockedStatus();
        shared.stars[i] = element;
    }
    return shared;
}

// A hidden line on the panel, shown for a moment by the root's TimedNote.
TimedNote* AddResultNote(engine::Object& root, const LayoutParts& parts) {
    auto* note = root.AddComponent<TimedNote>();
    note->text = parts.Get<engine::Text>(ResultPath("AdvertNote"));
    return note;
}

// Takes the shared pointer rather than a plain reference because the chart is handed the files as
// well and may need them after this build has ended.
void BuildWinPopUp(const std::shared_ptr<UILayoutFiles>& sharedFiles, engine::Object& root) {
    UILayoutFiles& files = *sharedFiles;
    // Being static, the list is put together on the first win pop-up and reused by the later ones.
    // The relative paths get the panel's prefix inside ResultBinds.
    static const std::vector<UILayoutBind> binds = ResultBinds({
        {"KPointsRow/Value", ResultKind::Text},
        {"ShareButton", ResultKind::Button},
        {"AdvertButton", ResultKind::Button},
        {"ExitButton", ResultKind::Button},
        {"NextButton", ResultKind::Button},
        {"NextDelay", ResultKind::Text},
    });
    const LayoutParts parts = BuildLayout(root, files.Layout(ResultPopUpTemplates::kWinPopUp, binds));
    const SharedResultParts shared = BindResultParts(parts);

    root.AddComponent<WinPopUpModel>();
    auto* view = root.AddComponent<WinPopUpVIew>();
    view->kPointsValueText = parts.Get<engine::Text>(ResultPath("KPointsRow/Value"));
    view->mainTimeText = parts.Get<engine::Text>(ResultPath("TimeRow/Value"));
    view->devTimeText = parts.Get<engine::Text>(ResultPath("DevTimeRow/Value"));
    view->nextLvlDelayTimeText = parts.Get<engine::Text>(ResultPath("NextDelay"));
    view->nextLvlButton = parts.Get<ButtonBase>(ResultPath("NextButton"));
    view->firstStarElement = shared.stars[0];
    view->secondStarElement = shared.stars[1];
    view->thirdStarElement = shared.stars[2];
    view->exitButton = parts.Get<ButtonBase>(ResultPath("ExitButton"));
    view->shareButton = parts.Get<ButtonBase>(ResultPath("ShareButton"));
    view->adButton = parts.Get<ButtonBase>(ResultPath("AdvertButton"));
    view->summaryChartArea = parts.Get<engine::RectTransform>(ResultPath("SummaryChart"));
    // With no chart area the preparation is skipped and the rest of the pop-up is still built.
    if (view->summaryChartArea != nullptr)
        BattleSummaryChart::Prepare(view->summaryChartArea->GetObject(), sharedFiles);
    view->advertNote = AddResultNote(root, parts);
    root.AddComponent<WinPopUpController>()->prority = PopUpPrority::HIGH;
}

void BuildLosePopUp(const std::shared_ptr<UILayoutFiles>& sharedFiles, engine::Object& root) {
    UILayoutFiles& files = *sharedFiles;
    // A separate static list from the win's, with the lose pop-up's own three buttons after the
    // shared parts.
    static const std::vector<UILayoutBind> binds = ResultBinds({
        {"ExitButton", ResultKind::Button},
        {"ScenariosButton", ResultKind::Button},
        {"RetryButton", ResultKind::Button},
    });
    const LayoutParts parts = BuildLayout(root, files.Layout(ResultPopUpTemplates::kLosePopUp, binds));
    const SharedResultParts shared = BindResultParts(parts);

    root.AddComponent<LosePopUpModel>();
    auto* view = root.AddComponent<LosePopUpView>();
    view->mainTimeText = parts.Get<engine::Text>(ResultPath("TimeRow/Value"));
    view->devTimeText = parts.Get<engine::Text>(ResultPath("DevTimeRow/Value"));
    view->firstStarElement = shared.stars[0];
    view->secondStarElement = shared.stars[1];
    view->thirdStarElement = shared.stars[2];
    view->exitButton = parts.Get<ButtonBase>(ResultPath("ExitButton"));
    view->retryButton = parts.Get<ButtonBase>(ResultPath("RetryButton"));
    view->scenarioSelectButton = parts.Get<ButtonBase>(ResultPath("ScenariosButton"));
    view->summaryChartArea = parts.Get<engine::RectTransform>(ResultPath("SummaryChart"));
    if (view->summaryChartArea != nullptr)
        BattleSummaryChart::Prepare(view->summaryChartArea->GetObject(), sharedFiles);
    view->advertNote = AddResultNote(root, parts);
    auto* controller = root.AddComponent<LosePopUpController>();
    // The same rank as the win pop-up, so by the manager's rule the later of the two results
    // replaces the earlier, while a NORMAL pop-up (5 against 15) does not replace either.
    controller->prority = PopUpPrority::HIGH;
    controller->infoPopBodyText = "GUI_SKIP_LVL_INFO";
}

}  // namespace

// Makes one UILayoutFiles for all three templates; use the other overload to share one with
// further screens.
void ResultPopUpTemplates::Register(engine::Templates& templates) {
    Register(templates, std::make_shared<UILayoutFiles>());
}

void ResultPopUpTemplates::Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files) {
    // Wraps a builder that needs the files only during the build. The inner lambda copies the
    // shared pointer and the function pointer, because it runs long after this call has returned
    // and its locals are gone.
    const auto add = [&](std::string_view name, void (*build)(UILayoutFiles&, engine::Object&)) {
        templates.Register(std::string(name), [files, build](engine::Object& root) { build(*files, root); });
    };
    add(kOkCancelPopUp, BuildInfoOKCancelPopUp);
    // The result dialogs' charts follow the files on a reload.
    templates.Register(std::string(kWinPopUp), [files](engine::Object& root) { BuildWinPopUp(files, root); });
    // The result builders take the shared pointer itself, which does not fit the signature that
    // add accepts, so they are registered directly.
    templates.Register(std::string(kLosePopUp), [files](engine::Object& root) { BuildLosePopUp(files, root); });
}
