#pragma once
// Lays out a UI subtree at once.

namespace sk {

class RectTransform;

struct LayoutRebuilder {
    // Lays out the subtree now: content size fitters from the bottom up, then every layout
    // group's children from the top down. Inactive objects and disabled components take no part.
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
    // Has the layouts over rt rebuilt at the end of the frame.
    static void MarkLayoutForRebuild(RectTransform& rt);
};

}  // namespace sk
