#pragma once
// The renderer: something drawn, and whether a camera sees it.
#include <memory>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/watched.h"
#include "platform/render/material.h"

namespace sk {

// Something drawn: a box of `size` (at scale 1) around the object, seen or not by cameras.
class Renderer : public Behaviour {
public:
    std::shared_ptr<Material> material;
    Watched<Vector3> size{transformSlot(), {1, 1, 1}};  // tells the visibility pass when written

    Vector3 boundsCenter() const;
    Vector3 boundsSize() const;  // world size, with the object's scale
    bool isVisible() const { return visible_; }
    void Awake() override;

    static void Describe(TypeBuilder<Renderer>& t) {
        t.About("Something drawn: a box around the object, seen or not by cameras.");
        t.Field("material", &Renderer::material)
            .Doc("Surface the shape is drawn with.")
            .Field("size", &Renderer::size)
            .Doc("Size of the box drawn at scale 1.", Unit::Metres);
    }

private:
    friend class RenderVisibility;
    friend class RestingRenderers;
    bool visible_ = false;
    // What the last visibility check read: the pose version and the size, with the bounds
    // worked out from them, and the cameras' views version (0: none since the renderer was
    // last switched off).
    uint64_t checkedPose_ = 0;
    uint64_t checkedViews_ = 0;
    Vector3 checkedSize_;
    Vector3 checkedCenter_;
    float checkedRadius_ = 0;
    // Its place among the resting renderers (-1: none) and in the pass's list of renderers, and
    // how many passes in a row found its pose and size as before.
    int32_t restSlot_ = -1;
    uint32_t listIndex_ = 0;
    uint8_t quietPasses_ = 0;
    bool seenNow_ = false;  // the answer of its last check
};

class MeshRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<MeshRenderer>& t) {
        t.About("A solid drawn around the object.");
        t.Base<Renderer>();
    }
};

// A sprite drawn in the world; `size` is the sprite's bounds at scale 1, in world units.
class SpriteRenderer : public Renderer {
public:
    std::string sprite;
    Color color;
    static void Describe(TypeBuilder<SpriteRenderer>& t) {
        t.About("A sprite drawn in the world.");
        t.Base<Renderer>()
            .Field("sprite", &SpriteRenderer::sprite)
            .Doc("Name of the sprite from the sprite catalogue.")
            .Field("color", &SpriteRenderer::color)
            .Doc("Tint of the sprite.");
    }
};

}  // namespace sk
