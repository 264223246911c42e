/*
 * Checks how a heads-up bar turns marked scene objects into icons, and how a marker object is kept
 * over a UI element. Marks register with the bar first; about a second later a single pass places
 * their icons, and from then on the player's icon and the bar's fill follow the player. Positions
 * along the bar come from world x alone, scaled between the start and end marks. Tests therefore
 * run 1.1 seconds before looking at icons, and they identify icons by the order in which the marks
 * were built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "guidance/map_heads_up_ui.h"
#include "guidance/move_object_to_ui_element.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "test_world.h"

namespace sk::test {
namespace {

// A 200-unit bar with one icon template per size, and marked objects along the world x axis.
class MapBarTest : public ::testing::Test {
protected:
    // The name must match a path under /Icons that the bar's fields refer to in Build.
    static std::string Icon(const std::string& name) {
        return R"({"name": ")" + name +
               R"(", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]}, {"type": "Image"}]})";
    }
    // marks: JSON objects of the marked scene objects.
    void Build(const std::string& marks) {
        // The bar object carries both the image that is filled and the MapHeadsUpUI, and it has no
        // authored children, so whatever appears below it later is an icon.
        w.Build(R"({"objects": [
            {"name": "Icons", "components": [{"type": "RectTransform"}], "children": [)" +
                Icon("Large") + "," + Icon("Medium") + "," + Icon("Small") + R"(]},
            {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
              {"name": "Bar", "components": [
                {"type": "RectTransform", "sizeDelta": [200, 20]}, {"type": "Image", "sprite": "White"},
                {"type": "MapHeadsUpUI", "BarFillAmmountImage": "/Canvas/Bar", "LargeIcon": "/Icons/Large",
                 "MediumIcon": "/Icons/Medium", "SmallIcon": "/Icons/Small"}]}]}
            )" + (marks.empty() ? "" : "," + marks) +
                "]}");
        bar = w.Get<MapHeadsUpUI>("/Canvas/Bar");
        ASSERT_NE(bar, nullptr);
    }
    // The profile is inserted as raw JSON, so it must be a complete object. The fixed y of 3 and z
    // of -7 are there to have no effect on the icon.
    static std::string Mark(const std::string& name, float x, const std::string& type,
                            const std::string& profile = R"({"nonCollectedProfile": "Coin"})") {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 3, -7], "components": [
                  {"type": "MapEnelment", "profileType": ")" +
               type + R"(", "Profile": )" + profile + "}]}";
    }
    // The usual three: start at x 10, end at x 30, the player at playerX.
    static std::string Level(float playerX) {
        // With these ends one world unit is 200 / (30 - 10) = 10 bar units, so a player at 20
        // belongs at 100.
        return Mark("Start", 10, "isStartPosition") + "," + Mark("End", 30, "isEndPoint") + "," +
               Mark("Player", playerX, "isPlayer");
    }
    // Children come in the order the icons were added, which lets the tests index them by mark.
    std::vector<GameObject*> Icons() const {
        std::vector<GameObject*> out;
        for (Transform* t : bar->transform().children()) out.push_back(&t->gameObject());
        return out;
    }
    static Vector2 At(GameObject* icon) { return icon->GetComponent<RectTransform>()->anchoredPosition(); }
    float Fill() const { return bar->BarFillAmmountImage->fillAmount(); }

    TestWorld w;
    MapHeadsUpUI* bar = nullptr;
};

TEST_F(MapBarTest, ReadsTheBarWidthWhenCreatedAndPlacesNothingInTheFirstSecond) {
    Build(Level(20));
    // No frame has run yet, so the width must already have been read while the object was being
    // created.
    EXPECT_FLOAT_EQ(bar->XWidthOfBar, 200);
    w.Seconds(0.9);
    EXPECT_EQ(bar->mapEnelments.size(), 3u);
    EXPECT_TRUE(Icons().empty());
    EXPECT_FALSE(bar->StartFollowingPlayer);
    // This brings the total to 1.1 seconds, just past the delay.
    w.Seconds(0.2);
    EXPECT_EQ(Icons().size(), 3u);
    EXPECT_TRUE(bar->StartFollowingPlayer);
    EXPECT_EQ(bar->startPoint.get(), w.world.FindByPath("/Start"));
    EXPECT_EQ(bar->Endpoint.get(), w.world.FindByPath("/End"));
    EXPECT_EQ(bar->PlayerPosition.get(), w.world.FindByPath("/Player"));
    // The player is the third mark in Level, hence index 2.
    EXPECT_EQ(bar->PlayerHudElement.get(), Icons()[2]);
    // Start and end icons sit at the bar's ends, above the line, with the profile's picture.
    EXPECT_FLOAT_EQ(At(Icons()[0]).x, 0);
    EXPECT_FLOAT_EQ(At(Icons()[0]).y, 5);
    EXPECT_FLOAT_EQ(At(Icons()[1]).x, 200);
    EXPECT_EQ(Icons()[1]->GetComponent<Image>()->sprite(), "Coin");
}

TEST_F(MapBarTest, PlayerIconAndFillFollowThePlayersXUnclampedOnTheLine) {
    // The player's profile says "below", but while following its icon sits on the line.
    Build(Mark("Start", 10, "isStartPosition") + "," + Mark("End", 30, "isEndPoint") + "," +
          Mark("Player", 20, "isPlayer", R"({"iconPosition": "below", "YOffset": 8})"));
    w.Seconds(1.1);
    GameObject* player = w.world.FindByPath("/Player");
    struct Case {
        float playerX, iconX, fill;
    };
    // The icon may leave the bar while the fill stays between 0 and 1: at x 0 the icon is at (0 -
    // 10) / 20 * 200 = -100 with fill 0, and at x 40 it is at 300 with fill 1.
    for (Case c : {Case{20, 100, 0.5f}, Case{10, 0, 0}, Case{30, 200, 1}, Case{0, -100, 0}, Case{40, 300, 1},
                   Case{25, 150, 0.75f}}) {
        SCOPED_TRACE(c.playerX);
        player->transform().set_position({c.playerX, 50, 9});  // y and z play no part
        w.Seconds(0.05);
        EXPECT_FLOAT_EQ(At(bar->PlayerHudElement.get()).x, c.iconX);
        EXPECT_FLOAT_EQ(At(bar->PlayerHudElement.get()).y, 0);
        EXPECT_FLOAT_EQ(Fill(), c.fill);
    }
}

TEST_F(MapBarTest, IconSizeChoosesTheTemplateAndPositionTheSideOfTheLine) {
    struct Case {
        const char* profile;
        const char* templateName;
        float y;
    };
    // The spelling medeum is the value that selects the medium template, so it has to stay as
    // written. Without a YOffset the icon sits 5 units off the line; with one, that distance is
    // used, negated for below and ignored for center.
    const std::vector<Case> cases = {
        {R"({"iconSize": "large", "iconPosition": "above"})", "Large", 5},
        {R"({"iconSize": "medeum", "iconPosition": "below"})", "Medium", -5},
        {R"({"iconSize": "small", "iconPosition": "center"})", "Small", 0},
        {R"({"iconSize": "small", "iconPosition": "below", "YOffset": 12})", "Small", -12},
    };
    // Level takes the first three icon slots, so the icon for case i is at index 3 + i.
    std::string marks = Level(15);
    for (size_t i = 0; i < cases.size(); ++i)
        marks += "," + Mark("Other" + std::to_string(i), 20, "Other", cases[i].profile);
    Build(marks);
    w.Seconds(1.1);
    auto icons = Icons();
    ASSERT_EQ(icons.size(), 3 + cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].profile);
        GameObject* icon = icons[3 + i];
        // Only the start of the name is compared, which leaves room for a suffix on the copy.
        EXPECT_EQ(icon->name.rfind(cases[i].templateName, 0), 0u) << icon->name;
        // The marks stand at world x 20, halfway between the ends, whatever their size or side.
        EXPECT_FLOAT_EQ(At(icon).x, 100);
        EXPECT_FLOAT_EQ(At(icon).y, cases[i].y);
    }
}

TEST_F(MapBarTest, FirstRegisteredOfATypeWinsButEveryElementGetsAnIcon) {
    Build(Mark("Start", 10, "isStartPosition") + "," + Mark("LaterStart", 0, "isStartPosition") + "," +
          Mark("End", 30, "isEndPoint") + "," + Mark("Player", 20, "isPlayer") + "," + Mark("Ghost", 25, "isPlayer"));
    w.Seconds(1.1);
    EXPECT_EQ(bar->startPoint.get(), w.world.FindByPath("/Start"));
    EXPECT_EQ(bar->PlayerPosition.get(), w.world.FindByPath("/Player"));
    auto icons = Icons();
    ASSERT_EQ(icons.size(), 5u);
    // Measured from the first start: the later one lies before the bar.
    EXPECT_FLOAT_EQ(At(icons[1]).x, -100);
    // With two player marks the last one's icon is the one that follows the first player.
    EXPECT_EQ(bar->PlayerHudElement.get(), icons[4]);
    w.Seconds(0.05);
    // The ghost's own place would be (25 - 10) / 20 * 200 = 150, so 100 proves its icon is driven
    // by the first player.
    EXPECT_FLOAT_EQ(At(icons[4]).x, 100);
    // The first player's own icon is also at 100, but only because it was placed there.
    EXPECT_FLOAT_EQ(At(icons[3]).x, 100);
}

TEST_F(MapBarTest, MarksArrivingAfterThePlacingPassGetNoIcon) {
    Build(Level(20));
    w.Seconds(1.1);
    // A second Build adds to the running world, and the bar there still registers the new mark.
    w.Build(Mark("Late", 20, "Other"));
    w.Seconds(0.1);
    // The list of marks grows to four while the icons stay at three, so the two counts may differ.
    EXPECT_EQ(bar->mapEnelments.size(), 4u);
    EXPECT_EQ(Icons().size(), 3u);
}

TEST_F(MapBarTest, MissingEndsOrProfilesNeitherCrashNorDivideByZero) {
    // No end mark and a mark without a profile: icons still go up, all at the start.
    Build(Mark("Start", 10, "isStartPosition") + "," + Mark("Player", 20, "isPlayer") + "," +
          R"({"name": "Bare", "components": [{"type": "MapEnelment", "profileType": "Other"}]})");
    w.Seconds(1.2);
    auto icons = Icons();
    // Three marks give two icons: the one without a profile is skipped.
    ASSERT_EQ(icons.size(), 2u);
    // With an end at 30 this player would be at 100; without one the position falls back to 0, as
    // does the fill.
    EXPECT_FLOAT_EQ(At(bar->PlayerHudElement.get()).x, 0);
    EXPECT_FLOAT_EQ(Fill(), 0);
}

TEST(MoveObjectToUIElement, SitsOverTheRectsCentreKeepingItsDepth) {
    TestWorld w;
    w.Build(R"([{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
                  {"name": "Slot", "components": [{"type": "RectTransform", "anchoredPosition": [40, -20], "sizeDelta": [30, 10]}]}]},
                {"name": "Marker", "position": [1, 2, 7], "components": [
                  {"type": "MoveObjectToUIElement", "uiElement": "/Canvas/Slot"}]}])");
    auto* slot = w.Get<RectTransform>("/Canvas/Slot");
    Vector3 corners[4];
    // The marker is moved during a frame, so one must run before its position is compared.
    w.Frames(1);
    slot->GetWorldCorners(corners);
    Transform& marker = w.world.FindByPath("/Marker")->transform();
    // Corners 0 and 2 are diagonally opposite, so their mean is the centre of the rect.
    EXPECT_FLOAT_EQ(marker.position().x, (corners[0].x + corners[2].x) / 2);
    EXPECT_FLOAT_EQ(marker.position().y, (corners[0].y + corners[2].y) / 2);
    // Depth stays at the authored 7; only x and y are taken from the slot.
    EXPECT_FLOAT_EQ(marker.position().z, 7);
    // The slot moves; the marker follows after the next frame.
    slot->set_anchoredPosition({-60, 5});
    w.Frames(1);
    // The corners are a copy from before the move and have to be read again.
    slot->GetWorldCorners(corners);
    EXPECT_FLOAT_EQ(marker.position().x, (corners[0].x + corners[2].x) / 2);
    EXPECT_FLOAT_EQ(marker.position().y, (corners[0].y + corners[2].y) / 2);
    // Shows that the marker has really left its authored x of 1.
    EXPECT_NE(marker.position().x, 1);
}

}  // namespace
}  // namespace sk::test
