// A shop that does not fit its catalogue is refused by `skirmish validate`, named with its file,
// object, component and field.
#include <gtest/gtest.h>

#include "fixture_copy.h"

namespace sk::test {
namespace {

using nlohmann::json;

// Each test copies the menu fixtures, spoils one scene of the copy as JSON and runs validation
// over the whole copy, which must return 2. The helper below gives the edits a mutable reference
// to the shop component, so a change made through it lands in the document being edited. The
// expected parts must share one output line, which ties the reason to its place.
json& Shop(json& d) { return ComponentOf(*ObjectNamed(d, "ObjectSelection"), "KDR_Selectable_Info"); }

TEST(BadShop, OnScreenButtonsShorterThanTheCatalogue) {
    FixtureCopy copy("tests/menus/fixtures");
    // Index 4 is the last of five buttons, so 4 remain against the 5 catalogue objects.
    copy.Edit("scenes/shop_buttons.json", [](json& d) { Shop(d)["OnScreenButtons"].erase(4); });
    std::string out;
    EXPECT_EQ(copy.Validate(out), 2) << out;
    EXPECT_TRUE(OnOneLine(out, {"shop_buttons.json", "object /Canvas/ObjectSelection", "component KDR_Selectable_Info",
                                "field OnScreenButtons", "has 4 buttons, but the catalogue of /Data has 5 objects"}))
        << out;
}

TEST(BadShop, MorePropertiesThanBars) {
    FixtureCopy copy("tests/menus/fixtures");
    copy.Edit("scenes/shop_paging.json", [](json& d) {
        // Entry 2 grows from 3 properties to 4 while the bars stay at 3. The edit is in the
        // catalogue, yet the error belongs to the shop's field.
        ComponentOf(*ObjectNamed(d, "Data"), "KDR_DataContainerFromMenu")["PlayerSelectables"][2]["SelectableProperty"]
            .push_back({{"HavingValue", 5}});
    });
    std::string out;
    EXPECT_EQ(copy.Validate(out), 2) << out;
    EXPECT_TRUE(
        OnOneLine(out, {"shop_paging.json", "component KDR_Selectable_Info", "field kDR_PropertyFills",
                        "has 3 property bars, but catalogue object 2 (\"Assault\") has 4 SelectableProperty entries"}))
        << out;
    // Only the scene that holds the longer entry is refused.
    EXPECT_FALSE(OnOneLine(out, {"shop_row.json", "kDR_PropertyFills"})) << out;
}

TEST(BadShop, AScrollingRowWithoutItsButtonTemplate) {
    FixtureCopy copy("tests/menus/fixtures");
    // Erasing by key removes the whole field, not just its value.
    copy.Edit("scenes/shop_row.json", [](json& d) { Shop(d).erase("ScrollingButton"); });
    std::string out;
    EXPECT_EQ(copy.Validate(out), 2) << out;
    EXPECT_TRUE(OnOneLine(out, {"shop_row.json", "component KDR_Selectable_Info", "field ScrollingButton",
                                "needs its object button template"}))
        << out;
}

}  // namespace
}  // namespace sk::test
