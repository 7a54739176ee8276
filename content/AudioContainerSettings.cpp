/*
 * Turns the sound settings asset into lookup tables and keeps one shared copy of them. Instance()
 * gets a reader for the asset on first use and passes it to Read(), which runs ReadList() over
 * both lists; an entry that cannot be used is logged and dropped while the rest are kept. The
 * lookups then scan the kept vectors in asset order. ResetInstance() clears the shared copy so
 * that the following Instance() starts over.
 */
#include "content/AudioContainerSettings.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "engine/files/SettingsAssets.h"

namespace {

// `loaded` means that a read was tried, not that it worked: loaded with empty settings is the
// lasting result of a missing asset. `reloadAsset` is raised by ResetInstance() alone, so the
// first read of a run takes the asset as SettingsAssets has it.
struct KeptAudioSettings {
    std::optional<AudioContainerSettings> settings;
    bool loaded = false;
    bool reloadAsset = false;
};

KeptAudioSettings& KeptAudio() {
    static KeptAudioSettings kept;
    return kept;
}

using Label = AudioContainerSettings::AudioLabel;

// Needs one row per label. The array's size is fixed by kAudioLabelCount, so a row left out would
// still compile and leave an element with label 0 and an empty name; an entry without a "label"
// would then match it and read as UI_BUTTON_CLICK.
constexpr std::array<std::pair<Label, std::string_view>, AudioContainerSettings::kAudioLabelCount> kAudioLabelNames{{
    {Label::UI_BUTTON_CLICK, "UI_BUTTON_CLICK"},
    {Label::WIN, "WIN"},
    {Label::LOOSE, "LOOSE"},
    {Label::MM_SCREEN_SWIPE, "MM_SCREEN_SWIPE"},
    {Label::UPGRADE_CLICK, "UPGRADE_CLICK"},
    {Label::UPGRADE_BUY, "UPGRADE_BUY"},
    {Label::LVL_SELECT, "LVL_SELECT"},
    {Label::NODE_REATAKE, "NODE_REATAKE"},
    {Label::NODE_CLICK, "NODE_CLICK"},
    {Label::GAME_UPGRADE_BUY, "GAME_UPGRADE_BUY"},
}};

// A sound entry's "audio": a template's name, or an object with the sound file and its flags.
std::optional<SoundElementTemplate> ReadSoundElement(engine::SettingsReader& entry, const SoundElementTemplate& defaults) {
    const nlohmann::json* audio = entry.Raw("audio");
    const std::string source = fmt::format("{} audio", entry.Source());
    if (audio == nullptr) {
        engine::SettingsReader::Warn(entry.Source(), "has no \"audio\"");
        return std::nullopt;
    }
    // Starting from the defaults matters for a named template too: an ambient entry that gives
    // only a name still comes out with loop and isFade true.
    SoundElementTemplate element = defaults;
    if (audio->is_string()) {
        element.templateName = audio->get<std::string>();
        if (element.templateName.empty()) {
            engine::SettingsReader::Warn(source, "names no template");
            return std::nullopt;
        }
        return element;
    }
    if (!audio->is_object()) {
        engine::SettingsReader::Warn(source, fmt::format("should be a template name or an object, found {}",
                                                         audio->type_name()));
        return std::nullopt;
    }
    engine::SettingsReader fields(*audio, source);
    element.clip = fields.Get<std::string>("clip", "");
    element.loop = fields.Get<bool>("loop", defaults.loop);
    element.playOnAwake = fields.Get<bool>("playOnAwake", defaults.playOnAwake);
    element.isFade = fields.Get<bool>("isFade", defaults.isFade);
    fields.ReportUnknownFields();
    if (element.clip.empty()) {
        engine::SettingsReader::Warn(source, "names no sound file (\"clip\")");
        return std::nullopt;
    }
    return element;
}

// Calls read(entryReader) for every object of the list field; none when the field is missing.
template <class T, class F>
std::optional<std::vector<T>> ReadList(engine::SettingsReader& reader, std::string_view field, F read) {
    const nlohmann::json* list = reader.Raw(field);
    // No list and an empty list differ: a missing field gives nullopt, while [] gives an empty
    // vector, and AudioManager logs a complaint only for the first.
    if (list == nullptr) return std::nullopt;
    if (!list->is_array()) {
        engine::SettingsReader::Warn(reader.Source(),
                                     fmt::format("field \"{}\" should be a list, found {}", field, list->type_name()));
        return std::nullopt;
    }
    std::vector<T> entries;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& element = (*list)[i];
        // The index is the position in the asset, not in the result: if item 1 of three is a
        // number, the log names [1] and the vector holds items 0 and 2.
        const std::string source = fmt::format("{} {}[{}]", reader.Source(), field, i);
        if (!element.is_object()) {
            engine::SettingsReader::Warn(source, fmt::format("should be an object, found {}", element.type_name()));
            continue;
        }
        engine::SettingsReader entry(element, source);
        if (std::optional<T> read_entry = read(entry)) entries.push_back(std::move(*read_entry));
        entry.ReportUnknownFields();
    }
    return entries;
}

}  // namespace

