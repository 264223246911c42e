#pragma once
// Text with a real font: glyphs of DejaVu Sans rendered once by SDL2_ttf into one texture,
// added as new characters turn up (a shelf packer), and measured for layout. The texture's
// corner holds a white block, so coloured quads share the draw call of the text.
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include <epoxy/gl.h>

typedef struct _TTF_Font TTF_Font;

namespace sk {

struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the texture
    float width = 0, height = 0;           // pixels at the atlas size
    float advance = 0;
};

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;
    static constexpr float kPixelSize = 40;  // the size glyphs are rendered at

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    GLuint texture() const { return texture_; }
    // The glyph of a character in the regular or bold face; a character the font lacks is '?'.
    const Glyph& Get(uint32_t codepoint, bool bold);
    // The width of a line at the atlas size.
    float Measure(std::string_view utf8, bool bold);
    float lineHeight() const { return lineHeight_; }
    float ascent() const { return ascent_; }
    // Texture coordinates of a white texel.
    float whiteU() const { return 2.0f / kSize; }
    float whiteV() const { return 2.0f / kSize; }

private:
    Glyph Render(uint32_t codepoint, bool bold);

    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
    GLuint texture_ = 0;
    int shelfX_ = 8, shelfY_ = 0, shelfH_ = 0;
    float lineHeight_ = 0, ascent_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
};

// Decodes the next UTF-8 character of s from i (advancing i); a malformed byte is U+FFFD.
uint32_t NextCodepoint(std::string_view s, size_t& i);

}  // namespace sk
