#pragma once
// The string-keyed event bus of one scene. Events are bare names; a raise calls every listener
// of the name synchronously, in registration order. The manager is found lazily: the first use
// in a scene looks it up and gives it an empty table.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/event_listener.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"

namespace sk {

class KDR_EventManager : public Behaviour {
public:
    // The manager the bus uses; dead once its scene is unloaded.
    static inline Ref<KDR_EventManager> eventManager;

    // The live manager, or the first active one of the loaded scene (logged as an error when
    // there is none, then nullptr).
    static KDR_EventManager* instance();
    void Init();

    ~KDR_EventManager() override;

    static void StartListening(std::string_view eventName, const Listener& listener);
    static void StopListening(std::string_view eventName, const Listener& listener);
    static void TriggerEvent(std::string_view eventName);

    template <class T, class U>
    static void StartListening(std::string_view eventName, T* target, void (U::*op)()) {
        StartListening(eventName, Listener(target, op));
    }
    template <class T, class U>
    static void StopListening(std::string_view eventName, T* target, void (U::*op)()) {
        StopListening(eventName, Listener(target, op));
    }

    // Registrations of a name, counted as the next raise would see them (for tests and tools).
    size_t ListenerCount(std::string_view eventName) const;
    bool HasEntry(std::string_view eventName) const;

private:
    struct Entry {
        Listener listener;
        uint64_t removedAt = 0;  // the clock when removed during a raise; 0 while registered
    };
    struct ListenerList {
        std::vector<Entry> entries;
        int raising = 0;     // raises of this name in progress (a listener may raise it again)
        bool dirty = false;  // entries to drop once no raise of it is in progress
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using EventTable = std::unordered_map<std::string, ListenerList, NameHash, std::equal_to<>>;

    void Raise(std::string_view eventName);
    void Add(std::string_view eventName, const Listener& listener);
    void Remove(std::string_view eventName, const Listener& listener);

    std::unique_ptr<EventTable> eventDictionary;
    uint64_t clock_ = 0;

    // A listener may unload the scene, freeing this manager in the middle of a raise: its table
    // then waits here until the outermost raise is over.
    static inline int raisesInProgress_ = 0;
    static inline std::vector<std::unique_ptr<EventTable>> retired_;
};

}  // namespace sk
