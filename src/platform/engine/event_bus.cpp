#include "platform/engine/event_bus.h"

#include <algorithm>
#include <string>
#include <utility>

namespace sk {

EventBus::Table::~Table() = default;

size_t EventBus::Table::ListenerCount(EventId event) const {
    const ListenerList* list = Find(event);
    if (!list) return 0;
    return static_cast<size_t>(
        std::count_if(list->current.begin(), list->current.end(), [](const Listener& l) { return l.alive(); }));
}

EventBus::ListenerList& EventBus::Table::Add(EventId id) {
    auto list = std::make_unique<ListenerList>();
    list->table = this;
    list->id = id.index();
    if (id.index() >= byId_.size()) byId_.resize(std::max<size_t>(id.index() + 1, byId_.size() * 2));
    count_ = byId_.size();
    byId_[id.index()].list = list.get();
    lists_.push_back(std::move(list));
    return *lists_.back();
}

void EventBus::Table::Sync(const ListenerList& list) {
    Entry& e = byId_[list.id];
    e.begin = list.current.data();
    e.end = e.begin + list.current.size();
}

std::vector<Listener>& EventBus::ListenerList::Writable() {
    if (walked) {
        // Moving the vector keeps its buffer where the running raises point.
        retired.push_back(std::move(current));
        current = retired.back();
        walked = false;
        settle = true;
    }
    return current;
}

EventBus::EventBus(World& world) : Service(world) { world.eventBus_ = this; }
EventBus::~EventBus() { world().eventBus_ = nullptr; }

void EventBus::Open(Table& table, Behaviour* owner) {
    table.bus_ = this;
    table.owner_ = owner;
    open_.push_back(&table);
}

void EventBus::Close(Table& table) {
    if (active_ == &table) active_ = nullptr;
    std::erase(open_, &table);
    bool walked = false;
    for (auto& list : table.lists_) {
        if (list->raising == 0) continue;
        list->settle = true;  // the last raise of the table frees what it walks
        walked = true;
    }
    if (!walked) return;
    // The raises in progress hold the lists and their arrays, never the table: moving its
    // vectors keeps every list where it is.
    auto kept = std::make_unique<Table>();
    kept->byId_ = std::move(table.byId_);
    kept->count_ = std::exchange(table.count_, 0);
    kept->lists_ = std::move(table.lists_);
    kept->bus_ = this;
    kept->closed_ = true;
    for (auto& list : kept->lists_) list->table = kept.get();
    retired_.push_back(std::move(kept));
}

void EventBus::FreeRetired(Table* table) {
    std::erase_if(retired_, [table](const std::unique_ptr<Table>& t) { return t.get() == table; });
}

void EventBus::Listen(Table& table, EventId event, const Listener& listener) {
    ListenerList* list = table.Find(event);
    if (!list) {
        // An id is checked when its list is made, so a raise that finds a list checks nothing.
        CheckDeclared(event, "listened to");
        list = &table.Add(event);
    }
    list->Writable().push_back(listener);
    table.Sync(*list);
}

void EventBus::Unlisten(Table& table, EventId event, const Listener& listener) {
    ListenerList* list = table.Find(event);
    if (!list) return;
    // Only copy when something goes: a stop for a pair that is not listed is common on disable.
    if (std::find(list->current.begin(), list->current.end(), listener) == list->current.end()) return;
    std::erase(list->Writable(), listener);
    table.Sync(*list);
}

// Building the fields allocates, so only when someone is watching; kept out of the raise.
void EventBus::Trace(EventId event) {
    world().observations().Publish(observed::EventRaised{event.index(), event.name()});
}

// A destroyed target stays listed until the last raise of its list is over.
void EventBus::Skipped(ListenerList& list) { list.hasDead = list.settle = true; }

// The last raise of a list is over: the copies it walked go, and so do destroyed targets; the
// lists of a table closed in the meantime go once none of them is walked.
void EventBus::Settle(ListenerList& list) {
    list.settle = false;
    list.retired.clear();
    Table* table = list.table;
    if (list.hasDead) {
        list.hasDead = false;
        std::erase_if(list.current, [](const Listener& l) { return !l.alive(); });
        table->Sync(list);
    }
    if (!table->closed_) return;
    for (auto& other : table->lists_)
        if (other->raising > 0) return;
    table->bus_->FreeRetired(table);
}

void EventBus::CheckDeclared(EventId event, const char* use) {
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

int EventBus::raisesInProgress() const {
    int n = 0;
    auto count = [&n](const Table& table) {
        for (const auto& list : table.lists_) n += list->raising;
    };
    for (const Table* table : open_) count(*table);
    for (const auto& table : retired_) count(*table);
    return n;
}

}  // namespace sk
