/*
 * Tests the image, raw image and text components together with the catalogues of sprite sizes and
 * font names they look things up in. Some cases use the default content, others write small
 * catalogues into a temporary content root and point the world at it before the catalogues are
 * queried. Bad content in a catalogue or an unknown name is expected to be logged and otherwise
 * tolerated, so many checks look for log text and then confirm that the rest still works. An
 * unknown JSON member, by contrast, must fail the load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_assets.h"
#include "test_world.h"

namespace sk::test {
namespace {

namespace fs = std::filesystem;

// A content root of its own, with only the UI catalogues given.
class UiContent {
public:
    // The process id keeps test processes running at the same time apart, and the counter
    // separates several roots within one process, as in the case below that holds two at once.
    UiContent()
        : root_(fs::temp_directory_path() /
                ("skirmish_ui_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++))) {
        fs::create_directories(root_ / "ui");
    }
    // Removes the directory and all files in it, so the object must outlive any loading from its
    // root.
    ~UiContent() { fs::remove_all(root_); }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before anything reads it. Writing the same name again replaces the old content.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / "ui" / name) << text; }
    std::string root() const { return root_.string(); }

private:
    static inline int counter_ = 0;
    fs::path root_;
};

TEST(UiAssets, TheDefaultCataloguesNameTheGamesSpritesAndFonts) {
    TestWorld w;
    UiAssets& a = w.world.Get<UiAssets>();
    for (const char* s : {"White", "StarOn", "StarOff", "Lock", "Coin"}) EXPECT_TRUE(a.HasSprite(s)) << s;
    EXPECT_TRUE(a.HasFont("Regular"));
    EXPECT_TRUE(a.HasFont("Bold"));
    EXPECT_FALSE(a.HasSprite("Nope"));
    EXPECT_FALSE(a.SpriteSize("Nope").has_value());
    EXPECT_FALSE(w.Logged("UI catalogue"));
}

TEST(UiAssets, BrokenOrMissingCataloguesAreLoggedAndLeaveTheRestUsable) {
    UiContent c;
    // One valid entry among three with a missing, negative or incomplete size, so a bad entry must
    // not take the good one with it. No fonts.json is written, which covers the missing file.
    c.Write(
        "sprites.json",
        R"({"sprites": {"Good": {"size": [10, 20]}, "NoSize": {}, "Negative": {"size": [-1, 5]}, "Short": {"size": [3]}}})");
    TestWorld w;
    w.UseContent(c.root());
    UiAssets& a = w.world.Get<UiAssets>();
    ASSERT_TRUE(a.SpriteSize("Good").has_value());
    EXPECT_EQ(*a.SpriteSize("Good"), (Vector2{10, 20}));
    EXPECT_EQ(a.spriteCount(), 1u);
    for (const char* bad : {"NoSize", "Negative", "Short"})
        EXPECT_TRUE(w.Logged("sprite \"" + std::string(bad) + "\" needs")) << bad;
    EXPECT_FALSE(a.HasFont("Regular"));
    EXPECT_TRUE(w.Logged("fonts.json cannot be opened"));

    // Two kinds of damage: text that breaks off and cannot be parsed, and well-formed JSON with an
    // array where named entries are expected.
    c.Write("fonts.json", "{ \"fonts\": [\"Regular\", ");
    c.Write("sprites.json", R"({"sprites": [1, 2]})");
    a.Reload();
    // The earlier "Good" sprite is gone as well, so a failed reload leaves an empty catalogue and
    // not the previous one.
    EXPECT_EQ(a.spriteCount(), 0u);
    EXPECT_EQ(a.fontCount(), 0u);
    EXPECT_TRUE(w.Logged("fonts.json is not valid JSON"));
    EXPECT_TRUE(w.Logged("sprites.json: expected {\"sprites\""));

    // A new content root is read afresh.
    UiContent other;
    other.Write("fonts.json", R"({"fonts": ["Serif", 7]})");
    // Switching the root is enough to refresh the existing object without Reload. The number 7 in
    // the list is logged and skipped, leaving one font.
    w.UseContent(other.root());
    EXPECT_TRUE(a.HasFont("Serif"));
    EXPECT_EQ(a.fontCount(), 1u);
    EXPECT_TRUE(w.Logged("a font is named by a string, got 7"));
}

TEST(Image, FillAmountIsKeptWithinZeroAndOne) {
    TestWorld w;
    w.Build(R"([ { "name": "Over", "components": [ { "type": "Image", "fillAmount": 2.5 } ] },
                 { "name": "Under", "components": [ { "type": "Image", "fillAmount": -1 } ] },
                 { "name": "Asleep", "active": false, "components": [ { "type": "Image", "fillAmount": 3 } ] } ])");
    EXPECT_EQ(w.Get<Image>("/Over")->fillAmount(), 1.0f);
    EXPECT_EQ(w.Get<Image>("/Under")->fillAmount(), 0.0f);
    // The object is inactive, so the limit has to be applied without relying on the component
    // having been woken.
    EXPECT_EQ(w.Get<Image>("/Asleep")->fillAmount(), 1.0f);  // not woken yet
    Image* img = w.Get<Image>("/Over");
    // Pairs of input and stored value. NaN is included because it fails every ordered comparison
    // and can slip through a simple clamp; here it must become 0.
    const std::pair<float, float> cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.7f, 1}, {std::nanf(""), 0}};
    for (auto [in, out] : cases) {
        img->set_fillAmount(in);
        EXPECT_EQ(img->fillAmount(), out) << in;
    }
}

TEST(Image, NativeSizeComesFromTheSpriteCatalogue) {
    UiContent c;
    c.Write("sprites.json", R"({"sprites": {"Badge": {"size": [37, 21]}}})");
    c.Write("fonts.json", R"({"fonts": []})");
    TestWorld w;
    w.UseContent(c.root());
    // The anchors start out stretched over half the canvas width and its full height, so the size
    // depends on the parent until SetNativeSize is called.
    w.Build(R"({ "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [800, 600] } ],
      "children": [ { "name": "Badge", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [-10, -10], "anchoredPosition": [3, 4] },
        { "type": "Image", "sprite": "Badge" } ] } ] })");
    auto* img = w.Get<Image>("/Canvas/Badge");
    img->SetNativeSize();
    auto* rt = w.Get<RectTransform>("/Canvas/Badge");
    EXPECT_EQ(rt->rect().size(), (Vector2{37, 21}));
    // With the anchors drawn together the size no longer follows the parent, which is what lets
    // the rect be exactly 37 by 21. The anchored position is left as authored.
    EXPECT_EQ(rt->anchorMax(), rt->anchorMin());
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{3, 4}));
    EXPECT_FALSE(w.Logged("unknown sprite"));
}

TEST(Image, UnknownSpritesAndFontsAreNamedInTheLogWithTheirObject) {
    TestWorld w;
    w.Build(R"({ "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Star", "components": [ { "type": "RectTransform", "sizeDelta": [10, 10] }, { "type": "Image", "sprite": "StarOnn" } ] },
        { "name": "Plain", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
        { "name": "Title", "components": [ { "type": "Text", "text": "Play", "font": "Boldd" } ] },
        { "name": "Body", "components": [ { "type": "Text", "text": "Go", "font": "Regular" } ] } ] })");
    w.Frames(1);  // checked as they start
    EXPECT_TRUE(w.Logged("Image /Canvas/Star: unknown sprite \"StarOnn\""));
    EXPECT_TRUE(w.Logged("Text /Canvas/Title: unknown font \"Boldd\""));
    // An image without a sprite is legitimate and must not be reported as naming an unknown one.
    EXPECT_FALSE(w.Logged("/Canvas/Plain"));
    EXPECT_FALSE(w.Logged("/Canvas/Body"));

    Image* star = w.Get<Image>("/Canvas/Star");
    star->SetNativeSize();  // nothing to size it to: it keeps its size
    EXPECT_EQ(w.Get<RectTransform>("/Canvas/Star")->rect().size(), (Vector2{10, 10}));
    EXPECT_TRUE(w.Logged("unknown sprite \"StarOnn\", cannot take its native size"));

    star->set_sprite("Coin");
    star->SetNativeSize();
    // Compared with the catalogue's own entry instead of fixed numbers, so the default content can
    // change its coin size without breaking this.
    EXPECT_EQ(w.Get<RectTransform>("/Canvas/Star")->rect().size(), *w.world.Get<UiAssets>().SpriteSize("Coin"));
    star->set_sprite("Coins");
    // Logged by the setter itself, as no frame runs in between. The unknown name is still stored.
    EXPECT_TRUE(w.Logged("Image /Canvas/Star: unknown sprite \"Coins\""));
    EXPECT_EQ(star->sprite(), "Coins");
}

TEST(RawImage, UvRectIsAuthoredAndItsOffsetScrolls) {
    TestWorld w;
    w.Build(
        R"({ "name": "Sky", "components": [ { "type": "RawImage", "texture": "Clouds", "uvRect": { "x": 0.25, "width": 2, "height": 1 } } ] })");
    auto* raw = w.Get<RawImage>("/Sky");
    // The authored rect leaves out y, which therefore stays 0.
    EXPECT_EQ(raw->uvRect, (Rect{0.25f, 0, 2, 1}));
    raw->uvRect.x += 0.5f;
    EXPECT_EQ(raw->uvRect.position(), (Vector2{0.75f, 0}));
    // The member is called "width", so "w" is unknown and the load must fail instead of dropping
    // it silently.
    EXPECT_THROW(w.Build(R"({ "name": "Bad", "components": [ { "type": "RawImage", "uvRect": { "w": 1 } } ] })"),
                 ContentError);
}

}  // namespace
}  // namespace sk::test
