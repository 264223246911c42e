#pragma once
// Starts the analytics SDK's data collection once its dependency check has ended, and a few
// seconds later reports one fixed level-end event.
#include <map>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/sequence.h"
#include "platform/reflect/type_registry.h"

namespace sk {

class AnalyticsBootstrap : public Behaviour {
public:
    void Start() override { StartSequence(Bootstrap()); }
    static void Describe(TypeBuilder<AnalyticsBootstrap>& t) {
        t.About("Starts the analytics SDK's data collection once its dependency check has ended.");
    }

private:
    Sequence Bootstrap();
};

// The engine analytics facade, kept across scene loads; a later copy removes its object.
class KDR_EngineAnalytics : public Behaviour {
public:
    static Ref<KDR_EngineAnalytics>& instance();  // the current world's (ServicesRunState)

    void Awake() override;
    void OnDestroy() override;
    void SendAnalyticEvent(const std::string& EventName,
                           const std::map<std::string, std::string, std::less<>>& dictionary);
    void SendAnalyticEvent(const std::string& EventName);

    static void Describe(TypeBuilder<KDR_EngineAnalytics>& t);
};

}  // namespace sk
