#pragma once
// The analytics SDK stand-in and the engine's own analytics service.
//
// The SDK's dependency check runs on a worker thread and ends with a status or an exception
// message; its continuation is handed to the game on the main thread at the start of the next
// frame. Events are recorded with their typed parameters, in order, in the trace (kind
// "analytics", service "sdk"); the engine's custom events carry a dictionary (service "engine").
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/engine/service.h"
#include "platform/sdk/background_thread.h"

namespace sk {

enum class DependencyStatus { Available, UnavailableOther };

// How the dependency check ended: a status, or an exception with its text.
struct DependencyResult {
    bool faulted = false;
    std::string exception;
    DependencyStatus status = DependencyStatus::Available;
};

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, std::string> value;

    AnalyticsParameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
};

class AnalyticsSdk : public Service {
public:
    // The SDK's predefined names.
    static constexpr const char* EventLevelStart = "level_start";
    static constexpr const char* EventLevelUp = "level_up";
    static constexpr const char* EventLevelEnd = "level_end";
    static constexpr const char* ParameterLevel = "level";
    static constexpr const char* ParameterCharacter = "character";

    explicit AnalyticsSdk(World& world);
    ~AnalyticsSdk() override;
    void Shutdown() override;
    static AnalyticsSdk& Get();

    // Starts the check on the worker thread; `continuation` runs on the main thread once it ended.
    void CheckAndFixDependenciesAsync(std::function<void(const DependencyResult&)> continuation);
    void SetAnalyticsCollectionEnabled(bool enabled);
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    void LogEvent(const std::string& name) { LogEvent(name, {}); }

    // Steering: the next dependency check throws with this message.
    void FailNextCheck(std::string message);
    bool collectionEnabled() const { return collection_; }
    std::thread::id workerThread() const { return worker_->id(); }

    void BeginFrame() override;

private:
    struct Done {
        long long check;
        DependencyResult result;
    };
    std::vector<std::string> failures_;  // main thread: messages for the next checks
    std::map<long long, std::function<void(const DependencyResult&)>> continuations_;
    long long nextCheck_ = 1;
    bool pending_ = false;
    bool collection_ = true;
    Outbox<Done> outbox_;
    std::vector<Done> inbox_;
    std::unique_ptr<BackgroundThread> worker_;  // stopped before any member goes
};

using EngineAnalyticsValue = std::variant<int, float, bool, std::string>;
using EngineAnalyticsParams = std::map<std::string, EngineAnalyticsValue, std::less<>>;

// The engine's analytics service: custom events by name, with or without a dictionary.
class EngineAnalytics : public Service {
public:
    explicit EngineAnalytics(World& world) : Service(world) {}
    static EngineAnalytics& Get();
    void CustomEvent(const std::string& name, const EngineAnalyticsParams& parameters);
    void CustomEvent(const std::string& name);
};

}  // namespace sk
