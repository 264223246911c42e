/*
 * Wraps Android features as free functions that keep no state between calls. The toast, share and
 * package functions check the platform first, then work through Java bridge handles; a bridge
 * exception is caught and logged in the function that made the call. Store links are made by
 * appending a percent-encoded name to a fixed address, and opening one goes through Application
 * with no platform check here.
 */
#include "services/android_calls.h"

#include <cstdio>

#include "platform/app/application.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/sdk/android_device.h"

namespace sk::AndroidCalls {

namespace {

bool OnAndroid() { return Application::Get().platform() == RuntimePlatform::Android; }

JavaRef CurrentActivity() {
    // Read on every use: the activity may be recreated by the system between calls.
    return AndroidJavaClass(AndroidDevice::kPlayerActivityClass).GetStaticObject("currentActivity");
}

void LogBridgeFailure(const char* operation, const AndroidJavaException& e) {
    Log::Error(std::string(operation) + ": " + LogSafe(e.what()));
}

}  // namespace

// Works on bytes, not characters, so a two-byte UTF-8 letter such as C3 A9 becomes %C3%A9.
std::string UrlEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Unsigned matters for bytes from 0x80 up: a negative char would be widened to int and print
    // as eight hex digits, which the buffer below would cut short.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Exactly room for the percent sign, two digits and the terminator: a space (0x20)
            // gives %20.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

std::string StorePageLink(std::string_view packageName) { return kStoreDetailsAddress + UrlEncode(packageName); }

std::string GameStorePageLink() { return StorePageLink(Application::Get().identifier()); }

std::string DeveloperPageLink() { return kStoreDeveloperAddress + UrlEncode(kDeveloperName); }

void OpenStorePage(std::string_view packageName) { OpenURL(StorePageLink(packageName)); }

void OpenURL(const std::string& address) { Application::Get().OpenURL(address); }

// Bytes from 0x80 up pass through, so UTF-8 text stays readable. A backslash is not escaped, so
// the result is for reading and cannot be turned back reliably: a real newline and a typed
// backslash followed by n look the same.
std::string LogSafe(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // The three named escapes come before the range test, which would otherwise write a
        // newline as \x0A.
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void ShowToast(const std::string& text) {
    if (!OnAndroid()) {
        Log::Info("Toast: " + LogSafe(text));
        return;
    }
    try {
        JavaRef activity = CurrentActivity();
        if (!activity) return;
        AndroidJavaClass toastClass("android.widget.Toast");
        // The runnable holds its own copies: later calls cannot change a toast handed over.
        JavaRunnable show = MakeRunnable([activity, toastClass, text] {
            JavaRef toast = toastClass.CallStaticObject("makeText", {activity, text, int32_t{0}});
            AndroidJavaObject(toast).Call("show");
        });
        // Android requires toasts to be made on a thread with a looper, so the work is handed to
        // the activity's UI thread instead of running here.
        AndroidJavaObject(activity).Call("runOnUiThread", {show});
    } catch (const AndroidJavaException& e) {
        LogBridgeFailure("ShowToast", e);
    }
}

void ShareGameLink() {
    // The text ends in two newlines, which puts the link on its own line after a blank one.
    static const std::string kShareText = "here is fantastic game please play it i love it \n\n";
    const std::string link = GameStorePageLink();
    if (!OnAndroid()) {
        Log::Info("Share: " + LogSafe(kShareText + link));
        return;
    }
    try {
        AndroidJavaClass intentClass("android.content.Intent");
        AndroidJavaObject intent("android.content.Intent", {});
        intent.Call("setAction", {intentClass.GetStaticString("ACTION_SEND")});
        intent.Call("setType", {std::string("text/plain")});
        intent.Call("putExtra", {intentClass.GetStaticString("EXTRA_SUBJECT"), std::string("Check out this game!")});
        intent.Call("putExtra", {intentClass.GetStaticString("EXTRA_TEXT"), kShareText + link});
        JavaRef activity = CurrentActivity();
        // Wrapping the intent in a chooser makes Android offer the list of apps with this title
        // rather than go straight to a default one.
        JavaRef chooser = intentClass.CallStaticObject("createChooser", {intent.get(), std::string("Share game link")});
        AndroidJavaObject(activity).Call("startActivity", {chooser});
    } catch (const AndroidJavaException& e) {
        LogBridgeFailure("ShareGameLink", e);
    }
}

bool ListInstalledPackages(std::vector<std::string>& into) {
    if (!OnAndroid()) return false;
    try {
        AndroidJavaClass packageManagerClass("android.content.pm.PackageManager");
        JavaRef activity = CurrentActivity();
        AndroidJavaObject packageManager(AndroidJavaObject(activity).CallObject("getPackageManager"));
        AndroidJavaObject list(
            packageManager.CallObject("getInstalledApplications", {packageManagerClass.GetStaticInt("GET_META_DATA")}));
        // The size is read once, so the loop makes one bridge call for the list entry per index
        // and none to test its end.
        const int32_t count = list.CallInt("size");
        for (int32_t i = 0; i < count; ++i) {
            std::string name = AndroidJavaObject(list.CallObject("get", {i})).GetString("packageName");
            // Logged before the move below, which leaves the string's contents unspecified.
            Log::Info(LogSafe(name));
            into.push_back(std::move(name));
        }
        return true;
    } catch (const AndroidJavaException& e) {
        // A failure partway through the loop also lands here: the names appended before it stay in
        // the list although the result is false.
        LogBridgeFailure("UpdateTheListOfInstalledPackages", e);
        return false;
    }
}

}  // namespace sk::AndroidCalls
