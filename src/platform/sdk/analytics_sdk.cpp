/*
 * Simulates an analytics SDK whose dependency check runs on a worker thread, while events are
 * published directly as observations. A check leaves its continuation on the main thread under a
 * number and posts only that number and any steered failure to the worker. The next BeginFrame
 * waits for the worker, takes the results and runs the matching continuations. Failures are queued
 * on the main thread, one per check, and must be queued before the check starts.
 */
#include "platform/sdk/analytics_sdk.h"

#include <stdexcept>

#include "platform/engine/world.h"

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
    // Stored before the job is posted and never given to the worker, so the callback runs on the
    // main thread.
    continuations_[check] = std::move(continuation);
    pending_ = true;
    world().observations().Publish(observed::AnalyticsCheckStarted{check});
    worker_->Post([this, check, failure = std::move(failure)] {
        // The worker's own work: the check ends with a status or an exception.
        Done done{check, {}};
        try {
            // The exception stays within the job: it is caught below and becomes a faulted result,
            // so the continuation is called for failures too.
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
    // Cleared before the continuations run, so one that starts another check sets it again for the
    // next frame.
    pending_ = false;
    outbox_.TakeAll(inbox_);
    for (auto& done : inbox_) {
        world().observations().Publish(
            observed::AnalyticsChecked{done.check, done.result.faulted, done.result.exception});
        // Taken out of the map before the call, so each continuation runs at most once and may
        // itself add a new check to the map.
        auto node = continuations_.extract(done.check);
        if (!node.empty() && node.mapped()) node.mapped()(done.result);
    }
}

void AnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    collection_ = enabled;
    world().observations().Publish(observed::AnalyticsCollection{enabled});
}

// Events are published even with collection off; the flag travels with them for the observer to
// judge.
void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    Observations& seen = world().observations();
    // Spares building the parameter list when nobody observes these events.
    if (!seen.Wants<observed::AnalyticsSent>()) return;
    std::vector<observed::AnalyticsSent::Param> params;
    params.reserve(parameters.size());
    for (const auto& p : parameters) {
        // Text values are passed as views into the caller's parameters, which outlive the Publish
        // call below. A value that is not an int64_t must hold a string, or std::get throws.
        if (const auto* i = std::get_if<int64_t>(&p.value)) params.push_back({p.name, *i});
        else params.push_back({p.name, std::string_view(std::get<std::string>(p.value))});
    }
    seen.Publish(observed::AnalyticsSent{name, params, collection_});
}

void AnalyticsSdk::FailNextCheck(std::string message) {
    // An empty message would read as success in the worker, so it is replaced.
    if (message.empty()) message = "dependency check failed";
    world().observations().Publish(observed::AnalyticsSteered{message});
    failures_.push_back(std::move(message));
}

EngineAnalytics& EngineAnalytics::Get() { return World::Current().Get<EngineAnalytics>(); }

// Publishes at once on the calling thread; no worker or collection flag is involved.
void EngineAnalytics::CustomEvent(const std::string& name, const EngineAnalyticsParams& parameters) {
    world().observations().Publish(observed::EngineAnalyticsSent{name, parameters});
}

void EngineAnalytics::CustomEvent(const std::string& name) { CustomEvent(name, {}); }

}  // namespace sk
