#pragma once
// Fades the screen in from black when the scene starts and whenever it is asked to again, by
// drawing a full-screen overlay whose opacity follows a curve.
#include <memory>

#include "platform/engine/animation_curve.h"
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/texture.h"

namespace sk {

class KDR_FadeCamera : public Behaviour {
public:
    // Opacity over fade time: opaque at 0, 0.7 at 0.6, gone at 1.
    AnimationCurve FadeCurve{{{0, 1, 0, 0}, {0.6f, 0.7f, -1.8f, -1.2f}, {1, 0, 0, 0}}};

    void OnGUI() override;

    void Reset();
    void RedoFade() { Reset(); }

    float alpha() const { return _alpha; }
    bool done() const { return _done; }
    float fadeTime() const { return _time; }

    static void Describe(TypeBuilder<KDR_FadeCamera>& t);

private:
    float _alpha = 1;
    std::unique_ptr<Texture2D> _texture;
    bool _done = false;
    float _time = 0;
};

}  // namespace sk
