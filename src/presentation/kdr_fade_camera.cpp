#include "presentation/kdr_fade_camera.h"

#include "platform/engine/time.h"
#include "platform/render/display.h"
#include "platform/render/gui.h"
#include "presentation/animation_curve_codec.h"

namespace sk {

void KDR_FadeCamera::Describe(TypeBuilder<KDR_FadeCamera>& t) {
    t.About("Fades the screen in from black when the scene starts and whenever asked.");
    t.Field("FadeCurve", &KDR_FadeCamera::FadeCurve)
        .Doc("Opacity of the black overlay at each moment of the fade.")
        .Op("Reset", &KDR_FadeCamera::Reset)
        .Op("RedoFade", &KDR_FadeCamera::RedoFade);
}

void KDR_FadeCamera::Reset() {
    _done = false;
    _alpha = 1;
    _time = 0;
}

void KDR_FadeCamera::OnGUI() {
    if (_done) return;
    if (!_texture) _texture = std::make_unique<Texture2D>(1, 1);
    _texture->SetPixel(0, 0, Color{0, 0, 0, _alpha});
    _texture->Apply();
    // A quarter of the frame: the default curve's one unit of fade time lasts four seconds.
    _time += 0.25f * Time::deltaTime();
    _alpha = FadeCurve.Evaluate(_time);
    // The pixel still holds the opacity applied above; the new one shows on the next pass.
    GUI::DrawTexture({0, 0, static_cast<float>(Display::width()), static_cast<float>(Display::height())}, *_texture);
    if (_alpha <= 0) _done = true;
}

}  // namespace sk
