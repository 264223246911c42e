#pragma once
// The engine's bridge to the Android system's classes, over a simulated device: name a class,
// read its static fields, construct objects and call their methods. Integers pass as 32-bit
// signed integers, strings as strings, objects as themselves, and a runnable wraps an operation
// of the game. A call the device does not know, or made where there is no Android, throws
// AndroidJavaException, as the bridge reports an exception raised on the Android side.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace sk {

class JavaObject;
using JavaRef = std::shared_ptr<JavaObject>;

struct AndroidJavaRunnable {
    std::function<void()> run;
};
using JavaRunnable = std::shared_ptr<AndroidJavaRunnable>;
inline JavaRunnable MakeRunnable(std::function<void()> fn) {
    return std::make_shared<AndroidJavaRunnable>(AndroidJavaRunnable{std::move(fn)});
}

using JavaValue = std::variant<std::monostate, int32_t, std::string, JavaRef, JavaRunnable>;
using JavaArgs = std::vector<JavaValue>;

class AndroidJavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AndroidDevice;

// An object on the Android side. Its class answers its methods.
class JavaObject {
public:
    explicit JavaObject(std::string className) : className_(std::move(className)) {}
    virtual ~JavaObject() = default;
    const std::string& className() const { return className_; }
    virtual JavaValue Call(const std::string& method, const JavaArgs& args);
    virtual JavaValue Field(const std::string& name) const;

protected:
    std::string className_;
};

// A handle on an Android class: static fields and static methods.
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className);  // of the current world's device
    AndroidJavaClass(AndroidDevice& device, std::string className);
    const std::string& name() const { return name_; }

    JavaRef GetStaticObject(const std::string& field) const;
    std::string GetStaticString(const std::string& field) const;
    int32_t GetStaticInt(const std::string& field) const;
    JavaRef CallStaticObject(const std::string& method, const JavaArgs& args) const;

private:
    AndroidDevice* device_;
    std::string name_;
};

// A reference to an Android object: constructed by class name, or wrapping a result.
class AndroidJavaObject {
public:
    explicit AndroidJavaObject(JavaRef object);
    AndroidJavaObject(const std::string& className, const JavaArgs& args);  // a new object

    const JavaRef& get() const { return object_; }
    void Call(const std::string& method, const JavaArgs& args = {}) const;
    JavaRef CallObject(const std::string& method, const JavaArgs& args = {}) const;
    int32_t CallInt(const std::string& method, const JavaArgs& args = {}) const;
    std::string GetString(const std::string& field) const;

private:
    JavaRef object_;
};

}  // namespace sk
