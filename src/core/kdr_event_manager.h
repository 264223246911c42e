#pragma once
// The game's face over the world's event bus: each scene's manager keeps that scene's table of
// listeners. Code raises and listens by the EventId constants of its subsystem; the text forms
// are for names that come from content or scripts, made into an id where they come in. The
// manager is found lazily: the first use in a scene looks it up and gives it an empty table.
#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/event_bus.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/reflect/event_id.h"

namespace sk {

class KDR_EventManager : public Behaviour {
public:
    // The manager whose table the current world's bus uses; none once its scene is unloaded.
    static KDR_EventManager* eventManager();

    // The manager the world's bus uses, or else the first active one of its loaded scene, which
    // the bus then uses (logged as an error when there is none, then nullptr).
    static KDR_EventManager* instance();
    static KDR_EventManager* instance(World& world);
    // The scene's active manager, wherever it stands in the scene (no logging, no Init).
    static KDR_EventManager* FindInScene();
    static KDR_EventManager* FindInScene(World& world);
    void Init();

    ~KDR_EventManager() override;
    // A destroyed manager serves no more: the next use finds the scene's next one.
    void OnDestroy() override;

    static void StartListening(std::string_view eventName, const Listener& listener);
    static void StopListening(std::string_view eventName, const Listener& listener);
    static void TriggerEvent(std::string_view eventName);
    static void StartListening(EventId event, const Listener& listener);
    static void StopListening(EventId event, const Listener& listener);
    // Inline: this is the raise of every call site in code.
    [[gnu::always_inline]] static void TriggerEvent(EventId event) {
        World& world = World::Current();
        EventBus* bus = world.eventBus();
        if (!bus || !bus->active()) [[unlikely]]
            return RaiseAfterLookup(world, event);
        bus->Raise(*bus->active(), event);  // the bus, never the manager: a listener may free it
    }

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
    size_t ListenerCount(std::string_view eventName) const { return ListenerCount(EventId(eventName)); }
    size_t ListenerCount(EventId event) const { return table_.ListenerCount(event); }
    bool HasEntry(std::string_view eventName) const { return HasEntry(EventId(eventName)); }
    bool HasEntry(EventId event) const { return table_.HasEntry(event); }

private:
    [[gnu::cold]] static void RaiseAfterLookup(World& world, EventId event);

    EventBus* bus_ = nullptr;  // set by Init: this world's bus, with this scene's table in it
    EventBus::Table table_;
};

}  // namespace sk
