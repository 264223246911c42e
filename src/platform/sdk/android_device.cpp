/*
 * Answers Java-style calls made by name: a method or field is looked up by its string, its
 * arguments are checked by type, and the call either acts on the simulated device or throws
 * AndroidJavaException. The bridge handles turn the resulting JavaValue into a C++ type; the
 * device supplies statics and new objects, and those objects call back into the device. Runnables
 * go to the UI thread, and what they show returns through an outbox that BeginFrame drains, while
 * started activities are published at once. A JSON description replaces the device's state only
 * after all of it has been checked.
 */
#include "platform/sdk/android_device.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/app/application.h"
#include "platform/content/content.h"
#include "platform/content/input_file.h"
#include "platform/content/json_position.h"
#include "platform/engine/world.h"

namespace sk {

namespace {

constexpr const char* kToastClass = "android.widget.Toast";
constexpr const char* kIntentClass = "android.content.Intent";
constexpr const char* kPackageManagerClass = "android.content.pm.PackageManager";
constexpr const char* kActionSend = "android.intent.action.SEND";
constexpr const char* kActionView = "android.intent.action.VIEW";
// Written by createChooser and compared in StartActivity, which is how a chooser is told apart
// from a plain intent.
constexpr const char* kActionChooser = "android.intent.action.CHOOSER";
constexpr const char* kExtraSubject = "android.intent.extra.SUBJECT";
constexpr const char* kExtraText = "android.intent.extra.TEXT";
// The key under which createChooser stores the wrapped intent and StartActivity finds it again;
// both sides must use the same one.
constexpr const char* kExtraIntent = "android.intent.extra.INTENT";
constexpr const char* kExtraTitle = "android.intent.extra.TITLE";

// Being noreturn, it can end a function that returns a value without a return statement after it.
// An unknown method "clear" on a list gives "java.lang.NoSuchMethodError:
// java.util.ArrayList.clear".
[[noreturn]] void NoSuch(const std::string& what, const std::string& cls, const std::string& name) {
    throw AndroidJavaException("java.lang.NoSuch" + what + "Error: " + cls + "." + name);
}

// The type must match exactly: an int is not turned into text. The result refers into args, so it
// must not outlive them.
const std::string& StringArg(const JavaArgs& args, size_t i, const std::string& method) {
    if (i >= args.size() || !std::holds_alternative<std::string>(args[i]))
        throw AndroidJavaException("java.lang.IllegalArgumentException: " + method + " argument " + std::to_string(i) +
                                   " must be a string");
    return std::get<std::string>(args[i]);
}

int32_t IntArg(const JavaArgs& args, size_t i, const std::string& method) {
    if (i >= args.size() || !std::holds_alternative<int32_t>(args[i]))
        throw AndroidJavaException("java.lang.IllegalArgumentException: " + method + " argument " + std::to_string(i) +
                                   " must be an int");
    return std::get<int32_t>(args[i]);
}

// A missing argument, one of another type and a null reference all end in the same
// NullPointerException, so callers may dereference the result without a check.
JavaRef ObjectArg(const JavaArgs& args, size_t i, const std::string& method) {
    if (i >= args.size() || !std::holds_alternative<JavaRef>(args[i]) || !std::get<JavaRef>(args[i]))
        throw AndroidJavaException("java.lang.NullPointerException: " + method + " argument " + std::to_string(i));
    return std::get<JavaRef>(args[i]);
}

class ApplicationInfo : public JavaObject {
public:
    explicit ApplicationInfo(std::string package)
        : JavaObject("android.content.pm.ApplicationInfo"), package_(std::move(package)) {}
    JavaValue Field(const std::string& name) const override {
        if (name == "packageName") return package_;
        return JavaObject::Field(name);
    }

private:
    std::string package_;
};

// Holds the references it was built with and has no method that changes them, so size and the
// valid indices stay fixed for its lifetime.
class JavaList : public JavaObject {
public:
    explicit JavaList(std::vector<JavaRef> items) : JavaObject("java.util.ArrayList"), items_(std::move(items)) {}
    JavaValue Call(const std::string& method, const JavaArgs& args) override {
        // The cast selects the int32_t alternative of JavaValue, the one
        // AndroidJavaObject::CallInt accepts.
        if (method == "size") return static_cast<int32_t>(items_.size());
        if (method == "get") {
            int32_t i = IntArg(args, 0, method);
            // Valid indices run from 0 to size - 1. With 3 items, get(2) answers the last, and
            // get(3) throws "Index 3 out of bounds for length 3".
            if (i < 0 || static_cast<size_t>(i) >= items_.size())
                throw AndroidJavaException("java.lang.IndexOutOfBoundsException: Index " + std::to_string(i) +
                                           " out of bounds for length " + std::to_string(items_.size()));
            return items_[static_cast<size_t>(i)];
        }
        return JavaObject::Call(method, args);
    }

private:
    std::vector<JavaRef> items_;
};

class PackageManager : public JavaObject {
public:
    explicit PackageManager(AndroidDevice& d) : JavaObject("android.app.ApplicationPackageManager"), device_(d) {}
    JavaValue Call(const std::string& method, const JavaArgs& args) override {
        if (method == "getInstalledApplications") {
            // Called for its check alone: the argument must be present and an int, but its value
            // does not change which applications are listed.
            IntArg(args, 0, method);
            std::vector<JavaRef> apps;
            // The list is a snapshot with one new object per package name. A later Install or
            // Remove shows up in the next query, not in a list already handed out.
            for (const auto& p : device_.installed()) apps.push_back(std::make_shared<ApplicationInfo>(p));
            device_.TraceInstalledQuery(static_cast<int>(apps.size()));
            return JavaRef(std::make_shared<JavaList>(std::move(apps)));
        }
        return JavaObject::Call(method, args);
    }

private:
    AndroidDevice& device_;
};

// Setters are reached by name through Call, while the device reads action, type and extras
// directly once it has cast a JavaRef back to Intent. Create one through NewIntent, since the
// setters answer through self_.
class Intent : public JavaObject {
public:
    Intent() : JavaObject(kIntentClass) {}
    std::string action, type;
    std::map<std::string, JavaValue> extras;
    JavaValue Call(const std::string& method, const JavaArgs& args) override {
        if (method == "setAction") action = StringArg(args, 0, method);
        else if (method == "setType") type = StringArg(args, 0, method);
        else if (method == "putExtra") {
            const std::string& key = StringArg(args, 0, method);
            if (args.size() < 2)
                throw AndroidJavaException("java.lang.IllegalArgumentException: putExtra needs a value");
            // Stores a value of whatever type JavaValue can hold, and a repeated key replaces the
            // earlier value. Extra later gives text for string values alone.
            extras[key] = args[1];
        } else {
            return JavaObject::Call(method, args);
        }
        return self_.lock();  // each setter answers the intent itself
    }
    // An absent key and a value that is not a string both read as empty text, so a share without a
    // subject is still published.
    std::string Extra(const std::string& key) const {
        auto it = extras.find(key);
        return it != extras.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                     : std::string();
    }
    // Weak on purpose: a shared reference to itself would keep the intent's count above zero, and
    // it would never be freed.
    std::weak_ptr<JavaObject> self_;
};

// Sets self_ after the shared pointer exists, because a constructor has no owner to refer to yet.
// Without this step the setters would answer null and a chained call would fail.
JavaRef NewIntent() {
    auto i = std::make_shared<Intent>();
    i->self_ = i;
    return i;
}

// Keeps text and duration from makeText until show is called; creating a toast shows nothing. Each
// call of show hands the device one more entry.
class ToastObject : public JavaObject {
public:
    ToastObject(AndroidDevice& d, std::string text, int32_t duration)
        : JavaObject(kToastClass), device_(d), text_(std::move(text)), duration_(duration) {}
    JavaValue Call(const std::string& method, const JavaArgs& args) override {
        if (method == "show") {
            device_.ShowToast(text_, duration_);
            return {};
        }
        return JavaObject::Call(method, args);
    }

private:
    AndroidDevice& device_;
    std::string text_;
    int32_t duration_;
};

class Activity : public JavaObject {
public:
    explicit Activity(AndroidDevice& d) : JavaObject(AndroidDevice::kPlayerActivityClass), device_(d) {}
    JavaValue Call(const std::string& method, const JavaArgs& args) override {
        if (method == "runOnUiThread") {
            // Rejects a missing, mistyped or null runnable on the calling thread. Past this point
            // the UI thread dereferences the pointer without looking.
            if (args.empty() || !std::holds_alternative<JavaRunnable>(args[0]) || !std::get<JavaRunnable>(args[0]))
                throw AndroidJavaException("java.lang.NullPointerException: runOnUiThread needs a runnable");
            device_.RunOnUiThread(std::get<JavaRunnable>(args[0]));
            return {};
        }
        // A new manager each time, yet all of them read the same device, so none holds a package
        // list of its own.
        if (method == "getPackageManager") return JavaRef(std::make_shared<PackageManager>(device_));
        if (method == "startActivity") {
            device_.StartActivity(ObjectArg(args, 0, method));
            return {};
        }
        return JavaObject::Call(method, args);
    }

private:
    AndroidDevice& device_;
};

}  // namespace

// ---------------------------------------------------------------- bridge

JavaValue JavaObject::Call(const std::string& method, const JavaArgs&) { NoSuch("Method", className_, method); }
// Where a lookup ends when no override knows the name. Overrides pass unknown names on to the base
// class, so a new field or method must be matched before that call.
JavaValue JavaObject::Field(const std::string& name) const { NoSuch("Field", className_, name); }

AndroidJavaClass::AndroidJavaClass(std::string className)
    : AndroidJavaClass(AndroidDevice::Get(), std::move(className)) {}

AndroidJavaClass::AndroidJavaClass(AndroidDevice& device, std::string className)
    : device_(&device), name_(std::move(className)) {
    // Checked before the name, so off Android even a known class reports the missing bridge
    // instead of ClassNotFoundException.
    if (!device.bridgeAvailable()) throw AndroidJavaException("no Android bridge on this platform");
    // A class that GetStatic or CallStatic learns to answer must be listed here too, or no handle
    // on it can be built.
    static const char* known[] = {AndroidDevice::kPlayerActivityClass, kToastClass, kIntentClass, kPackageManagerClass};
    if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return name_ == k; }) == std::end(known))
        throw AndroidJavaException("java.lang.ClassNotFoundException: " + name_);
}

