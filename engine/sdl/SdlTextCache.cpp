/*
 * Turns text into textures in two ways, both through one font whose size is switched as needed.
 * Get keeps whole strings, one texture per text and size, in a list ordered by latest use, with
 * byKey_ pointing into it. LayOutGlyphs keeps single characters in glyphs_ and works out where
 * they go, leaving the placements in laid_ until its next call. Pixels are rasterised white and no
 * key holds a colour, so one texture can serve any tint. Without a font both entry points return
 * empty results.
 */
#include "engine/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace engine {

// The capacity is at least 1, so that a full list has an entry to reuse.
SdlTextCache::SdlTextCache(SDL_Renderer* renderer, const std::filesystem::path& fontFile, std::size_t capacity)
    : renderer_(renderer), capacity_(std::max<std::size_t>(capacity, 1)) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Debug::LogError(fmt::format("SdlTextCache: fonts unavailable: {}", TTF_GetError()));
        return;
    }
    font_ = TTF_OpenFont(fontFile.string().c_str(), 32);
    if (font_ == nullptr) {
        Debug::LogError(fmt::format("SdlTextCache: cannot open the font {}: {}", fontFile.string(), TTF_GetError()));
        return;
    }
    TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
    // Matters for text with line breaks, which Rasterise draws through the wrapped call.
    TTF_SetFontWrappedAlign(font_, TTF_WRAPPED_ALIGN_CENTER);
}

SdlTextCache::~SdlTextCache() {
    for (Entry& entry : entries_) {
        if (entry.label.texture != nullptr) SDL_DestroyTexture(entry.label.texture);
    }
    for (auto& [key, glyph] : glyphs_) {
        if (glyph.label.texture != nullptr) SDL_DestroyTexture(glyph.label.texture);
    }
    // Closing a font after SDL_ttf has been shut down is not allowed, so the font is left alone
    // then.
    if (font_ != nullptr && TTF_WasInit() != 0) TTF_CloseFont(font_);
}

// The multiplication spreads the small pixel count over the whole key. Two labels can still share
// a key, which is why Get compares the text and size as well.
std::uint64_t SdlTextCache::KeyOf(std::string_view text, int pixels) {
    const std::uint64_t hash = std::hash<std::string_view>{}(text);
    return hash ^ (static_cast<std::uint64_t>(pixels) * 0x9E3779B97F4A7C15ull);
}

