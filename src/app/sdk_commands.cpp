/*
 * Adds the ad, analytics and android commands to the script table and carries them out on the
 * world's simulated SDKs and device. CheckSdkCommand looks at the words alone and returns a usage
 * message or an empty string. RunSdkCommand then acts on the same words without checking them
 * again, so it relies on that check having passed. AddSdkCommands registers both under the three
 * command names.
 */
#include "app/sdk_commands.h"

#include "app/script_commands.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/world.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/android_device.h"

namespace sk {

namespace {

constexpr double kMaxSdkSeconds = 3600;

// The range test also turns away NaN, since comparisons with it are false. When this returns
// false, out may still hold a number that is out of range.
bool Seconds(const std::string& s, double& out) {
    return ParseScriptDouble(s, out) && out >= 0 && out <= kMaxSdkSeconds;
}

// Returns the one word at index from, not the rest of the line, so a message must arrive as a
// single word. A word that is present but empty is kept; the fallback is for a missing one.
std::string Words(const std::vector<std::string>& w, size_t from, const std::string& fallback) {
    return w.size() > from ? w[from] : fallback;
}

}  // namespace

std::string CheckSdkCommand(const std::vector<std::string>& w) {
    const std::string& op = w[0];
    // A bare "ad" gives an empty sub, which matches no branch and so ends in the full usage text.
    const std::string sub = w.size() > 1 ? w[1] : "";
    AdFormat f;
    double d;
    if (op == "ad") {
        if (sub == "fill" || sub == "nofill") {
            if (w.size() != 3) return "usage: ad " + sub + " banner|interstitial|rewarded";
            if (!ParseAdFormat(w[2], f))
                return "ad formats are banner, interstitial and rewarded, not \"" + w[2] + "\"";
        } else if (sub == "fail") {
            if (w.size() < 3 || w.size() > 4) return "usage: ad fail banner|interstitial|rewarded [MESSAGE]";
            if (!ParseAdFormat(w[2], f))
                return "ad formats are banner, interstitial and rewarded, not \"" + w[2] + "\"";
        } else if (sub == "close") {
            if (w.size() != 2) return "usage: ad close";
        } else if (sub == "hold") {
            if (w.size() != 3 || (w[2] != "on" && w[2] != "off")) return "usage: ad hold on|off";
        } else if (sub == "failshow") {
            if (w.size() > 3) return "usage: ad failshow [MESSAGE]";
        } else if (sub == "delay") {
            if (w.size() != 4 || (w[2] != "load" && w[2] != "watch")) return "usage: ad delay load|watch SECONDS";
            if (!Seconds(w[3], d)) return "ad delay takes from 0 to 3600 seconds, not \"" + w[3] + "\"";
        } else {
            return "usage: ad fill|fail|nofill FORMAT | close | hold on|off | failshow [MESSAGE] | delay load|watch "
                   "SECONDS";
        }
    } else if (op == "analytics") {
        if (sub != "fail" || w.size() > 3) return "usage: analytics fail [MESSAGE]";
    } else if (op == "android") {
        if (sub == "install" || sub == "remove") {
            if (w.size() != 3 || w[2].empty()) return "usage: android " + sub + " PACKAGE";
        } else if (sub == "activity") {
            if (w.size() != 3 || (w[2] != "on" && w[2] != "off")) return "usage: android activity on|off";
        } else {
            return "usage: android install|remove PACKAGE | activity on|off";
        }
    }
    return {};
}

// Needs words that CheckSdkCommand accepted: w[1], w[2] and w[3] are read below without a size
// check.
void RunSdkCommand(World& world, const std::vector<std::string>& w) {
    const std::string& op = w[0];
    const std::string& sub = w[1];
    AdFormat f = AdFormat::Banner;
    // Parsed ahead for fill, fail and nofill. For "hold on" or "delay load 2" the third word is no
    // format, and those branches don't read f.
    if (w.size() > 2) ParseAdFormat(w[2], f);
    if (op == "ad") {
        AdsSdk& ads = world.Get<AdsSdk>();
        if (sub == "fill") ads.FillNextLoad(f);
        else if (sub == "fail") ads.FailNextLoad(f, Words(w, 3, "No fill"));
        else if (sub == "nofill") ads.FailEveryLoad(f, true);
        else if (sub == "close") ads.CloseShownAd();
        else if (sub == "hold") ads.HoldShownAd(w[2] == "on");
        else if (sub == "failshow") ads.FailNextShow(Words(w, 2, "The ad failed to show"));
        else if (sub == "delay") {
            double s = std::stod(w[3]);
            if (w[2] == "load") ads.SetLoadSeconds(s);
            else ads.SetWatchSeconds(s);
        }
    } else if (op == "analytics") {
        world.Get<AnalyticsSdk>().FailNextCheck(Words(w, 2, "dependency check failed"));
    } else if (op == "android") {
        AndroidDevice& device = world.Get<AndroidDevice>();
        if (sub == "install") device.Install(w[2]);
        else if (sub == "remove") device.Remove(w[2]);
        else if (sub == "activity") device.SetHasActivity(w[2] == "on");
    }
}

void AddSdkCommands(std::vector<ScriptCommandSpec>& table) {
    // One handler serves the three entries because RunSdkCommand picks the branch from the first
    // word. It reports Done at once, so the script doesn't wait for an ad or a check to finish.
    auto run = [](ScriptContext& ctx) {
        RunSdkCommand(ctx.world, ctx.command.words);
        return ScriptResult::Done;
    };
    table.push_back({"ad",
                     "ad fill|fail|nofill FORMAT | close | hold on|off | failshow [MESSAGE] | delay load|watch SECONDS",
                     CheckSdkCommand, nullptr, run});
    table.push_back({"analytics", "analytics fail [MESSAGE]", CheckSdkCommand, nullptr, run});
    table.push_back({"android", "android install|remove PACKAGE | activity on|off", CheckSdkCommand, nullptr, run});
}

}  // namespace sk
