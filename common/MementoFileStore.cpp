#include "common/MementoFileStore.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "engine/core/Color.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/files/AtomicFile.h"

engine::Ref<engine::Component> MementoFileStore::current_;

MementoFileStore* MementoFileStore::Current() {
    if (engine::Component* registered = current_.Get()) return dynamic_cast<MementoFileStore*>(registered);
    MementoFileStore* found = engine::FindObjectOfType<MementoFileStore>();
    current_ = dynamic_cast<engine::Component*>(found);
    return found;
}

void MementoFileStore::RegisterCurrent(engine::Component& owner) { current_ = &owner; }

void MementoFileStore::ForgetCurrent(const engine::Component& owner) {
    const engine::Component* registered = current_.Get();
    if (registered == nullptr || registered == &owner) current_.Reset();
}

std::string MementoFileStore::GetMementoFilePath(std::string_view fileName, std::string_view directoryPath) const {
    return fmt::format("{0}/{1}{2}", directoryPath, fileName, fileExtension);
}

std::optional<nlohmann::json> MementoFileStore::ReadMementoData(std::string_view typeName,
                                                               const std::string& path) const {
    std::string reason;
    std::optional<std::string> text = engine::AtomicFile::Read(path, &reason);
    if (!text) {
        std::error_code error;
        const bool missing = !std::filesystem::exists(path, error);
        // A missing file is the normal case before the first save: said, not warned about.
        if (missing) {
            engine::Debug::Log(fmt::format("Memento file {}: the file does not exist", path));
        } else {
            ReportUnreadable(path, reason);
        }
        return std::nullopt;
    }
    if (text->empty()) {
        ReportUnreadable(path, "the file is empty");
        return std::nullopt;
    }
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        ReportUnreadable(path, "the file is not valid JSON (damaged or cut short)");
        return std::nullopt;
    }
    if (!document.is_object()) {
        ReportUnreadable(path, fmt::format("the file holds {} instead of a memento", document.type_name()));
        return std::nullopt;
    }
    auto format = document.find("format");
    if (format == document.end() || !format->is_string() || format->get<std::string>() != kMementoFormat) {
        ReportUnreadable(path, fmt::format("the file is not a memento (format should be \"{}\")", kMementoFormat));
        return std::nullopt;
    }
    auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() || version->get<std::int64_t>() < 1) {
        ReportUnreadable(path, "the memento has no valid version");
        return std::nullopt;
    }
    if (version->get<std::int64_t>() > kMementoVersion) {
        engine::Debug::LogError(
            fmt::format("Memento file {}: written by a newer version of the game (format version {}, this game "
                        "reads up to {}); refused",
                        path, version->get<std::int64_t>(), kMementoVersion));
        return std::nullopt;
    }
    auto type = document.find("type");
    if (type == document.end() || !type->is_string()) {
        ReportUnreadable(path, "the memento names no type");
        return std::nullopt;
    }
    if (type->get<std::string>() != typeName) {
        ReportUnreadable(path, fmt::format("the memento is a {}, expected a {}", type->get<std::string>(), typeName));
        return std::nullopt;
    }
    auto data = document.find("data");
    if (data == document.end() || !data->is_object()) {
        ReportUnreadable(path, "the memento has no data object");
        return std::nullopt;
    }
    return std::move(*data);
}

bool MementoFileStore::WriteMemento(std::string_view typeName, nlohmann::json data, const std::string& path) const {
    nlohmann::json document = nlohmann::json::object();
    document["format"] = kMementoFormat;
    document["version"] = kMementoVersion;
    document["type"] = typeName;
    document["data"] = std::move(data);
    std::string text;
    try {
        text = document.dump(2);
    } catch (const nlohmann::json::exception& error) {
        // Only texts that are not UTF-8 get here.
        engine::Debug::LogError(fmt::format("Memento {} for {} cannot be written: {}", typeName, path, error.what()));
        return false;
    }
    text.push_back('\n');
    // The folder may be gone (a reset deletes the game-save folder); the write fails and logs
    // if it cannot be made.
    std::error_code folderError;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, folderError);
    if (!engine::AtomicFile::Write(path, text)) {
        engine::Debug::Log(CommonExtensions::SetColor(
            fmt::format("[SAVE] Failed to save memento: {0} at path: {1}", typeName, path), engine::Color::Red()));
        return false;
    }
    engine::Debug::Log(CommonExtensions::SetColor(
        fmt::format("[SAVE] Successfully saved memento: {0} at path: {1}", typeName, path), engine::Color::Green()));
    return true;
}

void MementoFileStore::ReportUnreadable(const std::string& path, std::string_view why) {
    engine::Debug::LogWarning(fmt::format("Memento file {}: {}", path, why));
}

void MementoFileStore::ReportLoad(std::string_view typeName, const std::string& path, bool loaded) {
    if (loaded) {
        engine::Debug::Log(CommonExtensions::SetColor(
            fmt::format("[LOAD] Successfully loaded memento: {0} at path: {1}", typeName, path),
            engine::Color::Green()));
    } else {
        engine::Debug::Log(CommonExtensions::SetColor(
            fmt::format("[LOAD] Failed loaded memento: {0} can't find at path: {1}", typeName, path),
            engine::Color::Red()));
    }
}
