#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Subscription.h"
#include "engine/widgets/Text.h"

#include "content/LanguageManager.h"

// Shows the text of its key in the current language on a text widget of its object, and shows
// it again after every change of language while it is active. Without a text for the key the
// widget keeps what it shows.
class LocalizedText : public engine::Behaviour {
public:
    std::string localizedKey;
    // The widget written; the text widget of the same object when none.
    engine::Text* text = nullptr;

    const std::string& LocalizedKey() const { return localizedKey; }

    // Shows the text of LocalizedKey when it has one.
    void SetLocalizedContentText();
    // Shows the text of `key` (the key itself when it has none); LocalizedKey stays, so the
    // next change of language shows LocalizedKey's text again.
    void SetKey(const std::string& key);
    // Changes LocalizedKey and shows its text.
    void SetLocalizedKey(std::string key);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Text* Widget();

    engine::Subscription languageChange_;
};
