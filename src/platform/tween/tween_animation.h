#pragma once
// An authored tween on the object's own transform, steerable by bindings and by id.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/tween.h"

namespace sk {

enum class TweenAnimationType { Scale, LocalMove, LocalRotate };
std::vector<std::string> EnumNames(TweenAnimationType);

class TweenAnimation : public Behaviour {
public:
    std::string id;
    bool autoPlay = true;
    TweenAnimationType animationType = TweenAnimationType::Scale;
    Vector3 endValue;
    float duration = 1;
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    bool ignoreTimeScale = false;

    void Start() override;
    void OnDestroy() override;

    // The tween is made on first need (Start, or an earlier play) and kept once complete, so
    // it can be rewound and replayed; after DOKill a play makes a fresh one.
    void DOPlay();
    void DORestart();
    void DORewind();
    void DOPause();
    void DOKill();

    Tween tween() const { return tween_; }

    static void Describe(TypeBuilder<TweenAnimation>& t);

private:
    void CreateTween(bool play);

    Tween tween_;
    bool created_ = false;
};

}  // namespace sk
