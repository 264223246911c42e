#pragma once
// Scrolls a material's main texture sideways without end; every object drawn with that
// material scrolls with it.
#include <memory>

#include "platform/engine/behaviour.h"
#include "platform/engine/sequence.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/material.h"

namespace sk {

class KDR_MaterialOfFsetter : public Behaviour {
public:
    std::shared_ptr<Material> MaterialToOffset;
    float OffsetDuration = 1;

    void Start() override;

    static void Describe(TypeBuilder<KDR_MaterialOfFsetter>& t) {
        t.About("Scrolls a material's main texture sideways without end.");
        t.Field("MaterialToOffset", &KDR_MaterialOfFsetter::MaterialToOffset)
            .Doc("The material scrolled; every object drawn with it scrolls.")
            .Field("OffsetDuration", &KDR_MaterialOfFsetter::OffsetDuration)
            .Doc("Time the texture takes to scroll across once.", Unit::Seconds);
    }

private:
    Sequence Scroll();
};

}  // namespace sk
