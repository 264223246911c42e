/*
 * Starts analytics collection and holds a facade over the engine's own analytics. The bootstrap
 * runs once as a sequence from Start; the facade registers itself in Awake and forwards events to
 * EngineAnalytics.
 */
#include "services/analytics_bootstrap.h"

#include "platform/engine/world.h"
#include "platform/sdk/analytics_sdk.h"

namespace sk {

Sequence AnalyticsBootstrap::Bootstrap() {
    // Collection starts whatever the check found: the SDK itself copes with missing parts.
    AnalyticsSdk::Get().CheckAndFixDependenciesAsync(
        [](const DependencyResult&) { AnalyticsSdk::Get().SetAnalyticsCollectionEnabled(true); });
    // Counted from the start of the sequence, not from the end of the dependency check.
    co_await WaitSeconds(5);
    AnalyticsSdk::Get().LogEvent(AnalyticsSdk::EventLevelEnd,
                                 {{AnalyticsSdk::ParameterLevel, int64_t{1}},
                                  {AnalyticsSdk::ParameterCharacter, std::string("mrspoon")},
                                  {"Mode0", std::string("mrspoon")}});
}

void KDR_EngineAnalytics::Awake() {
    // A later copy takes its whole game object with it, so nothing else should live on that
    // object.
    if (instance() && instance().get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance() = this;
    world().DontDestroyOnLoad(&gameObject());
}

void KDR_EngineAnalytics::OnDestroy() {
    // A rejected copy must not clear the slot, which still points at the first facade.
    if (instance() == this) instance().reset();
}

void KDR_EngineAnalytics::SendAnalyticEvent(const std::string& EventName,
                                            const std::map<std::string, std::string, std::less<>>& dictionary) {
    EngineAnalyticsParams params;
    for (const auto& [k, v] : dictionary) params[k] = v;
    EngineAnalytics::Get().CustomEvent(EventName, params);
}

void KDR_EngineAnalytics::SendAnalyticEvent(const std::string& EventName) {
    EngineAnalytics::Get().CustomEvent(EventName);
}

void KDR_EngineAnalytics::Describe(TypeBuilder<KDR_EngineAnalytics>& t) {
    t.About("The engine analytics, kept across scene loads.");
    // The cast picks the overload without a dictionary; the bare member name would be ambiguous.
    t.Op("SendAnalyticEvent",
         static_cast<void (KDR_EngineAnalytics::*)(const std::string&)>(&KDR_EngineAnalytics::SendAnalyticEvent));
}

}  // namespace sk
