#pragma once
// Coloured and textured quads in screen pixels (origin bottom-left), text among them, drawn in
// the order they were added with one draw call.
#include <string_view>
#include <vector>

#include <epoxy/gl.h>

#include "frontend/gl_program.h"
#include "frontend/glyph_atlas.h"
#include "platform/engine/math.h"

namespace sk {

enum class TextAlign { Left, Center, Right };

class QuadBatch {
public:
    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    GlyphAtlas& atlas() { return atlas_; }
    void Rect(float x0, float y0, float x1, float y1, Color c);
    void Frame(float x0, float y0, float x1, float y1, float width, Color c);
    // Text inside the rect, wrapped at words to its width and centred vertically; size is the
    // font size in screen pixels, shrunk when the lines would not fit the height.
    void Text(std::string_view text, float x0, float y0, float x1, float y1, float size, Color c, bool bold,
              TextAlign align = TextAlign::Center);
    // Draws everything added, in a screen of this many pixels, and empties the batch.
    void Flush(float screenWidth, float screenHeight);

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c);
    void Line(std::string_view line, float x0, float x1, float baselineTop, float scale, Color c, bool bold,
              TextAlign align);

    GlyphAtlas atlas_;
    GlProgram program_;
    GLint screen_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::string_view> lines_;  // scratch for wrapping
};

}  // namespace sk
