#pragma once
// The image: a sprite from the catalogue, with a fill.
#include <string>

#include "platform/ui/graphic.h"

namespace sk {

template <class T>
class TypeBuilder;

// A sprite by name from the sprite catalogue (content/ui/sprites.json), with a fill.
class Image : public Graphic {
public:
    bool preserveAspect = false;
    float alphaHitTestMinimumThreshold = 0;

    const std::string& sprite() const { return sprite_; }
    // An unknown name is kept (the image draws nothing) and logged with the object's path.
    void set_sprite(const std::string& name);
    // Clamped on read as well: an image that has not woken yet still holds its authored value.
    float fillAmount() const { return ClampFill(fillAmount_); }
    void set_fillAmount(float v) { fillAmount_ = ClampFill(v); }

    // Sizes the rect to the sprite's size from the catalogue (anchors collapse to a point).
    void SetNativeSize();

    void Awake() override { fillAmount_ = ClampFill(fillAmount_); }
    void Start() override;

    static void Describe(TypeBuilder<Image>& t);

private:
    // Within 0..1; a NaN (a script may pass "nan") is an empty fill.
    static float ClampFill(float v) { return v == v ? Clamp01(v) : 0.0f; }
    // False (after a warning) when the name is not in the catalogue; an empty name is fine.
    bool CheckSprite(const char* what) const;

    std::string sprite_;
    float fillAmount_ = 1;
    bool started_ = false;
};

}  // namespace sk
