#include "ui/framework/LocalizedText.h"

#include "content/LanguageManager.h"

namespace {

bool IsBlankText(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

}  // namespace

engine::Text* LocalizedText::Widget() {
    if (text == nullptr) text = GetComponent<engine::Text>();
    return text;
}

void LocalizedText::Awake() { SetLocalizedContentText(); }

void LocalizedText::OnEnable() {
    LanguageManager* manager = LanguageManager::Instance();
    if (manager == nullptr) return;
    languageChange_ = manager->OnLanguageChange.Track<&LocalizedText::SetLocalizedContentText>(this);
    // The language may have changed while this widget was hidden.
    SetLocalizedContentText();
}

void LocalizedText::OnDisable() { languageChange_.Reset(); }

void LocalizedText::SetLocalizedContentText() {
    LanguageManager* manager = LanguageManager::Instance();
    engine::Text* widget = Widget();
    if (manager == nullptr || widget == nullptr) return;
    std::string found = manager->GetTextByKey(localizedKey);
    if (IsBlankText(found) || found == localizedKey) return;
    widget->SetText(std::move(found));
}

void LocalizedText::SetKey(const std::string& key) {
    LanguageManager* manager = LanguageManager::Instance();
    engine::Text* widget = Widget();
    if (manager == nullptr || widget == nullptr) return;
    widget->SetText(manager->GetTextByKey(key));
}

void LocalizedText::SetLocalizedKey(std::string key) {
    localizedKey = std::move(key);
    SetLocalizedContentText();
}