JavaRef AndroidJavaClass::GetStaticObject(const std::string& field) const {
    JavaValue v = device_->GetStatic(name_, field);
    // A reference that is itself null is still this alternative: with no current activity the
    // caller gets null, not an exception.
    if (auto* o = std::get_if<JavaRef>(&v)) return *o;
    if (std::holds_alternative<std::monostate>(v)) return nullptr;
    throw AndroidJavaException("java.lang.ClassCastException: " + name_ + "." + field + " is not an object");
}

std::string AndroidJavaClass::GetStaticString(const std::string& field) const {
    JavaValue v = device_->GetStatic(name_, field);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    throw AndroidJavaException("java.lang.ClassCastException: " + name_ + "." + field + " is not a string");
}

int32_t AndroidJavaClass::GetStaticInt(const std::string& field) const {
    JavaValue v = device_->GetStatic(name_, field);
    if (auto* i = std::get_if<int32_t>(&v)) return *i;
    throw AndroidJavaException("java.lang.ClassCastException: " + name_ + "." + field + " is not an int");
}

// Unlike the typed getters above, a result that is not an object becomes null here instead of a
// ClassCastException.
JavaRef AndroidJavaClass::CallStaticObject(const std::string& method, const JavaArgs& args) const {
    JavaValue v = device_->CallStatic(name_, method, args);
    if (auto* o = std::get_if<JavaRef>(&v)) return *o;
    return nullptr;
}

