#pragma once
// The outline effect on a UI graphic.
#include "platform/ui/shadow.h"

namespace sk {

// The graphic's outline: its shadow in all four diagonal directions. Switched on and off to
// highlight a choice.
class Outline : public Shadow {
public:
    static void Describe(TypeBuilder<Outline>& t) {
        t.About("An outline around the object's UI graphic, switched on to highlight a choice.");
        DescribeShadow(t);
    }
};

}  // namespace sk
