#include "presentation/kdr_bg_rescale.h"

#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/renderer.h"

namespace sk {

void KDR_BgRescale::Start() { Invoke(&KDR_BgRescale::Resize, kResizeDelay); }

void KDR_BgRescale::Resize() {
    const SpriteRenderer* sprite = gameObject().GetComponent<SpriteRenderer>();
    if (!sprite) return;
    // Nothing to fit to without a camera, and a sprite with no extent cannot be stretched:
    // either would leave an infinite or meaningless scale.
    const Camera* camera = Camera::main();
    const Vector3 size = sprite->size;
    if (!camera || size.x <= 0 || size.y <= 0) return;
    const float halfHeight = camera->orthographicSize;
    const float screenW = static_cast<float>(Display::width());
    const float screenH = static_cast<float>(Display::height());
    Transform& t = transform();
    t.set_localScale({(2 * halfHeight / screenH * screenW) / size.x, 2 * halfHeight / size.y, 1});
}

}  // namespace sk
