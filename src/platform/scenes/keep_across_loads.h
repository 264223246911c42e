#pragma once
// Keeps an object alive across scene loads.
#include "platform/engine/behaviour.h"
#include "platform/reflect/type_registry.h"

namespace sk {

// Keeps its object across scene loads. Placed after the components it keeps: when every one of
// them has already removed itself (a later copy of a keep-first manager), the object goes too,
// so repeated loads of a scene do not pile up empty survivors.
class KeepAcrossLoads : public Behaviour {
public:
    void Awake() override;
    static void Describe(TypeBuilder<KeepAcrossLoads>& t) { t.About("Keeps its object across scene loads."); }
};

}  // namespace sk
