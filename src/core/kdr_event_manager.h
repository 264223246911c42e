#pragma once
// The event bus of one scene. Events are bare names; a raise calls every listener of the name
// synchronously, in registration order. A name may be given as text (content, bindings) or as
// an EventId made once from it (code): both reach the same listeners, and by id a raise is an
// index into the scene's lists instead of a hash of the name. The manager is found lazily: the
// first use in a scene looks it up and gives it an empty table.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/event_listener.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/engine/service.h"
#include "platform/reflect/event_id.h"

namespace sk {

class World;

class KDR_EventManager : public Behaviour {
public:
    // The manager the bus uses; dead once its scene is unloaded.
    static inline Ref<KDR_EventManager> eventManager;

    // The live manager of the current world, or the first active one of its loaded scene
    // (logged as an error when there is none, then nullptr).
    static KDR_EventManager* instance();
    static KDR_EventManager* instance(World& world);
    // The scene's active manager, wherever it stands in the scene (no logging, no Init).
    static KDR_EventManager* FindInScene();
    static KDR_EventManager* FindInScene(World& world);
    void Init();

    ~KDR_EventManager() override;

    static void StartListening(std::string_view eventName, const Listener& listener);
    static void StopListening(std::string_view eventName, const Listener& listener);
    static void TriggerEvent(std::string_view eventName);
    static void StartListening(EventId event, const Listener& listener);
    static void StopListening(EventId event, const Listener& listener);
    static void TriggerEvent(EventId event);

    template <class T, class U>
    static void StartListening(std::string_view eventName, T* target, void (U::*op)()) {
        StartListening(eventName, Listener(target, op));
    }
    template <class T, class U>
    static void StopListening(std::string_view eventName, T* target, void (U::*op)()) {
        StopListening(eventName, Listener(target, op));
    }
    template <class T, class U>
    static void StartListening(EventId event, T* target, void (U::*op)()) {
        StartListening(event, Listener(target, op));
    }
    template <class T, class U>
    static void StopListening(EventId event, T* target, void (U::*op)()) {
        StopListening(event, Listener(target, op));
    }

    // Registrations of a name, counted as the next raise would see them (for tests and tools).
    size_t ListenerCount(std::string_view eventName) const;
    size_t ListenerCount(EventId event) const;
    bool HasEntry(std::string_view eventName) const;
    bool HasEntry(EventId event) const;

private:
    // One name's listeners. A raise walks the array that was current when it began, by two
    // pointers it keeps to itself; a change made while a raise walks that array goes to a fresh
    // copy instead (copy on write), so a running raise checks nothing per entry but liveness.
    struct ListenerList {
        EventId id;
        std::vector<Listener> current;
        std::vector<std::vector<Listener>> retired;  // arrays still walked by raises in progress
        int raising = 0;                             // raises of this name in progress (a listener may raise it again)
        bool walked = false;                         // a raise in progress walks `current`
        bool hasDead = false;                        // a destroyed target is still listed

        std::vector<Listener>& Writable();
    };

    // The scene's lists, by id (an array) and by name (open addressing over a power-of-two
    // array, so a raise by text costs one hash of the name and, as a rule, one slot). The lists
    // themselves never move, since a listener may register a new name while a raise holds its list.
    class EventTable {
    public:
        ListenerList* Find(std::string_view name) const;
        ListenerList* Find(EventId id) const { return id.index() < byId_.size() ? byId_[id.index()] : nullptr; }
        ListenerList& FindOrAdd(EventId id);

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
        std::vector<ListenerList*> byId_;  // by EventId index, null where the scene has no list
    };

public:
    // What the bus keeps for one world, beyond any one manager, so that two worlds in one
    // process share nothing.
    class Bus : public Service {
    public:
        explicit Bus(World& world);
        // Warns once per name when `event` is not declared, naming the nearest declared one.
        void CheckDeclared(EventId event, const char* use);
        int raisesInProgress() const { return raisesInProgress_; }
        size_t retiredTables() const { return retired_.size(); }

    private:
        friend class KDR_EventManager;
        [[gnu::cold]] void DropRetired();
        // A listener may unload the scene, freeing a manager in the middle of a raise: its table
        // then waits here until the outermost raise is over.
        int raisesInProgress_ = 0;
        std::vector<std::unique_ptr<EventTable>> retired_;
        std::vector<bool> warned_;  // by EventId index
    };

private:
    static void Walk(ListenerList& list, Bus& bus);
    [[gnu::cold]] static void Settle(ListenerList& list);
    [[gnu::cold]] static void TraceRaise(World& world, std::string_view eventName);
    void Add(EventId event, const Listener& listener);
    void Remove(ListenerList* list, const Listener& listener);

    std::unique_ptr<EventTable> eventDictionary;
    World* world_ = nullptr;  // set by Init, with the bus of that world
    Bus* bus_ = nullptr;
};

}  // namespace sk
