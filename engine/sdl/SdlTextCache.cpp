/*
 * Keeps rendered text labels as textures, found by a key of text and pixel size and ordered by
 * last use. Get answers from byKey_ when it can; otherwise it fills a list node, new or reused,
 * through Rasterise. The map holds list iterators, which stay valid because splice moves nodes
 * without copying them. The textures belong to the cache, so a Label is good only until its entry
 * is reused.
 */
#include "engine/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace engine {

// At least one label is kept, since a capacity of 0 would send the first Get to reuse a node from
// an empty list.
SdlTextCache::SdlTextCache(SDL_Renderer* renderer, const std::filesystem::path& fontFile, std::size_t capacity)
    : renderer_(renderer), capacity_(std::max<std::size_t>(capacity, 1)) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Debug::LogError(fmt::format("SdlTextCache: fonts unavailable: {}", TTF_GetError()));
        return;
    }
    // 32 is only the opening size; Rasterise sets the size before each label.
    font_ = TTF_OpenFont(fontFile.string().c_str(), 32);
    if (font_ == nullptr) {
        Debug::LogError(fmt::format("SdlTextCache: cannot open the font {}: {}", fontFile.string(), TTF_GetError()));
        return;
    }
    TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
    TTF_SetFontWrappedAlign(font_, TTF_WRAPPED_ALIGN_CENTER);
}

SdlTextCache::~SdlTextCache() {
    for (Entry& entry : entries_) {
        if (entry.label.texture != nullptr) SDL_DestroyTexture(entry.label.texture);
    }
    // TTF_Quit may have run already, as SdlWindow's destructor calls it, and a font must not be
    // closed after it.
    if (font_ != nullptr && TTF_WasInit() != 0) TTF_CloseFont(font_);
}

std::uint64_t SdlTextCache::KeyOf(std::string_view text, int pixels) {
    const std::uint64_t hash = std::hash<std::string_view>{}(text);
    return hash ^ (static_cast<std::uint64_t>(pixels) * 0x9E3779B97F4A7C15ull);
}

SdlTextCache::Label SdlTextCache::Get(std::string_view text, int pixels) {
    if (text.empty() || font_ == nullptr) return {};
    pixels = std::clamp(pixels, kMinimumPixels, kMaximumPixels);
    const std::uint64_t key = KeyOf(text, pixels);
    auto found = byKey_.find(key);
    if (found != byKey_.end()) {
        auto entry = found->second;
        entry->frame = frame_;
        // Different labels can share a key, so text and size are compared as well.
        if (entry->pixels == pixels && entry->text == text) {
            entries_.splice(entries_.begin(), entries_, entry);
            return entry->label;
        }
        // Another label with the same key: this one takes its place.
        if (entry->label.texture != nullptr) SDL_DestroyTexture(entry->label.texture);
        entry->text.assign(text);
        entry->pixels = pixels;
        entry->label = Rasterise(text, pixels);
        entries_.splice(entries_.begin(), entries_, entry);
        return entry->label;
    }
    // The back of the list has the oldest frame, so if it was drawn in this one, all were, and the
    // list grows. With capacity 256 and 300 labels a frame, it reaches 300 and the next frame
    // finds the same labels again. It does not shrink afterwards.
    const bool oldestDrawnNow = !entries_.empty() && frame_ != 0 && entries_.back().frame == frame_;
    if (entries_.size() >= capacity_ && !oldestDrawnNow) {
        // The least recently used label's node is reused for the new one.
        auto oldest = std::prev(entries_.end());
        byKey_.erase(oldest->key);
        if (oldest->label.texture != nullptr) SDL_DestroyTexture(oldest->label.texture);
        entries_.splice(entries_.begin(), entries_, oldest);
    } else {
        entries_.emplace_front();
    }
    Entry& entry = entries_.front();
    entry.text.assign(text);
    entry.pixels = pixels;
    entry.key = key;
    entry.frame = frame_;
    // A failed label is stored without a texture, so the same text is not tried again while its
    // entry lasts.
    entry.label = Rasterise(text, pixels);
    byKey_[key] = entries_.begin();
    return entry.label;
}

SdlTextCache::Label SdlTextCache::Rasterise(std::string_view text, int pixels) {
    ++rasterCount_;
    TTF_SetFontSize(font_, pixels);
    // SDL2_ttf reads zero-terminated text.
    const std::string terminated(text);
    const SDL_Color white{255, 255, 255, 255};
    // Wrap width 0 breaks lines at newlines only.
    SDL_Surface* surface = terminated.find('\n') == std::string::npos
                               ? TTF_RenderUTF8_Blended(font_, terminated.c_str(), white)
                               : TTF_RenderUTF8_Blended_Wrapped(font_, terminated.c_str(), white, 0);
    if (surface == nullptr) {
        Debug::LogWarning(fmt::format("SdlTextCache: cannot draw \"{}\": {}", terminated, TTF_GetError()));
        return {};
    }
    Label label;
    label.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    label.width = surface->w;
    label.height = surface->h;
    SDL_FreeSurface(surface);
    if (label.texture != nullptr) {
        SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(label.texture, SDL_ScaleModeLinear);
    }
    return label;
}

}  // namespace engine
