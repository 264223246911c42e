/*
 * Turns UTF-8 text into glyphs that all live in one texture. Callers decode a character with
 * NextCodepoint and pass it to Get, which answers from a cache or has Render draw the glyph and
 * place it on the current shelf. The constructor needs a current OpenGL context, and reserves the
 * white corner before the first glyph is placed.
 */
#include "frontend/glyph_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace sk {

// Needs i < s.size(). It moves i on by at least one byte, so a loop over a string ends even on
// malformed input.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    // The lead byte's high bits tell how many bytes follow: 0x41 has none, 0xE2 has two. A stray
    // continuation byte such as 0x82 gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte. For E2 82 AC, 0xE2 & 0x0F is 2, then the loop makes
    // 0x82 and finally 0x20AC, the euro sign.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char n = b(i + static_cast<size_t>(k));
        if ((n & 0xC0) != 0x80) {
            // Skips only the lead byte, so the byte that broke the sequence is decoded next in its
            // own right.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

GlyphAtlas::GlyphAtlas() {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    const std::string dir = SKIRMISH_FONT_DIR;
    regular_ = TTF_OpenFont((dir + "/DejaVuSans.ttf").c_str(), static_cast<int>(kPixelSize));
    bold_ = TTF_OpenFont((dir + "/DejaVuSans-Bold.ttf").c_str(), static_cast<int>(kPixelSize));
    if (!regular_ || !bold_)
        throw std::runtime_error("cannot open the DejaVu fonts in " + dir +
                                 " (Debian fonts-dejavu-core): " + TTF_GetError());
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(regular_));
    ascent_ = static_cast<float>(TTF_FontAscent(regular_));
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    std::vector<unsigned char> blank(static_cast<size_t>(kSize) * kSize * 4, 0);
    // The white block the coloured quads sample.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c) blank[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4 + c] = 255;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, blank.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Starts the first shelf below the 4x4 white block, with a gap so that linear filtering does
    // not mix the two.
    shelfY_ = 8;
    // Draws printable ASCII in both faces up front, so common text needs no texture upload while a
    // frame is drawn.
    for (uint32_t c = 32; c < 127; ++c) Get(c, false), Get(c, true);
}

GlyphAtlas::~GlyphAtlas() {
    glDeleteTextures(1, &texture_);
    if (regular_) TTF_CloseFont(regular_);
    if (bold_) TTF_CloseFont(bold_);
}

// The face is the key's lowest bit: 'A' (65) is 130 in regular and 131 in bold. References stay
// valid as the map grows, because unordered_map does not move its elements.
const Glyph& GlyphAtlas::Get(uint32_t codepoint, bool bold) {
    const uint64_t key = (static_cast<uint64_t>(codepoint) << 1) | (bold ? 1 : 0);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    return glyphs_.emplace(key, Render(codepoint, bold)).first->second;
}

Glyph GlyphAtlas::Render(uint32_t codepoint, bool bold) {
    TTF_Font* font = bold ? bold_ : regular_;
    // The SDL_ttf calls used here take 16-bit characters, so anything above 0xFFFF is treated as
    // one the font lacks.
    if (codepoint > 0xFFFF || !TTF_GlyphIsProvided(font, static_cast<Uint16>(codepoint))) {
        // Stops the recursion when the font has no '?' either; the glyph is then empty, with no
        // advance.
        if (codepoint == '?') return {};
        return Get('?', bold);
    }
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics(font, static_cast<Uint16>(codepoint), &minx, &maxx, &miny, &maxy, &advance);
    g.advance = static_cast<float>(advance);
    if (codepoint == ' ') return g;
    SDL_Surface* rendered =
        TTF_RenderGlyph_Blended(font, static_cast<Uint16>(codepoint), SDL_Color{255, 255, 255, 255});
    if (!rendered) return g;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!s) return g;
    const int w = s->w, h = s->h;
    // Opens a new shelf when the glyph does not fit the row: at shelfX_ 1000 a width of 30 needs
    // 1032, beyond 1024. The two spare pixels keep neighbours from bleeding into each other under
    // linear filtering.
    if (shelfX_ + w + 2 > kSize) {
        shelfX_ = 0;
        shelfY_ += shelfH_ + 2;
        shelfH_ = 0;
    }
    if (shelfY_ + h > kSize) {  // full: the character shows as nothing rather than overwrite others
        SDL_FreeSurface(s);
        // The advance is already set, so the text keeps its spacing. Get caches this result, so
        // the character is not tried again.
        return g;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Surface rows may be padded, so the upload is told the real row length in pixels (four bytes
    // each). It is set back to 0 afterwards because the setting is global to the context.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, s->pitch / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, w, h, GL_RGBA, GL_UNSIGNED_BYTE, s->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    g.u0 = static_cast<float>(shelfX_) / kSize;
    g.v0 = static_cast<float>(shelfY_) / kSize;
    g.u1 = static_cast<float>(shelfX_ + w) / kSize;
    g.v1 = static_cast<float>(shelfY_ + h) / kSize;
    g.width = static_cast<float>(w);
    g.height = static_cast<float>(h);
    shelfX_ += w + 2;
    shelfH_ = std::max(shelfH_, h);
    SDL_FreeSurface(s);
    return g;
}

float GlyphAtlas::Measure(std::string_view utf8, bool bold) {
    float w = 0;
    for (size_t i = 0; i < utf8.size();) w += Get(NextCodepoint(utf8, i), bold).advance;
    return w;
}

}  // namespace sk
