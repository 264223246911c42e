#include "core/kdr_event_manager.h"

#include <algorithm>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/trace/trace_field.h"

namespace sk {

namespace {

uint64_t Load8(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}
uint64_t Load4(const char* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}
uint64_t Byte(const char* p, size_t i) { return static_cast<unsigned char>(p[i]); }

}  // namespace

// Event names are short words: read a machine word at a time, the last up to 16 bytes as two
// overlapping loads that multiply in parallel. For a name of up to 16 bytes those two words and
// the length are the name itself, so a probe compares them in the slot without reaching the
// stored string. The table indexes by the top bits of the hash, where every input bit has had
// its say. Not meant for hostile keys.
[[gnu::always_inline]] inline KDR_EventManager::EventTable::NameKey KDR_EventManager::EventTable::KeyOf(
    std::string_view s) {
    constexpr uint64_t k1 = 0x9E3779B97F4A7C15ull;
    constexpr uint64_t k2 = 0xC2B2AE3D27D4EB4Full;
    const char* p = s.data();
    const size_t n = s.size();
    uint64_t h = n;
    size_t i = 0;
    for (; i + 16 < n; i += 8) h = ((h ^ Load8(p + i)) * k1) ^ (h >> 29);
    NameKey key{0, 0, 0, n};
    if (n - i >= 8) {
        key.head = Load8(p + i);
        key.tail = Load8(p + n - 8);
    } else if (n - i >= 4) {
        key.head = Load4(p + i);
        key.tail = Load4(p + n - 4);
    } else if (n > i) {
        key.head = Byte(p, i) | (Byte(p, i + (n - i) / 2) << 8) | (Byte(p, n - 1) << 16);
    }
    key.hash = ((h ^ key.head) * k1) ^ (key.tail * k2);
    return key;
}

KDR_EventManager::ListenerList* KDR_EventManager::EventTable::Find(std::string_view name) const {
    const NameKey key = KeyOf(name);
    const size_t mask = slots_.size() - 1;
    for (size_t i = key.hash >> shift_;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (!s.list) return nullptr;
        if (s.key == key && (key.size <= 16 || s.list->id.name() == name)) return s.list;
    }
}

KDR_EventManager::ListenerList& KDR_EventManager::EventTable::FindOrAdd(EventId id) {
    if (ListenerList* found = Find(id)) return *found;
    // At most half full, so a probe for an absent name ends soon.
    if ((lists_.size() + 1) * 2 > slots_.size()) Grow();
    auto list = std::make_unique<ListenerList>();
    list->id = id;
    Place({KeyOf(id.name()), list.get()}, slots_);
    if (id.index() >= byId_.size()) byId_.resize(std::max<size_t>(id.index() + 1, byId_.size() * 2));
    byId_[id.index()] = list.get();
    lists_.push_back(std::move(list));
    return *lists_.back();
}

void KDR_EventManager::EventTable::Place(const Slot& slot, std::vector<Slot>& slots) const {
    const size_t mask = slots.size() - 1;
    size_t i = slot.key.hash >> shift_;
    while (slots[i].list) i = (i + 1) & mask;
    slots[i] = slot;
}

void KDR_EventManager::EventTable::Grow() {
    std::vector<Slot> bigger(slots_.size() * 2);
    --shift_;
    for (const Slot& s : slots_)
        if (s.list) Place(s, bigger);
    slots_ = std::move(bigger);
}

std::vector<Listener>& KDR_EventManager::ListenerList::Writable() {
    if (walked) {
        // Moving the vector keeps its buffer where the running raises point.
        retired.push_back(std::move(current));
        current = retired.back();
        walked = false;
    }
    return current;
}

KDR_EventManager::Bus::Bus(World& world) : Service(world) {}

void KDR_EventManager::Bus::CheckDeclared(EventId event, const char* use) {
    const Declarations& declared = world().registry().declarations();
    const uint32_t i = event.index();
    if (declared.IsEvent(event) || (i < warned_.size() && warned_[i])) return;
    if (i >= warned_.size()) warned_.resize(i + 1);
    warned_[i] = true;
    const std::string_view name = event.name();
    std::string hint = NearestName(name, declared.events());
    world().WriteLog(LogLevel::Warning, "Event \"" + std::string(name) + "\" is " + use + " but not declared" +
                                            (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
}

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

KDR_EventManager* KDR_EventManager::instance() { return instance(World::Current()); }

KDR_EventManager* KDR_EventManager::instance(World& world) {
    KDR_EventManager* m = eventManager.get();
    // Another world's manager (two worlds side by side in one process) is not this one's.
    if (m && m->world_ == &world) [[likely]]
        return m;
    eventManager = FindInScene(world);
    if ((m = eventManager.get())) {
        m->Init();
        return m;
    }
    world.WriteLog(LogLevel::Error,
                   "There needs to be one active KDR_EventManager script on a GameObject in your scene.");
    return nullptr;
}

void KDR_EventManager::Init() {
    if (!eventDictionary) eventDictionary = std::make_unique<EventTable>();
    if (!bus_) {
        world_ = gameObject().world();
        bus_ = &world_->Get<Bus>();
    }
}

KDR_EventManager::~KDR_EventManager() {
    if (bus_ && bus_->raisesInProgress_ > 0 && eventDictionary) bus_->retired_.push_back(std::move(eventDictionary));
}

void KDR_EventManager::StartListening(std::string_view eventName, const Listener& listener) {
    if (KDR_EventManager* m = instance()) {
        // A name the scene already lists needs no trip to the process's name table.
        const ListenerList* list = m->eventDictionary ? m->eventDictionary->Find(eventName) : nullptr;
        m->Add(list ? list->id : EventId(eventName), listener);
    }
}

void KDR_EventManager::StartListening(EventId event, const Listener& listener) {
    if (KDR_EventManager* m = instance()) m->Add(event, listener);
}

void KDR_EventManager::StopListening(std::string_view eventName, const Listener& listener) {
    // A behaviour disabled while its scene goes away must not bring the lookup (and its error) back.
    KDR_EventManager* m = eventManager.get();
    if (m && m->world_ == World::CurrentOrNull() && m->eventDictionary)
        m->Remove(m->eventDictionary->Find(eventName), listener);
}

void KDR_EventManager::StopListening(EventId event, const Listener& listener) {
    KDR_EventManager* m = eventManager.get();
    if (m && m->world_ == World::CurrentOrNull() && m->eventDictionary)
        m->Remove(m->eventDictionary->Find(event), listener);
}

// A raise walks the array that was current when it began; registrations made from then on go
// to a copy and take effect at the next raise. Nothing here touches the manager itself, which a
// listener may free.
[[gnu::always_inline]] inline void KDR_EventManager::Walk(ListenerList& list, Bus& bus) {
    const Listener* it = list.current.data();
    const Listener* const end = it + list.current.size();
    list.walked = true;
    ++list.raising;
    ++bus.raisesInProgress_;
    struct Guard {
        ListenerList& list;
        Bus& bus;
        ~Guard() {
            if (--list.raising == 0) {
                list.walked = false;
                if (list.hasDead || !list.retired.empty()) [[unlikely]]
                    Settle(list);
            }
            if (--bus.raisesInProgress_ == 0 && !bus.retired_.empty()) [[unlikely]]
                bus.DropRetired();
        }
    } guard{list, bus};
    for (; it != end; ++it) {
        // A target destroyed by an earlier listener of this raise is skipped, never called.
        if (!it->alive()) [[unlikely]] {
            list.hasDead = true;
            continue;
        }
        it->Invoke();
    }
}

// The last raise of a list is over: the copies it walked go, and so do destroyed targets.
void KDR_EventManager::Settle(ListenerList& list) {
    list.retired.clear();
    if (list.hasDead) {
        list.hasDead = false;
        std::erase_if(list.current, [](const Listener& l) { return !l.alive(); });
    }
}

void KDR_EventManager::Bus::DropRetired() { retired_.clear(); }

// Building the fields allocates, so only when someone is watching; kept out of the raise.
void KDR_EventManager::TraceRaise(World& world, std::string_view eventName) {
    Trace& trace = world.trace();
    if (trace.enabled("event", eventName)) trace.Emit("event", {{"name", eventName}});
}

void KDR_EventManager::TriggerEvent(std::string_view eventName) {
    World& world = World::Current();
    if (world.trace().enabled()) [[unlikely]]
        TraceRaise(world, eventName);
    KDR_EventManager* m = instance(world);
    if (!m || !m->eventDictionary) return;
    ListenerList* list = m->eventDictionary->Find(eventName);
    if (!list) [[unlikely]] {
        m->bus_->CheckDeclared(EventId(eventName), "raised");
        return;
    }
    Walk(*list, *m->bus_);  // the world's bus, so it outlives the manager
}

void KDR_EventManager::TriggerEvent(EventId event) {
    World& world = World::Current();
    if (world.trace().enabled()) [[unlikely]]
        TraceRaise(world, event.name());
    KDR_EventManager* m = eventManager.get();
    if (!m || m->world_ != &world) [[unlikely]] {
        if (!(m = instance(world))) return;
    }
    if (!m->eventDictionary) return;
    ListenerList* list = m->eventDictionary->Find(event);
    if (!list) [[unlikely]] {
        m->bus_->CheckDeclared(event, "raised");
        return;
    }
    Walk(*list, *m->bus_);
}

void KDR_EventManager::Add(EventId event, const Listener& listener) {
    Init();
    ListenerList* list = eventDictionary->Find(event);
    if (!list) {
        // A name is checked when its list is made, so a raise that finds a list checks nothing.
        bus_->CheckDeclared(event, "listened to");
        list = &eventDictionary->FindOrAdd(event);
    }
    list->Writable().push_back(listener);
}

void KDR_EventManager::Remove(ListenerList* list, const Listener& listener) {
    if (!list) return;
    // Only copy when something goes: a stop for a pair that is not listed is common on disable.
    if (std::find(list->current.begin(), list->current.end(), listener) == list->current.end()) return;
    std::erase(list->Writable(), listener);
}

namespace {
template <class List>
size_t AliveIn(const List* list) {
    if (!list) return 0;
    return static_cast<size_t>(
        std::count_if(list->current.begin(), list->current.end(), [](const Listener& l) { return l.alive(); }));
}
}  // namespace

size_t KDR_EventManager::ListenerCount(std::string_view eventName) const {
    return AliveIn(eventDictionary ? eventDictionary->Find(eventName) : nullptr);
}

size_t KDR_EventManager::ListenerCount(EventId event) const {
    return AliveIn(eventDictionary ? eventDictionary->Find(event) : nullptr);
}

bool KDR_EventManager::HasEntry(std::string_view eventName) const {
    return eventDictionary && eventDictionary->Find(eventName) != nullptr;
}

bool KDR_EventManager::HasEntry(EventId event) const {
    return eventDictionary && eventDictionary->Find(event) != nullptr;
}

}  // namespace sk
