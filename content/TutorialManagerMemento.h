/*
 * Carries the two finished flags between the tutorial manager and its saved state: CreateMemento
 * fills them, and Fields passes them to an archive.
 */
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "common/MementoFields.h"

class TutorialManager;

// The tutorial manager's saved state: which of the remembered tutorials were finished.
class TutorialManagerMemento : public SaveLoadSystem::FieldsMemento<TutorialManagerMemento> {
public:
    static constexpr std::string_view kTypeName = "TutorialManagerMemento";

    bool isTechnologyTreeTutorialFinishedSave = false;
    bool isGameplayIntroTutorialFinishedSave = false;

    bool IsTechnologyTreeTutorialFinishedSave() const { return isTechnologyTreeTutorialFinishedSave; }
    bool IsGameplayIntroTutorialFinishedSave() const { return isGameplayIntroTutorialFinishedSave; }

    void CreateMemento(IManager& sourceManager) override;
    void CreateMemento(const TutorialManager& sourceManager);

    template <class Archive>
    bool Fields(Archive& a) {
        // The strings are the keys of the saved data, so renaming one loses what was stored under
        // it. The && stops at the first field the archive refuses, and the second is then not
        // visited.
        return a.Field("isTechnologyTreeTutorialFinishedSave", isTechnologyTreeTutorialFinishedSave) &&
               a.Field("isGameplayIntroTutorialFinishedSave", isGameplayIntroTutorialFinishedSave);
    }
};
