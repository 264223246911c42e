/*
 * Adds the authored tween component to the type registry passed in.
 */
#include "platform/register_platform_types.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/tween_animation.h"

namespace sk {

void RegisterTweenTypes(TypeRegistry& r) { SK_COMPONENT(r, TweenAnimation); }

}  // namespace sk
