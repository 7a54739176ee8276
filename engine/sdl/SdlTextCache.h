#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Text drawn as textures: each (text, pixel size) is rasterised once, white, with SDL2_ttf's
// blended (anti-aliased) rendering and kept; drawing tints the texture. The least recently
// used labels leave when more than `capacity` are kept, so changing labels (a timer) do not
// pile up while an unchanged one costs no rasterising. Once frames are counted (BeginFrame), a
// label drawn in the current frame never leaves for another: the cache grows to hold one
// frame's labels instead, or a map with more labels than the capacity would rasterise every
// one of them every frame. Lines break at '\n'.
class SdlTextCache {
public:
    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    static constexpr int kMinimumPixels = 4;
    static constexpr int kMaximumPixels = 400;

    SdlTextCache(SDL_Renderer* renderer, const std::filesystem::path& fontFile, std::size_t capacity = 256);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    bool IsOpen() const { return font_ != nullptr; }
    TTF_Font* Font() const { return font_; }

    // The label of `text` at a font size of `pixels` (clamped to the limits above); no texture
    // for empty text or when the font is missing.
    Label Get(std::string_view text, int pixels);
    // A one-line text drawn glyph by glyph: each (character, pixel size) is rasterised once
    // and kept, so a text that changes every frame costs no new picture. LayOutGlyphs places
    // the glyphs where the font places them in the picture of the whole text (kerning
    // included) and returns that picture's size; ForEachLaidGlyph then calls draw(glyph, x)
    // for each, x its left edge from the text's left. Texts longer than kGlyphRunLimit bytes
    // are cut there.
    static constexpr std::size_t kGlyphRunLimit = 64;
    struct GlyphRun {
        int width = 0;
        int height = 0;
    };
    GlyphRun LayOutGlyphs(std::string_view text, int pixels);
    template <class Draw>
    void ForEachLaidGlyph(Draw&& draw) const;
    int GlyphRasterCount() const { return glyphRasterCount_; }

    // A new frame starts: the labels asked for from here on are this frame's.
    void BeginFrame() { ++frame_; }

    int RasterCount() const { return rasterCount_; }
    std::size_t Count() const { return entries_.size(); }
    std::size_t Capacity() const { return capacity_; }

private:
    struct Entry {
        std::string text;
        int pixels = 0;
        std::uint64_t key = 0;
        std::uint64_t frame = 0;
        Label label;
    };

    struct Glyph {
        Label label;
        int advance = 0;
        // Where the picture starts from the pen, left of it for a glyph that overhangs.
        int offset = 0;
    };
    // The next character of UTF-8 text from `at`, which moves past it.
    static char32_t NextCharacter(std::string_view text, std::size_t& at);
    const Glyph& GlyphOf(char32_t character, int pixels);
    // SDL2_ttf forgets its own glyphs at every change of size: the size is set only when it changes.
    void UseFontSize(int pixels);
    // The width of the picture of `text` at the size set.
    int TextWidth(std::string_view text);

    static std::uint64_t KeyOf(std::string_view text, int pixels);
    Label Rasterise(std::string_view text, int pixels);

    SDL_Renderer* renderer_;
    TTF_Font* font_ = nullptr;
    std::size_t capacity_;
    // Most recently used first.
    std::list<Entry> entries_;
    std::unordered_map<std::uint64_t, std::list<Entry>::iterator> byKey_;
    int rasterCount_ = 0;
    int glyphRasterCount_ = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    int fontPixels_ = 0;
    struct LaidGlyph {
        const Glyph* glyph = nullptr;
        int x = 0;
    };
    std::array<LaidGlyph, kGlyphRunLimit> laid_{};
    std::size_t laidCount_ = 0;
    std::array<char, kGlyphRunLimit + 1> textBuffer_{};
    // 0 until frames are counted.
    std::uint64_t frame_ = 0;
};

template <class Draw>
void SdlTextCache::ForEachLaidGlyph(Draw&& draw) const {
    for (std::size_t i = 0; i < laidCount_; ++i) {
        const LaidGlyph& laid = laid_[i];
        if (laid.glyph->label.texture != nullptr) draw(laid.glyph->label, laid.x);
    }
}

}  // namespace engine
