/*
 * Walks the world's images in one pass; those without a sprite keep the size they have.
 */
#include "presentation/kdr_ui_images_setting.h"

#include "platform/engine/world.h"
#include "platform/ui/image.h"

namespace sk {

void KDR_UI_ImagesSetting::SetAllImagesToNativeSizes() {
    for (Image* image : world().FindObjectsOfType<Image>())
        if (!image->sprite().empty()) image->SetNativeSize();
}

}  // namespace sk
