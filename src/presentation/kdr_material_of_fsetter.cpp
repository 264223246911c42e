#include "presentation/kdr_material_of_fsetter.h"

#include "platform/tween/tween_helpers.h"

namespace sk {

void KDR_MaterialOfFsetter::Start() {
    if (MaterialToOffset) StartSequence(Scroll());
}

Sequence KDR_MaterialOfFsetter::Scroll() {
    std::shared_ptr<Material> material = MaterialToOffset;
    material->SetTextureOffset("_MainTex", {0, 0});
    co_await WaitSeconds(1);
    // The tween never ends, so it is tied to this behaviour: each load of the scene would
    // otherwise add another endless tween fighting over the same shared material.
    DOOffset([material] { return material->GetTextureOffset("_MainTex"); },
             [material](Vector2 v) { material->SetTextureOffset("_MainTex", v); }, {1, 0}, OffsetDuration)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart)
        .SetLink(*this);
}

}  // namespace sk
