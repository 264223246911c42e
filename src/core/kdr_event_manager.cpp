#include "core/kdr_event_manager.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace sk {

KDR_EventManager* KDR_EventManager::instance() {
    if (KDR_EventManager* m = eventManager.get()) return m;
    eventManager = World::Current().FindObjectOfType<KDR_EventManager>();
    if (KDR_EventManager* m = eventManager.get()) {
        m->Init();
        return m;
    }
    Log::Error("There needs to be one active KDR_EventManager script on a GameObject in your scene.");
    return nullptr;
}

void KDR_EventManager::Init() {
    if (!eventDictionary) eventDictionary = std::make_unique<EventTable>();
}

KDR_EventManager::~KDR_EventManager() {
    if (raisesInProgress_ > 0 && eventDictionary) retired_.push_back(std::move(eventDictionary));
}

void KDR_EventManager::StartListening(std::string_view eventName, const Listener& listener) {
    if (KDR_EventManager* m = instance()) m->Add(eventName, listener);
}

void KDR_EventManager::StopListening(std::string_view eventName, const Listener& listener) {
    // A behaviour disabled while its scene goes away must not bring the lookup (and its error) back.
    if (KDR_EventManager* m = eventManager.get()) m->Remove(eventName, listener);
}

void KDR_EventManager::TriggerEvent(std::string_view eventName) {
    Trace& trace = World::Current().trace();
    // Building the fields allocates, so only when someone is watching.
    if (trace.enabled()) trace.Emit("event", {{"name", eventName}});
    if (KDR_EventManager* m = instance()) m->Raise(eventName);
}

void KDR_EventManager::Add(std::string_view eventName, const Listener& listener) {
    Init();
    auto it = eventDictionary->find(eventName);
    if (it == eventDictionary->end()) it = eventDictionary->emplace(std::string(eventName), ListenerList{}).first;
    it->second.entries.push_back({listener, 0});
}

void KDR_EventManager::Remove(std::string_view eventName, const Listener& listener) {
    if (!eventDictionary) return;
    auto it = eventDictionary->find(eventName);
    if (it == eventDictionary->end()) return;
    ListenerList& list = it->second;
    if (list.raising == 0) {
        std::erase_if(list.entries, [&](const Entry& e) { return e.listener == listener; });
        return;
    }
    // A raise in progress walks the list by index: mark now, drop when it is over. The raise
    // that is running still calls the entry; raises started from now on skip it.
    for (Entry& e : list.entries)
        if (e.removedAt == 0 && e.listener == listener) {
            e.removedAt = ++clock_;
            list.dirty = true;
        }
}

void KDR_EventManager::Raise(std::string_view eventName) {
    if (!eventDictionary) return;
    auto it = eventDictionary->find(eventName);
    if (it == eventDictionary->end()) return;
    ListenerList& list = it->second;

    // Entries appended from here on lie beyond n, entries removed from here on carry a later
    // clock: both changes take effect at the next raise.
    const uint64_t start = ++clock_;
    const size_t n = list.entries.size();
    ++list.raising;
    ++raisesInProgress_;
    // From here on nothing touches the manager itself, which a listener may free.
    struct Guard {
        ListenerList& list;
        ~Guard() {
            if (--list.raising == 0 && list.dirty) {
                list.dirty = false;
                std::erase_if(list.entries, [](const Entry& e) { return e.removedAt != 0 || !e.listener.alive(); });
            }
            if (--raisesInProgress_ == 0 && !retired_.empty()) retired_.clear();
        }
    } guard{list};
    for (size_t i = 0; i < n; ++i) {
        const Entry& e = list.entries[i];
        if (e.removedAt != 0 && e.removedAt < start) continue;
        if (!e.listener.alive()) {
            list.dirty = true;
            continue;
        }
        e.listener.Invoke();
    }
}

size_t KDR_EventManager::ListenerCount(std::string_view eventName) const {
    if (!eventDictionary) return 0;
    auto it = eventDictionary->find(eventName);
    if (it == eventDictionary->end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.entries.begin(), it->second.entries.end(),
                                             [](const Entry& e) { return e.removedAt == 0 && e.listener.alive(); }));
}

bool KDR_EventManager::HasEntry(std::string_view eventName) const {
    return eventDictionary && eventDictionary->find(eventName) != eventDictionary->end();
}

}  // namespace sk
