#include "platform/engine/world.h"
#include "platform/kits/effects/blur_effect.h"
#include "platform/kits/effects/highlight_effect.h"
#include "platform/register_platform_types.h"

namespace sk {

void HighlightEffect::SetHighlighted(bool on) {
    highlighted_ = on;
    World::Current().trace().Emit("effect", {{"type", "highlight"}, {"object", target()->path()}, {"on", on}});
}

void HighlightEffect::SetTarget(GameObject* t) { target_ = t; }

void RegisterEffectTypes(TypeRegistry& r) {
    r.Component<HighlightEffect>("HighlightEffect");
    r.Component<BlurEffect>("BlurEffect");
}

}  // namespace sk