// Refuses null at construction, so the calls below can use object_ without checking it.
AndroidJavaObject::AndroidJavaObject(JavaRef object) : object_(std::move(object)) {
    if (!object_) throw AndroidJavaException("java.lang.NullPointerException");
}

AndroidJavaObject::AndroidJavaObject(const std::string& className, const JavaArgs& args)
    : object_(AndroidDevice::Get().Construct(className, args)) {}

void AndroidJavaObject::Call(const std::string& method, const JavaArgs& args) const { object_->Call(method, args); }

// A result of any other type, including the empty one that show or startActivity answers, comes
// back as null.
JavaRef AndroidJavaObject::CallObject(const std::string& method, const JavaArgs& args) const {
    JavaValue v = object_->Call(method, args);
    if (auto* o = std::get_if<JavaRef>(&v)) return *o;
    return nullptr;
}

int32_t AndroidJavaObject::CallInt(const std::string& method, const JavaArgs& args) const {
    JavaValue v = object_->Call(method, args);
    if (auto* i = std::get_if<int32_t>(&v)) return *i;
    throw AndroidJavaException("java.lang.ClassCastException: " + method + " did not answer an int");
}

std::string AndroidJavaObject::GetString(const std::string& field) const {
    JavaValue v = object_->Field(field);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    throw AndroidJavaException("java.lang.ClassCastException: " + field + " is not a string");
}

