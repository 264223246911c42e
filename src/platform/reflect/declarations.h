#pragma once
// Names the game joins by text (events, screens) and the values that live for one run of the
// game. Each subsystem declares its own next to its types, so a typo in content or code can be
// reported, and a new run can start from the same clean state in every program and test.
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "platform/reflect/event_id.h"

namespace sk {

struct DeclaredScreen {
    std::string category;
    std::string name;
};

struct DeclaredOverwrite {
    std::string type, field, by;
};

struct DeclaredRunValue {
    std::string name;
    std::function<void()> reset;
    // True while the value equals its starting value (empty for a type without ==).
    std::function<bool()> atStart;
};

// A place in content that holds a name: an operation's argument ("Type.Operation") or a field
// ("Type.Field", a string or a list of strings).
enum class NameKind { Event, Screen };
struct NameSlot {
    std::string member;
    NameKind kind = NameKind::Event;
    std::string category;  // screens only
};

class Declarations {
public:
    // A name may be declared by several subsystems; it is kept once.
    void Event(std::string name);
    void Screen(std::string category, std::string name);
    // `value` is set to `initial` whenever a run starts. The value must outlive the registry.
    template <class T>
    void RunValue(std::string name, T& value, T initial) {
        DeclaredRunValue v{std::move(name), [&value, initial] { value = initial; }, {}};
        if constexpr (std::equality_comparable<T>) v.atStart = [&value, initial] { return value == initial; };
        runValues_.push_back(std::move(v));
    }
    void ArgNames(std::string typeAndOp, NameKind kind, std::string category = {});
    void FieldNames(std::string typeAndField, NameKind kind, std::string category = {});

    void Overwrite(std::string type, std::string field, std::string by) {
        overwrites_.push_back({std::move(type), std::move(field), std::move(by)});
    }
    // What sets type.field at run time, or nullptr.
    const DeclaredOverwrite* OverwriteOf(std::string_view type, std::string_view field) const;

    bool IsEvent(std::string_view name) const;
    // The same question by number: a declared name gets its number when it is declared.
    bool IsEvent(EventId id) const { return id.index() < eventIds_.size() && eventIds_[id.index()]; }
    bool IsScreen(std::string_view category, std::string_view name) const;
    const std::vector<std::string>& events() const { return events_; }
    const std::vector<DeclaredScreen>& screens() const { return screens_; }
    std::vector<std::string> ScreenNames(std::string_view category) const;
    const std::vector<DeclaredRunValue>& runValues() const { return runValues_; }
    const DeclaredRunValue* FindRunValue(std::string_view name) const;
    // What kind of name an operation's argument or a field holds; nullptr for none.
    const NameSlot* ArgSlot(std::string_view typeAndOp) const { return FindSlot(argSlots_, typeAndOp); }
    const NameSlot* FieldSlot(std::string_view typeAndField) const { return FindSlot(fieldSlots_, typeAndField); }
    const std::vector<DeclaredOverwrite>& overwrites() const { return overwrites_; }

    // Every declared run value back to its starting value, in declaration order.
    void ResetRunValues() const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static const NameSlot* FindSlot(const std::vector<NameSlot>& slots, std::string_view member);

    std::vector<std::string> events_;
    std::unordered_set<std::string, Hash, std::equal_to<>> eventSet_;
    std::vector<bool> eventIds_;  // by EventId index: declared here
    std::vector<DeclaredScreen> screens_;
    std::vector<DeclaredRunValue> runValues_;
    std::vector<NameSlot> argSlots_, fieldSlots_;
    std::vector<DeclaredOverwrite> overwrites_;
};

}  // namespace sk
