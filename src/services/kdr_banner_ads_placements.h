#pragma once
// Plain backgrounds shown where the banners appear; all hidden until a banner needs one.
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class KDR_BannerAdsPlacements : public Behaviour {
public:
    Ref<GameObject> TopLeftBanner;
    Ref<GameObject> TopRightBanner;
    Ref<GameObject> BottomIAB;
    Ref<GameObject> MediumRectBottomRight;
    Ref<GameObject> MediumRectBottomLeft;

    void Awake() override { HideAll(); }
    void HideAll();

    static void Describe(TypeBuilder<KDR_BannerAdsPlacements>& t);
};

}  // namespace sk
