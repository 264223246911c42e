#pragma once
// The simulated Android device under the bridge: the current activity, a UI thread that runs
// the runnables handed to it, toasts, intents (send, chooser, view), and the package manager's
// list of installed applications. What the system shows or starts is in the trace (kind
// "android"); toasts are shown on the UI thread and reach the trace at the start of the next
// frame, on the main thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/service.h"
#include "platform/sdk/android_bridge.h"
#include "platform/sdk/background_thread.h"

namespace sk {

// A device description that cannot be used: names the file and the key.
class DeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AndroidDevice : public Service {
public:
    // The engine's player activity class, whose static field "currentActivity" is the activity.
    static constexpr const char* kPlayerActivityClass = "org.skirmish.engine.PlayerActivity";
    static constexpr int32_t kGetMetaData = 128;

    explicit AndroidDevice(World& world);
    ~AndroidDevice() override;
    void Shutdown() override;
    static AndroidDevice& Get();

    // Whether the run is on Android; the bridge exists only there.
    bool bridgeAvailable() const;

    // {"installedApplications": ["com.example.game", ...], "currentActivity": true}
    void LoadDescription(const std::string& path);
    void LoadDescriptionText(const std::string& text, const std::string& origin);

    const std::vector<std::string>& installed() const { return installed_; }
    void SetInstalled(std::vector<std::string> packages);
    void Install(const std::string& package);
    void Remove(const std::string& package);
    bool hasActivity() const { return activity_ != nullptr; }
    void SetHasActivity(bool on);

    std::thread::id uiThread() const { return ui_->id(); }
    // Toasts the UI thread has shown and the main thread has heard of, in order.
    const std::vector<std::string>& toastsShown() const { return toasts_; }

    void BeginFrame() override;

    // ---- used by the bridge
    JavaValue GetStatic(const std::string& className, const std::string& field);
    JavaValue CallStatic(const std::string& className, const std::string& method, const JavaArgs& args);
    JavaRef Construct(const std::string& className, const JavaArgs& args);
    void RunOnUiThread(JavaRunnable runnable);
    void ShowToast(const std::string& text, int32_t duration);  // UI thread
    void StartActivity(const JavaRef& intent);
    void TraceInstalledQuery(int count);

private:
    struct Toast {
        std::string text;
        int32_t duration;
        bool onUiThread;
        bool failed = false;  // the runnable ended with an exception, named in text
    };
    std::vector<std::string> installed_;
    JavaRef activity_;
    bool uiPending_ = false;
    Outbox<Toast> outbox_;
    std::vector<Toast> inbox_;
    std::vector<std::string> toasts_;
    std::unique_ptr<BackgroundThread> ui_;  // stopped before any member goes
};

}  // namespace sk
