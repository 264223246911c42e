/*
 * Builds UI scenes from JSON and checks the properties that the styling and layout components
 * write: fonts, colours, outlines, image sizes, sprite scales and positions. The font, image and
 * arranging operations are called by name through a Binding and checked straight away, while the
 * background rescale acts by itself after a delay and so needs time to pass. Much of the checking
 * is about what must stay as it was, such as texts without a category, inactive objects and images
 * without a sprite. Starting values are chosen to differ from the styled ones, so that a change or
 * the lack of one can be seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflect/binding.h"
#include "platform/render/display.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "test_world.h"

// A namespace of its own: the tests of a folder compile together in unity batches, and this
// file's helpers share names with another's.
namespace sk::test::ui_styling_test {
namespace {

// Runs the operation at once, so its effects can be checked with no frame in between. If the name
// does not resolve, ASSERT_TRUE leaves this helper but not the test that called it.
void Call(GameObject* go, const std::string& typeAndOp) {
    Binding b;
    ASSERT_TRUE(b.Add(go, typeAndOp)) << typeAndOp;
    b.Invoke();
}

// Ribbons in Bold red with a blue outline; buttons in Regular green, no outline; general texts
// with a white outline two units out.
constexpr const char* kSettings = R"({"name": "Fonts", "components": [{"type": "KDR_AllFontsSettings",
    "FontForButtonsText": "Regular", "FontForRibbonText": "Bold", "FontForGeneralText": "Regular",
    "ColorForButtonsText": [0, 1, 0, 1], "ColorForRibbonText": [1, 0, 0, 1], "ColorForGeneralText": [0.5, 0.5, 0.5, 1],
    "AddOutineToButtonsText": false, "AddOutineToRibbonText": true, "AddOutineToGeneralText": true,
    "AddOutineForRibbonText": [1, -1], "AddOutineForGeneralText": [2, 2],
    "OutlineColorForRibbonText": [0, 0, 1, 1], "OutlineColorForGeneralText": [1, 1, 1, 1]}]})";

// Every label starts in the Regular font, and one built with an outline has the distance (9, 9).
// No category uses that distance, so an outline left over from before styling can be told from a
// new one.
class FontsTest : public ::testing::Test {
protected:
    static std::string Label(const std::string& name, const std::string& category, bool outlined = false) {
        std::string s = R"({"name": ")" + name +
                        R"(", "components": [{"type": "RectTransform"}, {"type": "Text", "font": "Regular"})";
        // An empty category leaves the KDR_UI_Element component out altogether, which makes a text
        // that styling has to pass by.
        if (!category.empty()) s += R"(, {"type": "KDR_UI_Element", "UI_Element_Type": ")" + category + R"("})";
        if (outlined) s += R"(, {"type": "Outline", "effectDistance": [9, 9]})";
        return s + "]}";
    }
    void Build(const std::string& settingsChildren = "") {
        std::string settings = kSettings;
        // The settings text ends with the brace of its object, so inserting just before the last
        // character adds a "children" field to that object: ...]} becomes ...], "children":
        // [...]}.
        if (!settingsChildren.empty())
            settings.insert(settings.size() - 1, R"(, "children": [)" + settingsChildren + "]");
        // The four labels cover the outline cases: Ribbon has none and gains one, Button has one
        // and loses it, General has one replaced, and Plain keeps its own.
        w.Build("[" + settings + "," + Label("Ribbon", "RibbonText") + "," + Label("Button", "LS_ButtonText", true) +
                "," + Label("General", "GeneralText", true) + "," + Label("Plain", "", true) + "]");
        fonts = w.world.FindByPath("/Fonts");
    }
    Text* TextAt(const std::string& path) { return w.Get<Text>(path); }
    std::vector<Outline*> Outlines(const std::string& path) {
        return w.world.FindByPath(path)->GetComponents<Outline>();
    }

    TestWorld w;
    GameObject* fonts = nullptr;
};

TEST_F(FontsTest, EachCategoryTakesItsFontColourAndOutline) {
    Build();
    Call(fonts, "KDR_AllFontsSettings.SetAllFontsInTheScene");
    struct Case {
        const char* path;
        const char* font;
        Color color;
        int outlines;
    };
    for (Case c : {Case{"/Ribbon", "Bold", {1, 0, 0, 1}, 1}, Case{"/Button", "Regular", {0, 1, 0, 1}, 0},
                   Case{"/General", "Regular", {0.5f, 0.5f, 0.5f, 1}, 1}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(TextAt(c.path)->font, c.font);
        EXPECT_EQ(TextAt(c.path)->color, c.color);
        // No frame has run since the call, so an outline that is being removed must already be
        // missing from this count.
        EXPECT_EQ(Outlines(c.path).size(), static_cast<size_t>(c.outlines));
    }
    // The ASSERT stops the test before an empty list is indexed below.
    ASSERT_EQ(Outlines("/General").size(), 1u);
    EXPECT_EQ(Outlines("/General")[0]->effectDistance, (Vector2{2, 2}));  // the old one (9, 9) is gone
    EXPECT_EQ(Outlines("/General")[0]->effectColor, (Color{1, 1, 1, 1}));
    // A text without a category keeps everything, its outline included.
    EXPECT_EQ(TextAt("/Plain")->color, Color::white());
    ASSERT_EQ(Outlines("/Plain").size(), 1u);
    EXPECT_EQ(Outlines("/Plain")[0]->effectDistance, (Vector2{9, 9}));
}

TEST_F(FontsTest, StylingTwiceLeavesExactlyOneOutline) {
    Build();
    Call(fonts, "KDR_AllFontsSettings.SetAllFontsInTheScene");
    Call(fonts, "KDR_AllFontsSettings.SetAllFontsInTheScene");
    // The second pass must remove or reuse the outline made by the first, or two would be found
    // here. The count is taken again after a frame, in case a removal only takes full effect then.
    ASSERT_EQ(Outlines("/Ribbon").size(), 1u);
    EXPECT_EQ(Outlines("/Ribbon")[0]->effectDistance, (Vector2{1, -1}));
    EXPECT_EQ(Outlines("/Ribbon")[0]->effectColor, (Color{0, 0, 1, 1}));
    w.Frames(1);  // and after the removed ones have left the object
    EXPECT_EQ(Outlines("/Ribbon").size(), 1u);
    EXPECT_EQ(Outlines("/General").size(), 1u);
}

TEST_F(FontsTest, InactiveTextsAreLeftAlone) {
    Build();
    w.world.FindByPath("/Ribbon")->SetActive(false);
    Call(fonts, "KDR_AllFontsSettings.SetAllFontsInTheScene");
    // Styling would have turned this text Bold and given it an outline, so either check would
    // notice it.
    EXPECT_EQ(TextAt("/Ribbon")->font, "Regular");
    EXPECT_TRUE(Outlines("/Ribbon").empty());
}

TEST_F(FontsTest, InChildsStylesOnlyItsOwnHierarchy) {
    Build(Label("Title", "RibbonText") + "," + R"({"name": "Row", "children": [)" + Label("Caption", "GeneralText") +
          "]}");
    Call(fonts, "KDR_AllFontsSettings.SetAllFontsInChilds");
    EXPECT_EQ(TextAt("/Fonts/Title")->font, "Bold");
    EXPECT_EQ(Outlines("/Fonts/Title").size(), 1u);
    // The caption sits two levels down, which shows that the search is not limited to direct
    // children. Its font would be Regular either way, so its colour is what proves the styling.
    EXPECT_EQ(TextAt("/Fonts/Row/Caption")->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    // Same category as the title but outside the hierarchy, so it is the place in the tree that
    // excludes it.
    EXPECT_EQ(TextAt("/Ribbon")->font, "Regular");
    EXPECT_TRUE(Outlines("/Ribbon").empty());
}

TEST(ImagesSetting, ImagesWithASpriteTakeItsNativeSizeOthersKeepTheirs) {
    TestWorld w;
    auto roots =
        w.Build(R"([{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Star", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]}, {"type": "Image", "sprite": "StarOn"}]},
        {"name": "Blank", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]}, {"type": "Image"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [10, 10]}, {"type": "Image", "sprite": "Coin"}]}]},
        {"name": "Setter", "components": [{"type": "KDR_UI_ImagesSetting"}]}])");
    Call(roots[1], "KDR_UI_ImagesSetting.SetAllImagesToNativeSizes");
    EXPECT_EQ(w.Get<RectTransform>("/Canvas/Star")->sizeDelta(), (Vector2{128, 122}));
    EXPECT_EQ(w.Get<RectTransform>("/Canvas/Blank")->sizeDelta(), (Vector2{10, 10}));
    // This image does have a sprite; it keeps its size because its object is inactive.
    EXPECT_EQ(w.Get<RectTransform>("/Canvas/Hidden")->sizeDelta(), (Vector2{10, 10}));
}

class BgRescaleTest : public ::testing::Test {
protected:
    TestWorld w;  // a new run: the screen size a case set is the default again
};

TEST_F(BgRescaleTest, SpriteIsStretchedOverTheOrthographicViewAfterADelay) {
    struct Case {
        int screenW, screenH;
        float halfHeight, spriteW, spriteH;
        Vector3 scale;
    };
    // The scale is the view size divided by the sprite size. In the first case the view is 2 * 5 =
    // 10 high and 10 * 16 / 9 = 17.78 wide, so a 10 by 5 sprite needs 1.78 and 2. In the portrait
    // case the width is 10 * 0.5625 = 5.625, giving 0.5625. In the last, 8 / 8 gives 1 both ways.
    const Case cases[] = {
        {1920, 1080, 5, 10, 5, {16.0f / 9.0f, 2, 1}},
        {1080, 1920, 5, 10, 5, {0.5625f, 2, 1}},
        {1000, 1000, 4, 8, 8, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH));
        // Set before the scene is built, so the new size is in force for the camera and the
        // rescale from the start.
        Display::SetSize(c.screenW, c.screenH);
        auto roots =
            w.Build(R"([{"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "orthographic": true,
                                   "orthographicSize": )" +
                    std::to_string(c.halfHeight) + R"(}]},
            {"name": "Bg", "scale": [3, 3, 3], "components": [{"type": "SpriteRenderer", "sprite": "White", "size": [)" +
                    std::to_string(c.spriteW) + "," + std::to_string(c.spriteH) + R"(, 0]},
              {"type": "KDR_BgRescale"}]}])");
        Transform& bg = roots[1]->transform();
        w.Seconds(0.25);
        EXPECT_EQ(bg.localScale(), (Vector3{3, 3, 3}));  // not yet
        w.Seconds(0.1);
        // The rescale falls between 0.25 and 0.35 s after the build.
        EXPECT_NEAR(bg.localScale().x, c.scale.x, 1e-5f);
        EXPECT_NEAR(bg.localScale().y, c.scale.y, 1e-5f);
        // The authored 3 is gone from z as well: the scale is replaced, not multiplied.
        EXPECT_FLOAT_EQ(bg.localScale().z, 1);
        // The old camera and background must be gone before the next case, or two objects tagged
        // MainCamera would exist at once. The reference bg is not used after this point.
        w.world.Destroy(roots[0]);
        w.world.Destroy(roots[1]);
        w.Frames(1);
    }
}

TEST_F(BgRescaleTest, WithoutASpriteRendererOrACameraNothingChanges) {
    auto roots = w.Build(R"([{"name": "NoSprite", "scale": [3, 3, 3], "components": [{"type": "KDR_BgRescale"}]},
        {"name": "NoCamera", "scale": [2, 2, 2], "components": [{"type": "SpriteRenderer", "size": [10, 5, 0]}, {"type": "KDR_BgRescale"}]}])");
    // One second is far beyond the delay. The scene has no camera at all, so the second object has
    // its sprite renderer but no view to fill.
    w.Seconds(1);
    EXPECT_EQ(roots[0]->transform().localScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(roots[1]->transform().localScale(), (Vector3{2, 2, 2}));
}

TEST(ArrangeObjectsInSequence, PlacesEachObjectItsIndexTimesTheSpacingFromTheOrigin) {
    TestWorld w;
    auto roots = w.Build(
        R"([{"name": "Row", "position": [100, 0, 0], "children": [{"name": "A", "position": [5, 5, 5]}, {"name": "B"}]},
        {"name": "C", "position": [-3, 0, 0]},
        {"name": "Arranger", "components": [{"type": "KDR_ArrangeObjectsInSequence", "SpacingBetweenObjects": [2, 0, -1.5],
                                             "ObjectsToArrange": ["/Row/A", "/Row/B", "/C"]}]}])");
    Call(roots[2], "KDR_ArrangeObjectsInSequence.ArrangeObjects");
    // The factor is the place in ObjectsToArrange: 0, 1 and 2 times (2, 0, -1.5). These are world
    // positions, so the parent at x = 100 does not shift A and B, and the starting positions play
    // no part.
    EXPECT_EQ(w.world.FindByPath("/Row/A")->transform().position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(w.world.FindByPath("/Row/B")->transform().position(), (Vector3{2, 0, -1.5f}));
    EXPECT_EQ(w.world.FindByPath("/C")->transform().position(), (Vector3{4, 0, -3}));
}

}  // namespace
}  // namespace sk::test::ui_styling_test
