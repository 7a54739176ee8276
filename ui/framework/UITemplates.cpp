#include "ui/framework/UITemplates.h"

#include <memory>
#include <string>

#include "content/UILayoutFiles.h"

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/framework/FadeInAnimation.h"
#include "ui/framework/FadeOutAnimation.h"
#include "ui/menu/LvlSelectTemplates.h"
#include "ui/menu/MainMenuTemplates.h"
#include "ui/menu/TechnologyTreeTemplates.h"
#include "ui/popups/EntryTemplates.h"
#include "ui/popups/LoadingPopUpController.h"
#include "ui/popups/MenuPopUpTemplates.h"
#include "ui/popups/PopUpManager.h"
#include "ui/popups/ResultPopUpTemplates.h"
#include "ui/popups/SaveDamagedNotice.h"
#include "ui/popups/ScenarioRefusedNotice.h"
#include "ui/tutorial/TutorialTemplates.h"

namespace {

constexpr float kFadeS = 0.2f;

void BuildLoadingPopUp(engine::Object& root) {
    root.AddComponent<engine::RectTransform>();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->sortingOrder = 100;
    // The backdrop covers the whole window; the bar stays at its centre.
    canvas->fillWindow = true;
    auto* group = root.AddComponent<engine::CanvasGroup>();

    // A full-screen backdrop keeps the pointer off the scene while it loads.
    engine::Object& backdrop = *root.GetEngine().CreateObject("Backdrop", &root);
    backdrop.AddComponent<engine::RectTransform>()->Stretch();
    auto* backdropImage = backdrop.AddComponent<engine::Image>();
    backdropImage->SetColor({0.0f, 0.0f, 0.0f, 0.8f});

    // The bar sits at the screen's centre: a dark track with the fill over it.
    engine::Object& track = *root.GetEngine().CreateObject("BarTrack", &backdrop);
    track.AddComponent<engine::RectTransform>()->SetSizeDelta({800.0f, 40.0f});
    track.AddComponent<engine::Image>()->SetColor({0.13f, 0.15f, 0.22f, 1.0f});
    engine::Object& bar = *root.GetEngine().CreateObject("FillBar", &track);
    bar.AddComponent<engine::RectTransform>()->Stretch();
    auto* fill = bar.AddComponent<engine::Image>();
    fill->SetColor({0.32f, 0.68f, 1.0f, 1.0f});
    fill->SetType(engine::Image::Type::Filled);

    // Into a battle: the scenario's number and name above the bar, its star times below.
    engine::Object& info = *root.GetEngine().CreateObject("ScenarioInfo", &backdrop);
    auto* infoRect = info.AddComponent<engine::RectTransform>();
    infoRect->Stretch();
    infoRect->raycastTarget = false;
    const auto addLoadingLine = [&info](const char* name, float y, float fontSize, const engine::Color& color) {
        engine::Object& line = *info.GetEngine().CreateObject(name, &info);
        auto* rect = line.AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({1400.0f, fontSize * 1.5f});
        rect->SetAnchoredPosition({0.0f, y});
        rect->raycastTarget = false;
        auto* text = line.AddComponent<engine::Text>();
        text->SetFontSize(fontSize);
        text->SetColor(color);
        text->SetAlignment(engine::Text::Alignment::Center);
        return text;
    };
    auto* loading = root.AddComponent<LoadingPopUpVIew>();
    loading->fillBar = fill;
    loading->backdrop = backdropImage;
    loading->scenarioInfoRoot = &info;
    loading->scenarioNumberText = addLoadingLine("Number", -240.0f, 40.0f, {0.62f, 0.7f, 0.86f, 1.0f});
    loading->scenarioNameText = addLoadingLine("Name", -150.0f, 80.0f, {0.9f, 0.94f, 1.0f, 1.0f});
    loading->starTimesLabelText = addLoadingLine("StarTimesLabel", 110.0f, 34.0f, {0.62f, 0.7f, 0.86f, 1.0f});
    loading->starTimesText = addLoadingLine("StarTimes", 175.0f, 46.0f, {1.0f, 0.86f, 0.5f, 1.0f});
    info.SetActive(false);

    root.AddComponent<LoadingPopUpModel>();
    auto* controller = root.AddComponent<LoadingPopUpController>();
    controller->prority = PopUpPrority::VERY_HIGH;
    auto* fadeIn = root.AddComponent<FadeInAnimation>();
    fadeIn->rootCanvas = group;
    fadeIn->animationDurationS = kFadeS;
    auto* fadeOut = root.AddComponent<FadeOutAnimation>();
    fadeOut->rootCanvas = group;
    fadeOut->animationDurationS = kFadeS;
}

}  // namespace

void UITemplates::Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> layouts) {
    if (!layouts) layouts = std::make_shared<UILayoutFiles>();
    templates.Register(std::string(PopUpManager::kTypeName), [](engine::Object& root) {
        auto* manager = root.AddComponent<PopUpManager>();
        manager->loadingPopUp = std::string(kLoadingPopUp);
        manager->selectScenarioPopUp = std::string(EntryTemplates::kSelectScenarioPopUp);
        manager->tutorialPopUp = std::string(TutorialTemplates::kTutorialPopUp);
        manager->gameMenuPopUp = std::string(MenuPopUpTemplates::kGameMenuPopUp);
        manager->settingsPopUp = std::string(MenuPopUpTemplates::kSettingsPopUp);
        manager->creditsPopUp = std::string(MenuPopUpTemplates::kCreditsPopUp);
        root.AddComponent<SaveDamagedNotice>()->noticePopUp = std::string(MenuPopUpTemplates::kNoticePopUp);
        root.AddComponent<ScenarioRefusedNotice>()->noticePopUp = std::string(MenuPopUpTemplates::kNoticePopUp);
        manager->okCancelPopUp = std::string(ResultPopUpTemplates::kOkCancelPopUp);
        manager->winPopUp = std::string(ResultPopUpTemplates::kWinPopUp);
        manager->loosePopUp = std::string(ResultPopUpTemplates::kLosePopUp);
    });
    templates.Register(std::string(kLoadingPopUp), BuildLoadingPopUp);
    EntryTemplates::Register(templates, layouts);
    MainMenuTemplates::Register(templates, layouts);
    MenuPopUpTemplates::Register(templates, layouts);
    ResultPopUpTemplates::Register(templates, layouts);
    LvlSelectTemplates::Register(templates, layouts);
    TechnologyTreeTemplates::Register(templates, layouts);
    TutorialTemplates::Register(templates, layouts);
}
