#pragma once
// The canvas: the top of a UI tree, its render mode and reference resolution.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"

namespace sk {

template <class T>
class TypeBuilder;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
inline std::vector<std::string> EnumNames(RenderMode) {
    return {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
}

constexpr Vector2 kDefaultReferenceResolution{1920, 1080};

class Canvas;
// The object's Canvas, found without a dynamic cast.
Canvas* CanvasOf(const GameObject& go);

// The top of a UI tree. A screen-space canvas with no UI parent covers the screen: its
// rectangle is the reference resolution and its object is placed so that world coordinates
// of everything under it are screen coordinates (origin bottom-left), which is the space
// the pointer is reported in. A world-space canvas stays where its Transform puts it.
class Canvas final : public Behaviour {
public:
    Vector2 referenceResolution = kDefaultReferenceResolution;
    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

    Vector2 size() const { return referenceResolution; }
    // Covers the screen: screen space and not nested in another UI object.
    bool coversScreen() const;
    // The outermost canvas this one belongs to (itself when it is the top).
    Canvas* rootCanvas();
    // Moves a screen-covering canvas so that world and screen coordinates coincide.
    void PlaceOnScreen();

    // Lays out every layout of the current world now instead of at the end of the frame.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override { PlaceOnScreen(); }
    // Also lays the UI out again after the reference resolution was changed.
    void LateUpdate() override;

    static void Describe(TypeBuilder<Canvas>& t);

private:
    Vector2 settledSize_;
};

}  // namespace sk
