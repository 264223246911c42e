/*
 * Checks how groups on the objects above a UI element combine into the alpha, interaction and
 * raycast answers for that element. Each case builds a three-level tree from JSON and asks about
 * the leaf, which usually has no group itself. Alpha is a product over the enabled groups going
 * up, while the other two are refused by a single group that says no. In both, a group that
 * ignores its parents still counts itself but ends the walk there.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ui/canvas_group.h"
#include "test_world.h"

namespace sk::test {
namespace {

// Root > Mid > Leaf, each with the group given (empty: none).
std::string Nest(const std::string& root, const std::string& mid, const std::string& leaf) {
    // The fields are spliced in straight after the type, so they must begin with a comma. An empty
    // string means no component at all, which differs from a group with default values.
    auto comps = [](const std::string& g) {
        return g.empty() ? std::string("[]") : "[ { \"type\": \"CanvasGroup\" " + g + " } ]";
    };
    return R"({ "name": "Root", "components": )" + comps(root) + R"(, "children": [
             { "name": "Mid", "components": )" +
           comps(mid) + R"(, "children": [
               { "name": "Leaf", "components": )" +
           comps(leaf) + R"( } ] } ] })";
}

TEST(CanvasGroup, AlphaMultipliesDownTheTreeUntilAGroupIgnoresItsParents) {
    struct Case {
        const char* label;
        std::string root, mid, leaf;
        float leafAlpha;
    };
    // Plain groups multiply, 0.5 * 0.5 * 0.8 = 0.2. Alphas outside 0 to 1 are clamped before
    // multiplying, so 1.5 counts as 1 and leaves 0.5, and -1 counts as 0. Disabled groups are
    // passed over entirely, including their ignoreParentGroups flag.
    const Case cases[] = {
        {"no group", "", "", "", 1},
        {"one group above", R"(, "alpha": 0.4)", "", "", 0.4f},
        {"groups multiply", R"(, "alpha": 0.5)", R"(, "alpha": 0.5)", R"(, "alpha": 0.8)", 0.2f},
        {"ignoring the parents", R"(, "alpha": 0.5)", R"(, "alpha": 0.6, "ignoreParentGroups": true)", "", 0.6f},
        {"the leaf's own group ignores the rest", R"(, "alpha": 0.1)", R"(, "alpha": 0.1)",
         R"(, "alpha": 0.7, "ignoreParentGroups": true)", 0.7f},
        {"a disabled group has no say", R"(, "alpha": 0.5)", R"(, "alpha": 0.1, "enabled": false)", "", 0.5f},
        {"a disabled group cannot cut the parents off", R"(, "alpha": 0.5)",
         R"(, "alpha": 1, "ignoreParentGroups": true, "enabled": false)", "", 0.5f},
        {"authored above one", R"(, "alpha": 1.5)", R"(, "alpha": 0.5)", "", 0.5f},
        {"authored below zero", R"(, "alpha": -1)", R"(, "alpha": 0.5)", "", 0},
    };
    for (const Case& c : cases) {
        TestWorld w;
        w.Build(Nest(c.root, c.mid, c.leaf));
        GameObject& leaf = *w.world.FindByPath("/Root/Mid/Leaf");
        EXPECT_NEAR(CanvasGroup::CombinedAlpha(leaf), c.leafAlpha, 1e-6) << c.label;
    }
}

TEST(CanvasGroup, AFadeChangesWhatEverythingBelowShowsAtOnce) {
    TestWorld w;
    w.Build(Nest(R"(, "alpha": 1)", R"(, "alpha": 0.5)", ""));
    auto* root = w.Get<CanvasGroup>("/Root");
    GameObject& leaf = *w.world.FindByPath("/Root/Mid/Leaf");
    // Pairs of root alpha and the result at the leaf, with Mid fixed at 0.5: 0.5 gives 0.25, and 2
    // counts as 1 and gives 0.5.
    const std::pair<float, float> fades[] = {{0.5f, 0.25f}, {0, 0}, {2, 0.5f}, {1, 0.5f}};
    for (auto [alpha, seen] : fades) {
        // No frame is run between the write and the query, so the combined alpha has to be worked
        // out on demand and not cached.
        root->alpha = alpha;  // as a tween sets it, unclamped
        EXPECT_NEAR(CanvasGroup::CombinedAlpha(leaf), seen, 1e-6) << alpha;
    }
}

TEST(CanvasGroup, RaycastsAndInteractionStopAtTheFirstGroupThatSaysNoOrIgnoresItsParents) {
    struct Case {
        const char* label;
        std::string root, mid;
        bool interact, raycasts;
    };
    // Interaction and raycasts are independent, as each of the single locks shows. In "unlocked
    // below a lock" the walk ends at Mid, so Root's refusals are not seen, while in the next row
    // Mid's own refusal still holds although it ignores its parents. Alpha plays no part in either
    // answer.
    const Case cases[] = {
        {"open", R"(, "alpha": 1)", "", true, true},
        {"locked above", R"(, "interactable": false)", "", false, true},
        {"see-through above", R"(, "blocksRaycasts": false)", "", true, false},
        {"unlocked below a lock", R"(, "interactable": false, "blocksRaycasts": false)",
         R"(, "ignoreParentGroups": true)", true, true},
        {"locked below an open group", "", R"(, "interactable": false, "ignoreParentGroups": true)", false, true},
        {"faded out still takes taps", R"(, "alpha": 0)", "", true, true},
    };
    for (const Case& c : cases) {
        TestWorld w;
        w.Build(Nest(c.root, c.mid, ""));
        // A leaf without a group of its own, so the answers come from its ancestors alone.
        GameObject& leaf = *w.world.FindByPath("/Root/Mid/Leaf");
        EXPECT_EQ(CanvasGroup::AllowInteraction(leaf), c.interact) << c.label;
        EXPECT_EQ(CanvasGroup::AllowRaycasts(leaf), c.raycasts) << c.label;
    }
}

}  // namespace
}  // namespace sk::test
