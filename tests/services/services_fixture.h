/*
 * Supplies the scene pieces and trace queries shared by the service tests. SetUp starts the run
 * and shortens the SDK's timings; BuildAds then assembles events, screens and the advertising
 * manager in one scene and returns the manager. Tests act on that pointer and use the query
 * helpers to read what was logged or traced. BuildAds is left to each test, because some need a
 * scene without advertising.
 */
#pragma once
// A scene with the event bus, the gameplay screens and an advertising manager; the ads SDK's
// loads and watches last a few frames so tests run quickly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/ads_sdk.h"
#include "services/kdr_advertisement.h"
#include "services/kdr_banner_ads_placements.h"
#include "test_world.h"

namespace sk::test {

using nlohmann::json;

inline json Screen(const std::string& category, const std::string& name) {
    return {{"name", name},
            {"active", false},
            {"components", {{{"type", "Screen"}, {"Category", category}, {"Name", name}}}}};
}

// Takes overrides for the manager's fields: a key already set here is replaced, and a new one such
// as "_Data" is added.
inline json AdManager(json fields = json::object()) {
    json ad = {{"type", "KDR_Advertisement"},
               {"LoadingBannerViewID", "unit/loading"},
               {"MenuAndGamePlayBannerView_1_ID", "unit/top1"},
               {"MenuAndGamePlayBannerView_2_ID", "unit/top2"},
               {"InterstialAdID", "unit/interstitial"},
               {"RewardedAdID", "unit/rewarded"}};
    for (auto& [k, v] : fields.items()) ad[k] = v;
    json placements = {{"type", "KDR_BannerAdsPlacements"}};
    json children = json::array();
    for (const char* n :
         {"TopLeftBanner", "TopRightBanner", "BottomIAB", "MediumRectBottomRight", "MediumRectBottomLeft"}) {
        // Each name serves both as the child object and as the field of the placements component
        // that points to it, so the two must stay identical.
        children.push_back({{"name", n}});
        placements[n] = std::string("/Ads/Placements/") + n;
    }
    return {{"name", "Ads"},
            {"components", {ad}},
            {"children", {{{"name", "Placements"}, {"components", {placements}}, {"children", children}}}}};
}

class ServicesTest : public ::testing::Test {
protected:
    TestWorld w;

    void SetUp() override {
        w.world.BeginRun();
        AdsSdk& sdk = w.world.Get<AdsSdk>();
        // With loads of 0.05 s and watches of 0.1 s, a test passes through both in a few frames.
        // Set before a scene exists, so the manager's first loads already use them.
        sdk.SetLoadSeconds(0.05);
        sdk.SetWatchSeconds(0.1);
    }

    // Pass settle as false to watch start-up itself; no frame has then run when the manager is
    // returned. The pointer is borrowed from the manager's instance, so it must not be deleted or
    // used after the object is destroyed.
    KDR_Advertisement* BuildAds(json fields = json::object(), bool settle = true) {
        json screens = json::array();
        for (const char* n : {"InterstialAd", "LevelCleared", "LevelFailedFinal"})
            screens.push_back(Screen("GamePlay", n));
        json objects = json::array();
        objects.push_back({{"name", "Events"}, {"components", {{{"type", "KDR_EventManager"}}}}});
        objects.push_back({{"name", "Screens"}, {"children", screens}});
        objects.push_back(AdManager(fields));
        w.Build(json{{"objects", objects}}.dump());
        if (settle) w.Frames(10);  // start-up, loads and the analytics check all done
        return KDR_Advertisement::instance().get();
    }

    std::vector<std::string> Logs() const {
        std::vector<std::string> out;
        for (const auto& l : w.world.logLines()) out.push_back(l.text);
        return out;
    }
    // The "ad" trace lines with this call or SDK action.
    std::vector<TraceFields> AdLines(const std::string& key, const std::string& value) const {
        std::vector<TraceFields> out;
        for (auto& l : w.Trace("ad"))
            if (l.contains(key) && l[key] == value) out.push_back(l);
        return out;
    }
    int ScreenShows(const std::string& name) const {
        int n = 0;
        // Adds 1 for each line that shows the named screen; lines that hide it add nothing.
        for (auto& l : w.Trace("screen")) n += l["name"] == name && l["shown"] == true;
        return n;
    }
};

}  // namespace sk::test