// ---------------------------------------------------------------- device

AndroidDevice::AndroidDevice(World& world)
    : Service(world), activity_(std::make_shared<Activity>(*this)), ui_(std::make_unique<BackgroundThread>()) {}

// Stopped, not reset: a job running now still reaches ui_ and the rest of this object.
AndroidDevice::~AndroidDevice() { ui_->Stop(); }

// Stops the UI thread while the rest of the device still exists. The destructor's second Stop then
// does nothing, and runnables posted afterwards are dropped.
void AndroidDevice::Shutdown() { ui_->Stop(); }

AndroidDevice& AndroidDevice::Get() { return World::Current().Get<AndroidDevice>(); }

bool AndroidDevice::bridgeAvailable() const {
    return world().Get<Application>().platform() == RuntimePlatform::Android;
}

void AndroidDevice::LoadDescription(const std::string& path) {
    std::string text;
    if (auto problem = ReadInputFile(path, kMaxDeviceFileBytes, text))
        throw DeviceError("the device description " + path + " " + problem.message);
    LoadDescriptionText(text, path);
}

// Gathers every problem it can find before throwing, so one run reports them all. On failure the
// installed list and the activity stay as they were.
void AndroidDevice::LoadDescriptionText(const std::string& text, const std::string& origin) {
    // Read as content is: a number beyond a double, nesting too deep or a key given twice is a
    // problem of its own, each named with its line and key.
    std::vector<ContentIssue> issues;
    nlohmann::json j;
    const bool parsed = ParseContentJson(origin, text, j, issues);
    // Located by the key as written; shown with a hostile key's control characters escaped.
    auto problem = [&](const std::string& pointer, const std::string& message) {
        // Dumping the pointer as a JSON string escapes control characters and replaces invalid
        // UTF-8 instead of throwing; substr then cuts off the two surrounding quotes. An empty
        // pointer dumps as two quotes and leaves an empty string.
        const std::string shown =
            nlohmann::json(pointer).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        issues.push_back(
            {origin, LineOfPointer(text, pointer), shown.substr(1, shown.size() - 2), "", "", "", message});
    };
    std::vector<std::string> packages;
    // Applies when the key is left out: a description without "currentActivity" has an activity,
    // and one without "installedApplications" empties the list.
    bool activity = true;
    if (parsed && !j.is_object()) problem("", "the device description must be an object");
    if (parsed && j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            std::string at = "/";  // the key as a JSON pointer segment
            // JSON pointers reserve both characters, so the key "a/b~c" becomes "/a~1b~0c". Going
            // character by character keeps the tilde of a fresh "~1" from being escaped again.
            for (char c : key) at += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
            if (key == "installedApplications") {
                if (!value.is_array()) {
                    problem(at, "\"installedApplications\" must be a list of package names");
                    continue;
                }
                // A bad entry is reported by its index, such as "/installedApplications/2", and
                // the loop goes on to check the rest.
                for (size_t i = 0; i < value.size(); ++i) {
                    const auto& v = value[i];
                    if (!v.is_string() || v.get_ref<const std::string&>().empty())
                        problem(at + "/" + std::to_string(i), "\"installedApplications\"[" + std::to_string(i) +
                                                                  "] must be a package name (a non-empty string)");
                    else packages.push_back(v.get<std::string>());
                }
            } else if (key == "currentActivity") {
                if (!value.is_boolean()) problem(at, "\"currentActivity\" must be true or false");
                else activity = value.get<bool>();
            } else {
                // Quoted as JSON: a hostile key's control characters are escaped.
                problem(at, "unknown key " +
                                nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                                " (known: installedApplications, currentActivity)");
            }
        }
    }
    // Also covers text that failed to parse, provided the parser left an issue. Several issues
    // become one message, one per line, and nothing has been assigned yet.
    if (!issues.empty()) {
        std::string message;
        for (const auto& i : issues) message += (message.empty() ? "" : "\n") + i.Format();
        throw DeviceError(message);
    }
    installed_ = std::move(packages);
    SetHasActivity(activity);
}

