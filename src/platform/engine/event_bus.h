#pragma once
// A world's event bus, keyed by event id. Listeners live in tables, one per scene (the game keeps
// one in each scene's manager and closes it when the manager goes); a raise calls every listener
// of the id in its table synchronously, in registration order. Nothing here hashes a name: text
// from content or scripts is made into an EventId where it comes in.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/event_listener.h"
#include "platform/engine/service.h"
#include "platform/engine/world.h"
#include "platform/reflect/event_id.h"

namespace sk {

class EventBus : public Service {
public:
    class Table;

private:
    // One id's listeners. A raise walks the array that was current when it began, by two
    // pointers it keeps to itself; a change made while a raise walks that array goes to a fresh
    // copy instead (copy on write), so a running raise checks nothing per entry but liveness.
    struct ListenerList {
        Table* table = nullptr;
        uint32_t id = 0;
        std::vector<Listener> current;
        std::vector<std::vector<Listener>> retired;  // arrays still walked by raises in progress
        int raising = 0;                             // raises in progress (a listener may raise it again)
        bool walked = false;                         // a raise in progress walks `current`
        bool hasDead = false;                        // a destroyed target is still listed
        bool settle = false;                         // something for the end of the last raise

        std::vector<Listener>& Writable();
    };

public:
    // One scene's lists by id, kept by whoever owns the scene's listeners. Lists never move
    // once made, since a listener may register a new id while a raise holds its list.
    class Table {
    public:
        Table() = default;
        ~Table();
        Table(const Table&) = delete;
        Table& operator=(const Table&) = delete;

        size_t ListenerCount(EventId event) const;
        bool HasEntry(EventId event) const { return Find(event) != nullptr; }
        // The behaviour that keeps the table (given to Open).
        Behaviour* owner() const { return owner_; }

    private:
        friend class EventBus;
        // What a raise reads of a list, kept beside the id so that it is one step from the table.
        struct Entry {
            const Listener* begin = nullptr;
            const Listener* end = nullptr;
            ListenerList* list = nullptr;
        };
        ListenerList* Find(EventId id) const { return id.index() < count_ ? byId_[id.index()].list : nullptr; }
        ListenerList& Add(EventId id);
        void Sync(const ListenerList& list);

        std::vector<Entry> byId_;  // by EventId index; no list where the table has none
        size_t count_ = 0;         // byId_.size(), kept beside it so a raise need not work it out
        std::vector<std::unique_ptr<ListenerList>> lists_;
        EventBus* bus_ = nullptr;
        Behaviour* owner_ = nullptr;
        bool closed_ = false;
    };

    explicit EventBus(World& world);
    ~EventBus() override;

    // A table serves this bus from Open to Close. A table closed by a listener in the middle of
    // one of its raises hands its lists to the bus, which frees them once the last such raise
    // is over; the table itself may go at once.
    void Open(Table& table, Behaviour* owner);
    void Close(Table& table);
    // The table of the scene's listeners, until it is closed or another is used.
    void Use(Table* table) { active_ = table; }
    Table* active() const { return active_; }

    void Listen(Table& table, EventId event, const Listener& listener);
    void Unlisten(Table& table, EventId event, const Listener& listener);
    // The trace line of the raise, then every listener.
    [[gnu::always_inline]] void Raise(const Table& table, EventId event) {
        if (tracing()) [[unlikely]]
            Trace(event);
        Notify(table, event);
    }
    // The two halves of a raise, for a caller that has to find its table in between.
    [[gnu::cold]] void Trace(EventId event);
    [[gnu::always_inline]] void Notify(const Table& table, EventId event) {
        if (event.index() < table.count_) [[likely]] {
            const Table::Entry& e = table.byId_[event.index()];
            if (e.list) [[likely]]
                return Walk(e);
        }
        CheckDeclared(event, "raised");
    }

    // Warns once per id when `event` is not declared, naming the nearest declared one.
    void CheckDeclared(EventId event, const char* use);

    // Raises in progress over all this bus's tables, and closed tables still walked (for tests).
    int raisesInProgress() const;
    size_t retiredTables() const { return retired_.size(); }

private:
    bool tracing() const { return world().observations().Wants<observed::EventRaised>(); }
    static void Walk(Table::Entry entry);  // a copy: a listener may free the table
    [[gnu::cold, gnu::noinline]] static void Skipped(ListenerList& list);
    [[gnu::cold]] static void Settle(ListenerList& list);
    void FreeRetired(Table* table);

    Table* active_ = nullptr;
    std::vector<Table*> open_;
    std::vector<std::unique_ptr<Table>> retired_;
    std::vector<bool> warned_;  // by EventId index
};

[[gnu::always_inline]] inline void EventBus::Walk(Table::Entry entry) {
    ListenerList& list = *entry.list;
    const Listener* it = entry.begin;
    const Listener* const end = entry.end;
    // Raises of one list nest and each puts back what it found, so the depth is kept in a
    // register instead of read back after the calls.
    const int depth = list.raising;
    list.raising = depth + 1;
    list.walked = true;
    // A listener may close the table, or register and remove listeners, on the way: the list
    // itself stays until this guard is done with it.
    struct Guard {
        ListenerList& list;
        const int depth;
        ~Guard() {
            list.raising = depth;
            if (depth == 0) {
                list.walked = false;
                if (list.settle) [[unlikely]]
                    Settle(list);
            }
        }
    } guard{list, depth};
    for (; it != end; ++it) {
        // A target destroyed by an earlier listener of this raise is skipped, never called.
        if (it->alive()) [[likely]]
            it->Invoke();
        else Skipped(list);
    }
}

}  // namespace sk
