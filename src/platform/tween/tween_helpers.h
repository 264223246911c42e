#pragma once
// Ready-made tweens of transforms and of values behind getters and setters (UI fill amounts,
// colours, texture offsets). Transform tweens are linked to their transform: they die with it.
#include <functional>

#include "platform/engine/math.h"
#include "platform/tween/tween.h"

namespace sk {

class Transform;
class TweenManager;

// The tween manager of the world the component lives in.
TweenManager& TweensOf(const Transform& t);

Tween DOScale(Transform& t, Vector3 endValue, float duration);
Tween DOLocalMove(Transform& t, Vector3 endValue, float duration);
// Local Euler angles in degrees. An absolute end is reached the short way round on each
// axis; a relative one (SetRelative) turns by exactly the given angles, so 360 is a full spin.
Tween DOLocalRotate(Transform& t, Vector3 endEulerDegrees, float duration);
// As DOLocalRotate, in world space.
Tween DORotate(Transform& t, Vector3 endEulerDegrees, float duration);
// Jitters the local scale by up to strength on each axis over vibrato random steps (drawn from
// the world's seeded generator), ending exactly on the original scale. randomness (degrees,
// 0..180) is how freely each step may point: at 90 and above every axis is drawn on its own; below
// it a step mostly swings back against the one before. With fadeOut each step reaches less far.
Tween DOShakeScale(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);

// Values behind getters and setters, on the current world's manager. Nothing links these to an
// object: chain SetLink(owner) when the captured object may die first.
Tween DOFillAmount(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
Tween DOColor(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
// Only the alpha of the colour changes; the other channels are read afresh each frame.
Tween DOFade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration);
Tween DOOffset(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue, float duration);

}  // namespace sk
