#pragma once
// The hidden button on the menu's start-up loading overlay: the third touch (or the key L)
// turns the fake loading off for the rest of the run. It lives only as long as that overlay.
#include "platform/engine/behaviour.h"

namespace sk {

template <class T>
class TypeBuilder;

class KDR_SkipFakeLoadingButton : public Behaviour {
public:
    void Start() override;
    void Update() override;
    void SkipFakeLoading();
    void DestoyMe();

    int touches() const { return TouchCount; }

    static void Describe(TypeBuilder<KDR_SkipFakeLoadingButton>& t);

private:
    int TouchCount = 0;
};

}  // namespace sk
