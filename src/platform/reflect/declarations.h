#pragma once
// Names the game joins by text (events, screens) and the values that live for one run of the
// game. Each subsystem declares its own next to its types, so a typo in content or code can be
// reported, and a new run can start from the same clean state in every program and test.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

struct DeclaredScreen {
    std::string category;
    std::string name;
};

struct DeclaredRunValue {
    std::string name;
    std::function<void()> reset;
};

class Declarations {
public:
    // A name may be declared by several subsystems; it is kept once.
    void Event(std::string name);
    void Screen(std::string category, std::string name);
    // `value` is set to `initial` whenever a run starts. The value must outlive the registry.
    template <class T>
    void RunValue(std::string name, T& value, T initial) {
        runValues_.push_back({std::move(name), [&value, initial] { value = initial; }});
    }

    bool IsEvent(std::string_view name) const;
    bool IsScreen(std::string_view category, std::string_view name) const;
    const std::vector<std::string>& events() const { return events_; }
    const std::vector<DeclaredScreen>& screens() const { return screens_; }
    const std::vector<DeclaredRunValue>& runValues() const { return runValues_; }

    // Every declared run value back to its starting value, in declaration order.
    void ResetRunValues() const;

private:
    std::vector<std::string> events_;
    std::vector<DeclaredScreen> screens_;
    std::vector<DeclaredRunValue> runValues_;
};

}  // namespace sk
