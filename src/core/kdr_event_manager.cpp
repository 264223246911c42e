#include "core/kdr_event_manager.h"

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace sk {

KDR_EventManager* KDR_EventManager::FindInScene() { return FindInScene(World::Current()); }

KDR_EventManager* KDR_EventManager::FindInScene(World& world) {
    if (auto* active = world.FindObjectOfType<KDR_EventManager>()) return active;
    // While a scene loads, its objects come alive one by one in file order: a listener placed
    // before the manager enables first. A manager that is switched on, on an object whose
    // whole chain is switched on, is the scene's manager all the same.
    for (KDR_EventManager* m : world.FindObjectsOfType<KDR_EventManager>(true)) {
        if (m->destroyed() || !m->enabled()) continue;
        bool on = true;
        for (Transform* t = &m->transform(); t && on; t = t->parent()) on = t->gameObject().activeSelf();
        if (on) return m;
    }
    return nullptr;
}

KDR_EventManager* KDR_EventManager::eventManager() {
    World* world = World::CurrentOrNull();
    EventBus* bus = world ? world->eventBus() : nullptr;
    return bus && bus->active() ? static_cast<KDR_EventManager*>(bus->active()->owner()) : nullptr;
}

KDR_EventManager* KDR_EventManager::instance() { return instance(World::Current()); }

KDR_EventManager* KDR_EventManager::instance(World& world) {
    // Each world's bus knows its own scene's manager (two worlds side by side in one process).
    if (EventBus* bus = world.eventBus(); bus && bus->active()) [[likely]]
        return static_cast<KDR_EventManager*>(bus->active()->owner());
    if (KDR_EventManager* m = FindInScene(world)) {
        m->Init();
        m->bus_->Use(&m->table_);
        return m;
    }
    world.WriteLog(LogLevel::Error,
                   "There needs to be one active KDR_EventManager script on a GameObject in your scene.");
    return nullptr;
}

void KDR_EventManager::Init() {
    if (bus_) return;
    bus_ = &gameObject().world()->Get<EventBus>();
    bus_->Open(table_, this);
}

void KDR_EventManager::OnDestroy() {
    if (bus_ && bus_->active() == &table_) bus_->Use(nullptr);
}

// Raises in progress may still walk the table's lists: the bus keeps them until they are over.
KDR_EventManager::~KDR_EventManager() {
    if (bus_) bus_->Close(table_);
}

void KDR_EventManager::StartListening(std::string_view eventName, const Listener& listener) {
    StartListening(EventId(eventName), listener);
}

void KDR_EventManager::StartListening(EventId event, const Listener& listener) {
    if (KDR_EventManager* m = instance()) m->bus_->Listen(m->table_, event, listener);
}

void KDR_EventManager::StopListening(std::string_view eventName, const Listener& listener) {
    StopListening(EventId(eventName), listener);
}

void KDR_EventManager::StopListening(EventId event, const Listener& listener) {
    // A behaviour disabled while its scene goes away must not bring the lookup (and its error) back.
    if (KDR_EventManager* m = eventManager()) m->bus_->Unlisten(m->table_, event, listener);
}

void KDR_EventManager::TriggerEvent(std::string_view eventName) { TriggerEvent(EventId(eventName)); }

// The raise is traced before the look-up, whose failure is logged after it.
void KDR_EventManager::RaiseAfterLookup(World& world, EventId event) {
    EventBus& bus = world.Get<EventBus>();
    if (world.observations().Wants<observed::EventRaised>()) bus.Trace(event);
    if (KDR_EventManager* m = instance(world)) bus.Notify(m->table_, event);
}

}  // namespace sk
