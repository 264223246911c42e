#pragma once
// The base of what the UI draws: a colour and whether taps land on it.
#include "platform/engine/behaviour.h"

namespace sk {

class RectTransform;
template <class T>
class TypeBuilder;

// Something the UI would draw: a colour, and whether taps land on it.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    // Registered types derive from this one; each lists these fields with its own.
    template <class T>
    static void DescribeGraphic(TypeBuilder<T>& t) {
        t.template Field<Color>("color", &T::color)
            .Doc("Tint of the graphic.")
            .template Field<bool>("raycastTarget", &T::raycastTarget)
            .Doc("The graphic catches taps.");
    }
};

}  // namespace sk
