/*
 * Renders a world into a framebuffer object, reads its pixels back and stores them as a PNG.
 * WriteCameraPicture keeps one painter for repeated calls; Paint draws, ReadPicture fetches the
 * rows and WritePng encodes them. The OpenGL calls need a current context, so the painter makes
 * its surface first and drops it last.
 */
#include "frontend/picture.h"

#include <stb_image_write.h>
#include <stdexcept>

#include "frontend/frame_renderer.h"
#include "frontend/gl_surface.h"
#include "frontend/run_observer.h"

namespace sk {

Picture ReadPicture(int x, int y, int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    std::vector<unsigned char> rows(static_cast<size_t>(width) * height * 3);
    // Rows must be packed tightly: at the default alignment of 4, a 5-pixel row of 15 bytes would
    // take 16 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    p.rgb.resize(rows.size());
    const size_t stride = static_cast<size_t>(width) * 3;
    // OpenGL delivers the bottom row first, so with 720 rows output row 0 comes from row 719.
    for (int r = 0; r < height; ++r)
        std::copy_n(&rows[static_cast<size_t>(height - 1 - r) * stride], stride,
                    &p.rgb[static_cast<size_t>(r) * stride]);
    return p;
}

void WritePng(const Picture& p, const std::string& path) {
    if (p.width <= 0 || p.height <= 0 || !stbi_write_png(path.c_str(), p.width, p.height, 3, p.rgb.data(), p.width * 3))
        throw std::runtime_error("cannot write the picture " + path);
}

OffscreenPainter::OffscreenPainter(int width, int height) : width_(width), height_(height) {
    // The 64 x 64 window does not limit the picture, whose size is that of the renderbuffers
    // below.
    surface_ = std::make_unique<GlSurface>("skirmish", 64, 64, false, false);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the offscreen framebuffer is not complete");
    renderer_ = std::make_unique<FrameRenderer>();
}

OffscreenPainter::~OffscreenPainter() {
    // Members are destroyed after this body, so surface_ still exists while the renderer and the
    // OpenGL names go.
    renderer_.reset();
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteFramebuffers(1, &fbo_);
}

Picture OffscreenPainter::Paint(World& world, RunObserver* observer) {
    // Bound on each call because Paint ends by binding framebuffer 0 again.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    renderer_->Draw(world, observer, {}, width_, height_);
    Picture p = ReadPicture(0, 0, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return p;
}

void WriteCameraPicture(World& world, const std::string& path) {
    static std::unique_ptr<OffscreenPainter> painter;
    if (!painter) painter = std::make_unique<OffscreenPainter>(1280, 720);
    WritePng(painter->Paint(world, nullptr), path);
}

}  // namespace sk
