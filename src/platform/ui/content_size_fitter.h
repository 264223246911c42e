#pragma once
// The content size fitter: a rect sized to what its layout group needs.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"

namespace sk {

template <class T>
class TypeBuilder;

enum class FitMode { Unconstrained, MinSize, PreferredSize };
inline std::vector<std::string> EnumNames(FitMode) { return {"Unconstrained", "MinSize", "PreferredSize"}; }

// Grows or shrinks its rect to what the layout group on the same object needs, so a scroll
// view's content is as long as its list. Children keep their own sizes, so the minimum and
// the preferred size are the same.
class ContentSizeFitter : public Behaviour {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applied by the layout rebuild (before the group places its children).
    void Fit();

    static void Describe(TypeBuilder<ContentSizeFitter>& t);
};

}  // namespace sk
