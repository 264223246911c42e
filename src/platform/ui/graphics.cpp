/*
 * Checks the font and sprite names of UI graphics against the UiAssets of their world and logs
 * unknown ones with the object's path. Start does the first check; after that, set_sprite checks
 * each new name at once.
 */
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_assets.h"

namespace sk {

RectTransform* Graphic::rectTransform() const { return RectTransformOf(gameObject()); }

void Text::Start() {
    if (font.empty()) return;
    if (!gameObject().world()->Get<UiAssets>().HasFont(font))
        Log::Warning("Text " + gameObject().path() + ": unknown font \"" + font + "\"");
}

bool Image::CheckSprite(const char* what) const {
    if (sprite_.empty()) return true;
    if (gameObject().world()->Get<UiAssets>().HasSprite(sprite_)) return true;
    Log::Warning("Image " + gameObject().path() + ": unknown sprite \"" + sprite_ + "\"" + what);
    return false;
}

void Image::set_sprite(const std::string& name) {
    sprite_ = name;
    // An image not yet started is checked when it starts.
    if (started_) CheckSprite("");
}

void Image::Start() {
    started_ = true;
    CheckSprite("");
}

void Image::SetNativeSize() {
    // CheckSprite accepts an empty name, so it has to be turned away here, before a size is looked
    // up.
    if (sprite_.empty()) return;
    if (!CheckSprite(", cannot take its native size")) return;
    RectTransform* rt = rectTransform();
    if (!rt) {
        Log::Warning("Image " + gameObject().path() + ": no RectTransform to size");
        return;
    }
    Vector2 size = *gameObject().world()->Get<UiAssets>().SpriteSize(sprite_);
    // Passing anchorMin for both anchors leaves no stretch, so sizeDelta alone is the rect's size.
    rt->SetLayout(rt->anchorMin(), rt->anchorMin(), size, rt->anchoredPosition());
}

}  // namespace sk
