#include "platform/sdk/analytics_sdk.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/world.h"
#include "platform/trace/trace_field.h"

namespace sk {

AnalyticsSdk::AnalyticsSdk(World& world) : Service(world), worker_(std::make_unique<BackgroundThread>()) {}

// Stopped, not reset: a job running now still reaches worker_ and the rest of this object.
AnalyticsSdk::~AnalyticsSdk() { worker_->Stop(); }

void AnalyticsSdk::Shutdown() { worker_->Stop(); }

AnalyticsSdk& AnalyticsSdk::Get() { return World::Current().Get<AnalyticsSdk>(); }

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(const DependencyResult&)> continuation) {
    const long long check = nextCheck_++;
    std::string failure;
    if (!failures_.empty()) {
        failure = std::move(failures_.front());
        failures_.erase(failures_.begin());
    }
    continuations_[check] = std::move(continuation);
    pending_ = true;
    world().trace().Emit("analytics", {{"service", "sdk"}, {"op", "check_dependencies"}, {"check", check}});
    worker_->Post([this, check, failure = std::move(failure)] {
        // The worker's own work: the check ends with a status or an exception.
        Done done{check, {}};
        try {
            if (!failure.empty()) throw std::runtime_error(failure);
            done.result.status = DependencyStatus::Available;
        } catch (const std::exception& e) {
            done.result.faulted = true;
            done.result.exception = e.what();
        }
        outbox_.Push(std::move(done));
    });
}

void AnalyticsSdk::BeginFrame() {
    if (!pending_) return;
    worker_->WaitIdle();
    pending_ = false;
    outbox_.TakeAll(inbox_);
    for (auto& done : inbox_) {
        TraceFields f = {{"service", "sdk"}, {"op", "dependencies_checked"}, {"check", done.check}};
        if (done.result.faulted) f["exception"] = done.result.exception;
        else f["status"] = "available";
        world().trace().Emit("analytics", f);
        auto node = continuations_.extract(done.check);
        if (!node.empty() && node.mapped()) node.mapped()(done.result);
    }
}

void AnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    collection_ = enabled;
    world().trace().Emit("analytics", {{"service", "sdk"}, {"op", "collection"}, {"enabled", enabled}});
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    // The stand-in only records what is sent: nothing to build when no one reads it.
    if (!world().trace().enabled("analytics", name)) return;
    // An ordered object: parameter order is part of what is sent.
    TraceFields params = TraceFields::object();
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    TraceFields f = {{"service", "sdk"}, {"name", name}, {"params", params}};
    if (!collection_) f["collected"] = false;
    world().trace().Emit("analytics", f);
}

void AnalyticsSdk::FailNextCheck(std::string message) {
    if (message.empty()) message = "dependency check failed";
    world().trace().Emit("analytics",
                         {{"service", "sdk"}, {"op", "steer"}, {"next_check", "fail"}, {"message", message}});
    failures_.push_back(std::move(message));
}

EngineAnalytics& EngineAnalytics::Get() { return World::Current().Get<EngineAnalytics>(); }

void EngineAnalytics::CustomEvent(const std::string& name, const EngineAnalyticsParams& parameters) {
    Trace& trace = world().trace();
    if (!trace.enabled("analytics", name)) return;
    TraceFields params = TraceFields::object();
    // Not a structured binding: clang 14 cannot capture one in the visitor.
    for (const auto& entry : parameters) {
        const std::string& key = entry.first;
        std::visit([&](const auto& v) { params[key] = v; }, entry.second);
    }
    trace.Emit("analytics", {{"service", "engine"}, {"name", name}, {"params", params}});
}

void EngineAnalytics::CustomEvent(const std::string& name) { CustomEvent(name, {}); }

}  // namespace sk
