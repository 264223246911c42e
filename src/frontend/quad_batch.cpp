/*
 * Gathers rectangles and glyphs as triangles in memory, then uploads and draws them together.
 * Rect, Frame and Text all end in Quad, which appends to vertices_; Flush draws that list and
 * clears it. Plain rectangles sample a white spot of the glyph atlas, so they share one shader and
 * texture with the text and keep their order among it. An OpenGL context must be current when a
 * batch is made, flushed and destroyed.
 */
#include "frontend/quad_batch.h"

#include <algorithm>

namespace sk {

namespace {

// Maps pixels to clip space: on a screen 1920 wide, x = 0 becomes -1, 960 becomes 0 and 1920
// becomes 1.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uAtlas, vUv); }
)";

}  // namespace

QuadBatch::QuadBatch() : program_(kVertex, kFragment) {
    screen_ = program_.Uniform("uScreen");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The three attributes mirror Vertex: eight floats, with position at float 0, texture
    // coordinates at 2 and colour at 4. A change to the struct must be matched here and in the
    // shader's locations.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    vertices_.reserve(6 * 4096);
    lines_.reserve(16);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c) {
    // v grows downwards in the atlas, y upwards on screen.
    const Vertex a{x0, y0, u0, v1, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v1, c.r, c.g, c.b, c.a};
    const Vertex d{x1, y1, u1, v0, c.r, c.g, c.b, c.a}, e{x0, y1, u0, v0, c.r, c.g, c.b, c.a};
    // Both triangles contain the diagonal a-d, from bottom left to top right.
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void QuadBatch::Rect(float x0, float y0, float x1, float y1, Color c) {
    if (c.a <= 0) return;
    // All corners get the same texture coordinates, so the colour comes through unchanged by the
    // atlas.
    const float u = atlas_.whiteU(), v = atlas_.whiteV();
    Quad(x0, y0, x1, y1, u, v, u, v, c);
}

void QuadBatch::Frame(float x0, float y0, float x1, float y1, float w, Color c) {
    Rect(x0, y0, x1, y0 + w, c);
    Rect(x0, y1 - w, x1, y1, c);
    // The sides stop w short of both ends, otherwise a translucent colour would blend twice in the
    // corners.
    Rect(x0, y0 + w, x0 + w, y1 - w, c);
    Rect(x1 - w, y0 + w, x1, y1 - w, c);
}

void QuadBatch::Line(std::string_view line, float x0, float x1, float top, float scale, Color c, bool bold,
                     TextAlign align) {
    const float width = atlas_.Measure(line, bold) * scale;
    float x = align == TextAlign::Left ? x0 : align == TextAlign::Right ? x1 - width : (x0 + x1 - width) * 0.5f;
    // The loop has no step of its own; it relies on NextCodepoint moving i past the bytes it
    // reads.
    for (size_t i = 0; i < line.size();) {
        const Glyph& g = atlas_.Get(NextCodepoint(line, i), bold);
        // A glyph without width draws nothing but still advances x.
        if (g.width > 0) Quad(x, top - g.height * scale, x + g.width * scale, top, g.u0, g.v0, g.u1, g.v1, c);
        x += g.advance * scale;
    }
}

void QuadBatch::Text(std::string_view text, float x0, float y0, float x1, float y1, float size, Color c, bool bold,
                     TextAlign align) {
    if (text.empty() || c.a <= 0 || size <= 0) return;
    float scale = size / GlyphAtlas::kPixelSize;
    const float maxWidth = std::max(x1 - x0, 1.0f);
    // Lines: the text's own breaks, then words wrapped to the width.
    lines_.clear();
    // lines_ holds views into the caller's text, so they are good only during this call. An empty
    // paragraph adds no line.
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view para = text.substr(start, end - start);
        while (!para.empty()) {
            size_t cut = para.size();
            // Words are dropped from the end until the rest fits. A single word that is too wide
            // stays whole and is handled by the shrinking below.
            while (atlas_.Measure(para.substr(0, cut), bold) * scale > maxWidth) {
                const size_t space = para.substr(0, cut).rfind(' ');
                if (space == std::string_view::npos || space == 0) break;
                cut = space;
            }
            lines_.push_back(para.substr(0, cut));
            // The extra 1 skips the space at the cut; the min covers the last piece, which has
            // none after it.
            para.remove_prefix(std::min(para.size(), cut + 1));
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    const float lineHeight = atlas_.lineHeight();
    const float needed = lineHeight * scale * static_cast<float>(lines_.size());
    // Lines needing 120 pixels in a height of 60 are halved in scale; they are not wrapped again.
    if (needed > (y1 - y0) && y1 > y0) scale *= (y1 - y0) / needed;
    float widest = 0;
    for (auto l : lines_) widest = std::max(widest, atlas_.Measure(l, bold) * scale);
    if (widest > maxWidth) scale *= maxWidth / widest;
    const float total = lineHeight * scale * static_cast<float>(lines_.size());
    // With y from 0 to 100 and a total of 60, the first line's top is at 80 and the last ends at
    // 20.
    float top = (y0 + y1 + total) * 0.5f;
    for (auto l : lines_) {
        Line(l, x0, x1, top, scale, c, bold, align);
        top -= lineHeight * scale;
    }
}

void QuadBatch::Flush(float screenWidth, float screenHeight) {
    if (vertices_.empty()) return;
    program_.Use();
    glUniform2f(screen_, screenWidth, screenHeight);
    // Nothing here sets uAtlas, and a sampler uniform starts at 0, so the atlas goes on unit 0.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_.texture());
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > capacity_) {
        // At least doubling keeps reallocations rare: a capacity of 1000 bytes asked for 1100
        // becomes 2000.
        capacity_ = std::max(bytes, capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    // Without the depth test, later quads cover earlier ones; these states are left set
    // afterwards.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

}  // namespace sk