const AudioContainerSettings* AudioContainerSettings::Instance() {
    KeptAudioSettings& kept = KeptAudio();
    if (!kept.loaded) {
        engine::SettingsAssets& assets = engine::SettingsAssets::Default();
        if (kept.reloadAsset) assets.Reload(kAssetName);
        kept.reloadAsset = false;
        // Set before the result is known, so a failed read is not tried again at each call;
        // nullptr stays the answer until ResetInstance().
        kept.loaded = true;
        if (std::optional<engine::SettingsReader> reader = assets.Reader(kAssetName)) kept.settings = Read(*reader);
    }
    return kept.settings ? &*kept.settings : nullptr;
}

void AudioContainerSettings::ResetInstance() {
    KeptAudioSettings& kept = KeptAudio();
    // Ends the life of the object Instance() handed out, so pointers to it, or to templates inside
    // it, must not be kept across this call.
    kept.settings.reset();
    kept.loaded = false;
    kept.reloadAsset = true;
}

AudioContainerSettings AudioContainerSettings::Read(engine::SettingsReader& reader) {
    AudioContainerSettings settings;
    settings.audioCollection = ReadList<SingleAudio>(reader, "audioCollection", [](engine::SettingsReader& entry) {
        const std::string name = entry.Get<std::string>("label", "");
        const std::optional<AudioLabel> label = AudioLabelFromName(name);
        // Read before the label is judged, so an entry with both a bad label and a bad audio gets
        // both logged in one run.
        std::optional<SoundElementTemplate> audio = ReadSoundElement(entry, SoundElementTemplate{});
        if (!label) {
            engine::SettingsReader::Warn(entry.Source(), fmt::format("names no sound label: \"{}\"", name));
            return std::optional<SingleAudio>{};
        }
        if (!audio) return std::optional<SingleAudio>{};
        return std::optional<SingleAudio>{SingleAudio{*label, std::move(*audio)}};
    });
    // Captured by reference below, which holds because ReadList() runs the lambda before it
    // returns. An entry that sets only "loop" to false still fades.
    SoundElementTemplate ambient;
    ambient.loop = true;
    ambient.isFade = true;
    settings.sceneAudioCollection =
        ReadList<SingleSceneAudio>(reader, "sceneAudioCollection", [&ambient](engine::SettingsReader& entry) {
            SingleSceneAudio scene;
            scene.SetSceneName(entry.Get<std::string>("sceneName", ""));
            scene.sceneId = entry.Get<int>("sceneId", -1);
            std::optional<SoundElementTemplate> audio = ReadSoundElement(entry, ambient);
            if (scene.sceneId < 0) {
                engine::SettingsReader::Warn(entry.Source(), "has no scene build index (\"sceneId\")");
                return std::optional<SingleSceneAudio>{};
            }
            if (!audio) return std::optional<SingleSceneAudio>{};
            scene.audio = std::move(*audio);
            return std::optional<SingleSceneAudio>{std::move(scene)};
        });
    reader.ReportUnknownFields();
    return settings;
}

const SoundElementTemplate* AudioContainerSettings::GetAudioElementByLabel(AudioLabel label) const {
    if (!audioCollection) return nullptr;
    for (const SingleAudio& entry : *audioCollection) {
        if (entry.label == label) return &entry.audio;
    }
    return nullptr;
}

const SoundElementTemplate* AudioContainerSettings::GetAudioElementBySceneId(int sceneId) const {
    if (!sceneAudioCollection) return nullptr;
    for (const SingleSceneAudio& entry : *sceneAudioCollection) {
        if (entry.sceneId == sceneId) return &entry.audio;
    }
    return nullptr;
}

std::string_view AudioContainerSettings::AudioLabelName(AudioLabel label) {
    for (const auto& [value, name] : kAudioLabelNames) {
        if (value == label) return name;
    }
    return "UNKNOWN";
}

// Matches exactly, case included: "WIN" is found, "win" is not. "UNKNOWN", which AudioLabelName()
// gives for a value outside the table, does not turn back into a label.
std::optional<AudioContainerSettings::AudioLabel> AudioContainerSettings::AudioLabelFromName(std::string_view name) {
    for (const auto& [value, known] : kAudioLabelNames) {
        if (known == name) return value;
    }
    return std::nullopt;
}