SdlTextCache::Label SdlTextCache::Get(std::string_view text, int pixels) {
    if (text.empty() || font_ == nullptr) return {};
    // Clamped before the key is made, so all sizes beyond a limit share the entry of that limit.
    pixels = std::clamp(pixels, kMinimumPixels, kMaximumPixels);
    const std::uint64_t key = KeyOf(text, pixels);
    auto found = byKey_.find(key);
    if (found != byKey_.end()) {
        auto entry = found->second;
        entry->frame = frame_;
        if (entry->pixels == pixels && entry->text == text) {
            // Splicing moves the node without copying it, so the iterator kept in byKey_ stays
            // valid.
            entries_.splice(entries_.begin(), entries_, entry);
            return entry->label;
        }
        // Another label with the same key: this one takes its place.
        if (entry->label.texture != nullptr) SDL_DestroyTexture(entry->label.texture);
        // The key is unchanged here, so byKey_ already leads to this entry.
        entry->text.assign(text);
        entry->pixels = pixels;
        entry->label = Rasterise(text, pixels);
        entries_.splice(entries_.begin(), entries_, entry);
        return entry->label;
    }
    // The back of the list was used longest ago, so if even it was drawn this frame, all the
    // others were too. Reusing one would destroy a texture that queued drawing may need, so the
    // list grows past its capacity instead. While frame_ is 0 this exception is off.
    const bool oldestDrawnNow = !entries_.empty() && frame_ != 0 && entries_.back().frame == frame_;
    if (entries_.size() >= capacity_ && !oldestDrawnNow) {
        // The least recently used label's node is reused for the new one.
        auto oldest = std::prev(entries_.end());
        // Must come before the entry's key is overwritten below, or the old key would keep leading
        // to the new label.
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
    // A failed raster is kept as an empty label, so the same text is not tried and logged again
    // while its entry lives.
    entry.label = Rasterise(text, pixels);
    byKey_[key] = entries_.begin();
    return entry.label;
}

// Decodes one UTF-8 character and moves `at` past it; `at` must be inside the text. The bytes E2
// 82 AC give 2, then 0x82, then 0x20AC. At least one byte is consumed, so a loop over broken text
// still ends.
char32_t SdlTextCache::NextCharacter(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    int more = 0;
    char32_t character = lead;
    if (lead >= 0xF0) {
        more = 3;
        character = lead & 0x07u;
    } else if (lead >= 0xE0) {
        more = 2;
        character = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
        more = 1;
        character = lead & 0x1Fu;
    } else if (lead >= 0x80) {
        return U'?';
    }
    for (; more > 0; --more) {
        // The byte that breaks the sequence is not consumed, so C3 41 reads as a question mark
        // followed by A.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0u) != 0x80u) return U'?';
        character = (character << 6) | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
    }
    return character;
}

// The font's size must be changed only through here, or fontPixels_ would no longer match it and a
// needed change would be skipped.
void SdlTextCache::UseFontSize(int pixels) {
    if (pixels == fontPixels_) return;
    TTF_SetFontSize(font_, pixels);
    fontPixels_ = pixels;
}

// Measures at the font's present size, so the caller sets that first. The buffer needs one byte
// more than kGlyphRunLimit for the terminator.
int SdlTextCache::TextWidth(std::string_view text) {
    // SDL2_ttf reads zero-terminated text; the buffer holds as much as a run lays out.
    const std::size_t length = std::min(text.size(), kGlyphRunLimit);
    std::copy_n(text.data(), length, textBuffer_.data());
    textBuffer_[length] = '\0';
    int width = 0;
    if (TTF_SizeUTF8(font_, textBuffer_.data(), &width, nullptr) != 0) return 0;
    return width;
}

const SdlTextCache::Glyph& SdlTextCache::GlyphOf(char32_t character, int pixels) {
    // The size takes the low 16 bits, so it must stay below 65536 to keep keys apart.
    const std::uint64_t key = (static_cast<std::uint64_t>(character) << 16) | static_cast<std::uint64_t>(pixels);
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    Glyph glyph;
    UseFontSize(pixels);
    const auto code = static_cast<Uint32>(character);
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    if (TTF_GlyphMetrics32(font_, code, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0) glyph.advance = 0;
    // A glyph that reaches 2 pixels left of its pen has minX -2 and is shifted by that much; a
    // positive minX gives no shift.
    glyph.offset = std::min(minX, 0);
    const SDL_Color white{255, 255, 255, 255};
    ++glyphRasterCount_;
    if (SDL_Surface* surface = TTF_RenderGlyph32_Blended(font_, code, white)) {
        glyph.label.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        glyph.label.width = surface->w;
        glyph.label.height = surface->h;
        SDL_FreeSurface(surface);
        if (glyph.label.texture != nullptr) {
            SDL_SetTextureBlendMode(glyph.label.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(glyph.label.texture, SDL_ScaleModeLinear);
        }
    }
    // Stored even when rendering failed, so a character the font cannot draw is not tried again.
    return glyphs_.emplace(key, glyph).first->second;
}

SdlTextCache::GlyphRun SdlTextCache::LayOutGlyphs(std::string_view text, int pixels) {
    GlyphRun run;
    laidCount_ = 0;
    if (text.empty() || font_ == nullptr) return run;
    pixels = std::clamp(pixels, kMinimumPixels, kMaximumPixels);
    text = text.substr(0, kGlyphRunLimit);
    char32_t previous = 0;
    for (std::size_t at = 0; at < text.size() && laidCount_ < laid_.size();) {
        const std::size_t start = at;
        const char32_t character = NextCharacter(text, at);
        const Glyph& glyph = GlyphOf(character, pixels);
        // GlyphOf returns early for a known glyph without setting the size, and the measuring
        // below depends on it.
        UseFontSize(pixels);
        // Where the font's own layout puts the glyph: after the text before it, kerned.
        int x = start == 0 ? 0 : TextWidth(text.substr(0, start));
        if (previous != 0) {
            // The measured text ends at the previous character, so the kerning of this pair is not
            // in it yet: a width of 20 with a kerning of -2 puts the pen at 18.
            x += TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(previous), static_cast<Uint32>(character));
        }
        // The address of the glyph is kept, so entries of glyphs_ must not move when later
        // characters are added.
        laid_[laidCount_++] = {&glyph, x + glyph.offset};
        run.height = std::max(run.height, glyph.label.height);
        previous = character;
    }
    UseFontSize(pixels);
    run.width = TextWidth(text);
    return run;
}

SdlTextCache::Label SdlTextCache::Rasterise(std::string_view text, int pixels) {
    ++rasterCount_;
    UseFontSize(pixels);
    // SDL2_ttf reads zero-terminated text.
    const std::string terminated(text);
    const SDL_Color white{255, 255, 255, 255};
    // A wrap width of 0 breaks lines at the newlines alone, however long they are.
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
    // The texture has its own copy of the pixels, so the surface can go.
    SDL_FreeSurface(surface);
    if (label.texture != nullptr) {
        SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(label.texture, SDL_ScaleModeLinear);
    }
    return label;
}

}  // namespace engine
