#pragma once
// The string-keyed event bus of one scene. Events are bare names; a raise calls every listener
// of the name synchronously, in registration order. The manager is found lazily: the first use
// in a scene looks it up and gives it an empty table.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
    // The scene's active manager, wherever it stands in the scene (no logging, no Init).
    static KDR_EventManager* FindInScene();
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
    // One name's listeners. A raise walks the array that was current when it began, by two
    // pointers it keeps to itself; a change made while a raise walks that array goes to a fresh
    // copy instead (copy on write), so a running raise checks nothing per entry but liveness.
    struct ListenerList {
        std::string name;
        std::vector<Listener> current;
        std::vector<std::vector<Listener>> retired;  // arrays still walked by raises in progress
        int raising = 0;      // raises of this name in progress (a listener may raise it again)
        bool walked = false;  // a raise in progress walks `current`
        bool hasDead = false; // a destroyed target is still listed

        std::vector<Listener>& Writable();
    };

    // Names to lists: open addressing over a power-of-two array, so a raise costs one hash of
    // the name and, as a rule, one slot. The lists themselves never move, since a listener may
    // register a new name while a raise holds its list.
    class EventTable {
    public:
        ListenerList* Find(std::string_view name) const;
        ListenerList& FindOrAdd(std::string_view name);

    private:
        struct NameKey {
            uint64_t hash, head, tail;  // head and tail: the name's last (up to) 16 bytes
            size_t size;
            bool operator==(const NameKey&) const = default;
        };
        struct Slot {
            NameKey key{};
            ListenerList* list = nullptr;
        };
        static NameKey KeyOf(std::string_view name);
        void Place(const Slot& slot, std::vector<Slot>& slots) const;
        void Grow();

        std::vector<Slot> slots_ = std::vector<Slot>(16);
        int shift_ = 64 - 4;  // 64 - log2(slots_.size())
        std::vector<std::unique_ptr<ListenerList>> lists_;
    };

    void Raise(std::string_view eventName);
    void Add(std::string_view eventName, const Listener& listener);
    void Remove(std::string_view eventName, const Listener& listener);

    std::unique_ptr<EventTable> eventDictionary;

    // A listener may unload the scene, freeing this manager in the middle of a raise: its table
    // then waits here until the outermost raise is over.
    static inline int raisesInProgress_ = 0;
    static inline std::vector<std::unique_ptr<EventTable>> retired_;
};

}  // namespace sk
