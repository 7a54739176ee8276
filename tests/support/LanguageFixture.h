#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/FilesContainerSetup.h"
#include "content/LanguageManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/files/Prefs.h"
#include "support/ScratchFolder.h"

// Text files in a scratch folder, a preference store beside them and language managers that
// read them, for the tests of the texts and their widgets.
class LanguageFixture {
public:
    LanguageFixture() : prefs(folder / "prefs.json") { setup.contentRoot = folder.Path(); }

    void WriteFile(const std::string& name, const std::string& content) {
        std::filesystem::create_directories((folder / name).parent_path());
        std::ofstream(folder / name, std::ios::binary) << content;
    }
    void List(FilesContainerSetup::FileType type, const std::string& name) {
        setup.filesCollection.push_back({type, name});
    }
    // A TEXTS file of the lines given (a header line first).
    void AddTexts(const std::string& name, const std::vector<std::string>& lines,
                  FilesContainerSetup::FileType type = FilesContainerSetup::FileType::TEXTS) {
        std::string content = "KEY;PL;EN;DE;FR\n";
        for (const std::string& line : lines) content += line + "\n";
        WriteFile(name, content);
        List(type, name);
    }

    // A manager on its own object, set up before it is activated (activation reads the tables).
    LanguageManager* StartManager(Language ownSetting = Language::PL, bool useSystemLanguage = false) {
        engine::Object* object = engine.CreateObject("LanguageManager");
        object->SetActive(false);
        auto* manager = object->AddComponent<LanguageManager>();
        manager->language = ownSetting;
        manager->useSystemLanguage = useSystemLanguage;
        manager->prefs = &prefs;
        manager->filesSetup = &setup;
        object->SetActive(true);
        return manager;
    }
    // Destroyed objects run their last hooks at the end of a frame.
    void StopManager(LanguageManager* manager) {
        engine.Destroy(&manager->GetObject());
        engine.Tick();
    }

    ScratchFolder folder;
    engine::Prefs prefs;
    FilesContainerSetup setup;
    engine::Engine engine;
};