void AndroidDevice::SetInstalled(std::vector<std::string> packages) { installed_ = std::move(packages); }

// The event goes out even if the package is already listed; the list itself does not gain a second
// copy.
void AndroidDevice::Install(const std::string& package) {
    world().observations().Publish(observed::PackageChanged{package, false});
    if (std::find(installed_.begin(), installed_.end(), package) == installed_.end()) installed_.push_back(package);
}

// Erases every copy, which matters because LoadDescriptionText and SetInstalled keep duplicates.
// Removing an unknown package still publishes the event.
void AndroidDevice::Remove(const std::string& package) {
    world().observations().Publish(observed::PackageChanged{package, true});
    std::erase(installed_, package);
}

void AndroidDevice::SetHasActivity(bool on) {
    // Keeps the same Activity object when nothing changes, so references already handed out still
    // equal the current one.
    if (on == hasActivity()) return;
    activity_ = on ? std::make_shared<Activity>(*this) : nullptr;
}

JavaValue AndroidDevice::GetStatic(const std::string& cls, const std::string& field) {
    if (cls == kPlayerActivityClass && field == "currentActivity") return activity_;
    if (cls == kIntentClass) {
        if (field == "ACTION_SEND") return std::string(kActionSend);
        if (field == "ACTION_VIEW") return std::string(kActionView);
        if (field == "EXTRA_SUBJECT") return std::string(kExtraSubject);
        if (field == "EXTRA_TEXT") return std::string(kExtraText);
    }
    if (cls == kPackageManagerClass && field == "GET_META_DATA") return kGetMetaData;
    NoSuch("Field", cls, field);
}

JavaValue AndroidDevice::CallStatic(const std::string& cls, const std::string& method, const JavaArgs& args) {
    // May run on the UI thread (a toast's runnable): touches nothing of the device's state.
    if (cls == kToastClass && method == "makeText") {
        // The context must be a real object, but it is not kept. Without a current activity a
        // caller passes null and gets an exception here; inside a runnable, that turns into a
        // failed toast entry.
        ObjectArg(args, 0, method);
        return JavaRef(std::make_shared<ToastObject>(*this, StringArg(args, 1, method), IntArg(args, 2, method)));
    }
    if (cls == kIntentClass && method == "createChooser") {
        // Any non-null object is accepted at this point. Whether it is an intent is decided in
        // StartActivity.
        JavaRef target = ObjectArg(args, 0, method);
        JavaRef chooser = NewIntent();
        // Valid because NewIntent always creates an Intent; a reference from outside needs the
        // dynamic_cast used in StartActivity.
        auto& c = static_cast<Intent&>(*chooser);
        c.action = kActionChooser;
        c.extras[kExtraIntent] = target;
        c.extras[kExtraTitle] = StringArg(args, 1, method);
        return chooser;
    }
    NoSuch("Method", cls, method);
}

