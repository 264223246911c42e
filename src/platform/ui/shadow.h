#pragma once
// The drop shadow effect on a UI graphic.
#include "platform/engine/behaviour.h"

namespace sk {

template <class T>
class TypeBuilder;

// A drop shadow under the object's graphic, effectDistance away.
class Shadow : public Behaviour {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    template <class T>
    static void DescribeShadow(TypeBuilder<T>& t) {
        t.template Field<Color>("effectColor", &T::effectColor)
            .Doc("Colour of the shadow.")
            .template Field<Vector2>("effectDistance", &T::effectDistance)
            .Doc("Offset of the shadow from the graphic.", Unit::Pixels)
            .template Field<bool>("useGraphicAlpha", &T::useGraphicAlpha)
            .Doc("The shadow fades with the graphic's opacity.");
    }
    static void Describe(TypeBuilder<Shadow>& t) {
        t.About("A drop shadow under the object's UI graphic.");
        DescribeShadow(t);
    }
};

}  // namespace sk
