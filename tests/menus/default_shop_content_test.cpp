// The default game's shop as authored: the weapons of the shooting scene, with bars that say
// what the weapon records say, a free entry, and one entry that only the install offer gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "fixture_copy.h"

namespace sk::test {
namespace {

using nlohmann::json;

json Read(const std::string& rel) {
    std::ifstream in(std::string(SKIRMISH_SOURCE_DIR) + "/" + rel);
    return json::parse(in);
}

TEST(DefaultShop, SellsTheShootingScenesWeaponsWithBarsFromTheirRecords) {
    json menu = Read("content/scenes/menu.json");
    json shooting = Read("content/scenes/shooting.json");
    const json& catalogue =
        ComponentOf(*ObjectNamed(menu, "DataContainer"), "KDR_DataContainerFromMenu")["PlayerSelectables"];
    const json& shop = ComponentOf(*ObjectNamed(menu, "ObjectSelection"), "KDR_Selectable_Info");
    EXPECT_EQ(shop["objectSeclectionType"], "Select_With_Scrollview");
    EXPECT_EQ(shop["kDR_PropertyFills"].size(), 3u);

    // The weapon list: entry SkipNumberOfDemoWeapons + 1 + n is catalogue object n.
    const int skip =
        ComponentOf(*ObjectNamed(shooting, "GameManager"), "KDR_Shooter_GamePlayManager")["SkipNumberOfDemoWeapons"];
    const json& list = ComponentOf(*ObjectNamed(shooting, "Weapons"), "WeaponList")["weapons"];
    ASSERT_EQ(list.size(), static_cast<size_t>(skip) + 1 + catalogue.size());
    std::vector<json> weapons;
    for (size_t n = 0; n < catalogue.size(); ++n) {
        std::string path = list[static_cast<size_t>(skip) + 1 + n];
        json* w = ObjectNamed(shooting, path.substr(path.rfind('/') + 1));
        ASSERT_NE(w, nullptr) << path;
        EXPECT_EQ((*w)["name"], catalogue[n]["SelectableName"]) << n;
        weapons.push_back(ComponentOf(*w, "Weapon"));
    }
    // Bars: damage, range and rate of fire, each as a share of the strongest catalogue weapon.
    const char* kinds[] = {"damage", "range", "fireRate"};
    for (int k = 0; k < 3; ++k) {
        double most = 0;
        for (const json& w : weapons) most = std::max(most, w[kinds[k]].get<double>());
        for (size_t n = 0; n < catalogue.size(); ++n) {
            SCOPED_TRACE(std::string(kinds[k]) + " of " + catalogue[n]["SelectableName"].get<std::string>());
            ASSERT_EQ(catalogue[n]["SelectableProperty"].size(), 3u);
            EXPECT_NEAR(catalogue[n]["SelectableProperty"][k]["HavingValue"].get<double>(),
                        weapons[n][kinds[k]].get<double>() / most * 100, 0.06);
        }
    }
    int free = 0, offerOnly = 0;
    for (const json& e : catalogue) {
        free += e["SelectablePrice"] == 0;
        offerOnly += e.value("OnlyAvailableForAppInstallOffer", false) && e.value("AvailableForAppInstallOffer", true);
    }
    EXPECT_GE(free, 1);
    EXPECT_EQ(offerOnly, 1);
}

}  // namespace
}  // namespace sk::test