JavaRef AndroidDevice::Construct(const std::string& cls, const JavaArgs& args) {
    // Repeats the bridge check because AndroidJavaObject can come here by class name without an
    // AndroidJavaClass having been built.
    if (!bridgeAvailable()) throw AndroidJavaException("no Android bridge on this platform");
    if (cls == kIntentClass) {
        JavaRef intent = NewIntent();
        // The action is optional, and arguments after the first are ignored.
        if (!args.empty()) static_cast<Intent&>(*intent).action = StringArg(args, 0, "Intent");
        return intent;
    }
    throw AndroidJavaException("java.lang.ClassNotFoundException: " + cls);
}

void AndroidDevice::RunOnUiThread(JavaRunnable runnable) {
    // Tells the next BeginFrame that there is work to wait for.
    uiPending_ = true;
    ui_->Post([this, runnable = std::move(runnable)] {
        try {
            // A runnable without a function counts as done; calling an empty std::function would
            // throw std::bad_function_call, which the handler below does not catch.
            if (runnable->run) runnable->run();
        } catch (const AndroidJavaException& e) {
            // An exception on the UI thread ends the runnable; the toast is not shown.
            outbox_.Push({e.what(), 0, true, true});
        }
    });
}

void AndroidDevice::ShowToast(const std::string& text, int32_t duration) {
    // Records which thread made the call, so the trace can tell a toast shown through
    // runOnUiThread from one shown directly.
    outbox_.Push({text, duration, ui_->OnThisThread()});
}

void AndroidDevice::BeginFrame() {
    if (!uiPending_) return;
    // Waiting before taking makes the result repeatable: whatever the posted runnables push lands
    // in this frame, however fast the UI thread runs. A slow runnable therefore holds up the main
    // thread.
    ui_->WaitIdle();
    uiPending_ = false;
    outbox_.TakeAll(inbox_);
    for (const auto& t : inbox_) {
        // A failed entry carries the exception's text, is published as failed and stays out of
        // toasts_.
        if (t.failed) {
            world().observations().Publish(observed::ToastShown{t.text, true, 0, false});
            continue;
        }
        toasts_.push_back(t.text);
        world().observations().Publish(observed::ToastShown{t.text, false, t.duration, t.onUiThread});
    }
}

void AndroidDevice::StartActivity(const JavaRef& intent) {
    // Null and objects of other classes both yield a null pointer here and get the same exception.
    auto* i = dynamic_cast<Intent*>(intent.get());
    if (!i) throw AndroidJavaException("java.lang.IllegalArgumentException: startActivity needs an intent");
    if (i->action == kActionChooser) {
        auto it = i->extras.find(kExtraIntent);
        // Unwraps the chooser: the published share takes action, type, subject and text from the
        // inner intent, and just the title from the chooser.
        Intent* target = it != i->extras.end() && std::holds_alternative<JavaRef>(it->second)
                             ? dynamic_cast<Intent*>(std::get<JavaRef>(it->second).get())
                             : nullptr;
        if (!target)
            throw AndroidJavaException("android.content.ActivityNotFoundException: a chooser without an intent");
        world().observations().Publish(observed::ShareStarted{target->action, target->type,
                                                              target->Extra(kExtraSubject), target->Extra(kExtraText),
                                                              i->Extra(kExtraTitle)});
        return;
    }
    // For any other action the trace gets action and type; extras are not published.
    world().observations().Publish(observed::ActivityStarted{i->action, i->type});
}

void AndroidDevice::TraceInstalledQuery(int count) {
    world().observations().Publish(observed::InstalledQueried{count});
}

}  // namespace sk
