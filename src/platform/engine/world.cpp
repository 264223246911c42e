/*
 * Keeps the scene's objects, services, sequences and delayed calls, and drives them in a fixed
 * order in Step. Game callbacks run in the middle of these walks and may create, switch or destroy
 * objects, so many loops go by index up to an end taken beforehand. Activation changes meet in
 * Propagate, which awakes, enables or disables behaviours; an awoken one waits for RunStarts, and
 * the phases call only those that are live and started. Destruction has two parts: MarkDestroyed
 * runs the callbacks and empties the handles, FlushDestroys later detaches and frees.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <iostream>
#include <stdexcept>

#include "platform/engine/time.h"
#include "platform/save/memory_store.h"
#include "platform/trace/trace_writer.h"

// The trace this world owns keeps its lines as JSON values.
#include <nlohmann/json.hpp>

namespace sk {

namespace {

// The end of a shared scratch list that one call uses past its begin and gives back on return,
// by exception too.
template <class T>
struct ScratchPart {
    // The start is kept as an index, since a nested call may grow the list and move its storage.
    // If the outer call holds entries 0 to 2, a nested one begins at 3 and cuts the list back to 3
    // when it returns. Parts must therefore end in the reverse order of their making.
    explicit ScratchPart(std::vector<T>& v) : list(v), begin(v.size()) {}
    ~ScratchPart() { list.resize(begin); }
    std::vector<T>& list;
    const size_t begin;
};
// Slack for rounding when summed frame times meet a due time: ten additions of 0.1 give
// 0.9999999999999999, which has to count as 1.
constexpr double kTimeEpsilon = 1e-9;
// The position of a flag here is its index into phases_: AwakeBehaviour fills the lists by it and
// RunPhase finds them by it, so both depend on one order.
constexpr unsigned kPhaseFlags[4] = {kCallsFixedUpdate, kCallsUpdate, kCallsLateUpdate, kCallsOnGUI};

int PhaseIndex(unsigned flag) {
    for (int i = 0; i < 4; ++i)
        if (kPhaseFlags[i] == flag) return i;
    return 0;
}
}  // namespace

// previous_ takes the world that is current before MakeCurrent replaces it, for the destructor to
// put back.
World::World(WorldConfig config) : config_(config), random_(config.seed), previous_(current_) {
    trace_.SetClock([this] { return std::pair<long long, double>{frame_, time_}; });
    // The log's storage is made once: its lines and, for the texts, room for lines of up to 63
    // characters, written over as the history moves on.
    log_.reserve(2 * kLogHistory);
    // As many texts as WriteLog lets the log hold lines. A text is either spare or in a line, so
    // one is left whenever a line is added.
    spareLogTexts_.resize(2 * kLogHistory);
    for (std::string& text : spareLogTexts_) text.reserve(63);
    traceWriter_ = std::make_unique<TraceWriter>(trace_);
    observations_.SetWriter(traceWriter_.get());
    SetStore(std::make_unique<MemoryStore>());
    MakeCurrent();
}

World::~World() {
    // The objects' OnDestroy reach the current world's run state: this one's, while it goes.
    World* const wasCurrent = current_;
    current_ = this;
    // Objects go before services, since their OnDestroy may still reach a service; services'
    // own threads end before either.
    for (auto& s : services_) s->Shutdown();
    tearingDown_ = true;
    typeLists_.clear();
    // Coroutine frames go while the objects still exist, because destroying a frame runs the
    // destructors of its locals, which may refer to them.
    for (auto& r : sequences_) r->root = Sequence{};
    sequences_.clear();
    calls_.clear();
    roots_.clear();
    persistentRoots_.clear();
    objects_.clear();
    templates_.clear();
    services_.clear();
    // Worlds nest in tests: the enclosing one becomes current again.
    current_ = wasCurrent == this ? previous_ : wasCurrent;
}

int World::OpenChangeList() {
    // A list's number is also its bit in a transform's masks and its index into queuedAt_, which
    // has kChangeLists entries. With four lists the valid numbers are 0 to 3.
    if (changeListsOpen_ >= Transform::kChangeLists) throw std::logic_error("too many change lists in one world");
    return changeListsOpen_++;
}

void World::TakeChanges(int list, std::vector<Transform*>& out) {
    // The caller should read the pose of each transform it gets: MarkDirty returns early on a pose
    // that is still dirty, so later moves would not queue it again.
    out.clear();
    auto& l = changeLists_[static_cast<size_t>(list)];
    const auto bit = static_cast<uint8_t>(1u << list);
    for (Transform* t : l)
        if (t) {
            // Clearing the bit lets the next change queue the transform again. It also tells the
            // transform's destructor that queuedAt_ no longer names a place in this list, which is
            // emptied below.
            t->queuedIn_ &= static_cast<uint8_t>(~bit);
            out.push_back(t);
        }
    l.clear();
}

void World::BeginRun() {
    registry_.declarations().ResetRunValues();
    // Blocks are overwritten in place, so a pointer to a block's value stays good from one run to
    // the next.
    for (auto& block : runBlocks_) block->Reset();
}

size_t World::NewRunSlot() {
    // The counter is shared by all worlds of the process, so a slot number means the same in each
    // of them; it is atomic, so two threads asking at once get different numbers.
    static std::atomic<size_t> next{0};
    return next++;
}

size_t World::NewServiceSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void World::NoCurrentWorld() { throw std::logic_error("no current world"); }
void World::MakeCurrent() { current_ = this; }

void World::SetTimeScale(float s) {
    // A negative scale becomes 0, which halts scaled time while unscaled time goes on.
    if (s < 0) s = 0;
    if (s == timeScale_) return;
    // deltaTime_ and time_ follow at the next Step, but a change made in a Start already counts
    // for the fixed steps of the same frame, which read the scale after RunStarts.
    timeScale_ = s;
    observations_.Publish(observed::TimeScaleChanged{s});
}

void World::WriteLog(LogLevel level, std::string_view text) {
    // A long session keeps only the recent lines; the trace has every one.
    // The texts of the lines let go are kept and written over by later lines.
    if (log_.size() >= 2 * kLogHistory) {
        // The older half goes in one move, so the erase is paid once in kLogHistory lines and at
        // least that many recent lines remain.
        for (size_t i = 0; i < kLogHistory; ++i) spareLogTexts_.push_back(std::move(log_[i].text));
        log_.erase(log_.begin(), log_.begin() + kLogHistory);
    }
    std::string kept;
    if (!spareLogTexts_.empty()) {
        kept = std::move(spareLogTexts_.back());
        spareLogTexts_.pop_back();
    }
    // Room to the next 64 bytes, so that a later line a few characters longer fits too.
    if (kept.capacity() < text.size()) kept.reserve(text.size() | 63);
    kept.assign(text);
    log_.push_back({level, std::move(kept)});
    // The line is already stored when observers hear of it, so one that logs in turn finds the log
    // in order.
    observations_.Publish(observed::LogWritten{level, text});
    if (config_.verbose) std::cerr << "[" << LogLevelName(level) << "] " << text << "\n";
}

SaveStore& World::store() { return *store_; }

void World::SetStore(std::unique_ptr<SaveStore> store) {
    // The store must not be null, since the observer is set on it at once. The former store is
    // destroyed here, and references obtained from store() go with it.
    store_ = std::move(store);
    store_->SetObserver([this](const StoreEntry& e) {
        observations_.Publish(observed::StoreSaved{e.key, e.type == StoreEntry::Type::Bool, e.value});
    });
}

// ---------------------------------------------------------------- objects

GameObject* World::NewObject(std::string name, Transform* parent, bool isTemplate) {
    // The object is linked in directly, without SetParent's pose work and callback. Its transform
    // starts dirty, so the first read composes it with the parent's pose.
    ++structureVersion_;
    auto go = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = go.get();
    raw->world_ = this;
    raw->template_ = isTemplate;
    if (isTemplate) {
        templates_.push_back(std::move(go));
    } else {
        // FlushDestroys starts compacting from the lowest index_ destroyed, so this must stay the
        // object's place in objects_.
        raw->index_ = static_cast<uint32_t>(objects_.size());
        objects_.push_back(std::move(go));
    }
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        // Whatever is made under a template becomes one too, even if objects_ owns it, so
        // Propagate never awakes its behaviours.
        raw->template_ = raw->template_ || parent->gameObject().isTemplate();
    } else if (!isTemplate) {
        // A template without a parent is left out of the roots, which keeps it from the walks and
        // searches that start there.
        roots_.push_back(raw);
    }
    if (!raw->template_) {
        orderDirty_ = true;
        IndexComponent(raw->transform());
    }
    return raw;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    GameObject* go = NewObject(std::move(name), parent, false);
    // In a batch nothing awakes yet; EndBatch does it once the hierarchy is complete, so an Awake
    // can find its siblings and children.
    if (!batching()) Propagate(*go, parent ? parent->gameObject().activeInHierarchy() : true);
    return go;
}

GameObject* World::CreateTemplateObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, true);
}

void World::EndBatch(std::span<GameObject* const> roots) {
    if (batch_ > 0) --batch_;
    // Only the outermost call goes on. The roots of a nested batch are not remembered, so the
    // outermost call must be given them too, unless they lie below its own.
    if (batching()) return;
    for (GameObject* r : roots) {
        // A callback of an earlier root may have destroyed this one.
        if (r->destroyed()) continue;
        Transform* p = r->transform().parent();
        Propagate(*r, p ? p->gameObject().activeInHierarchy() : true);
    }
}

void World::AwakeBehaviour(Behaviour& b) {
    // Set before Awake runs, so a Propagate set off from inside Awake does not awake b a second
    // time.
    b.awoken_ = true;
    for (int i = 0; i < 4; ++i)
        if (b.flags_ & kPhaseFlags[i]) phases_[i].push_back(&b);
    // Queued ahead of the Awake call, so behaviours that Awake creates come after b in the phases
    // and in the starts.
    pendingStart_.push_back(&b);
    b.Awake();
}

void World::EnableBehaviour(Behaviour& b) {
    // enabledCalled_ pairs the callbacks: OnEnable and OnDisable alternate, however often the
    // state is reported.
    if (b.enabledCalled_) return;
    ++structureVersion_;
    TouchComponent(b, false);
    b.enabledCalled_ = true;
    // Live before OnEnable, because StartSequence refuses an owner that is not, and OnEnable may
    // want to start one.
    b.live_ = true;
    b.OnEnable();
}

void World::DisableBehaviour(Behaviour& b) {
    if (!b.enabledCalled_) return;
    ++structureVersion_;
    TouchComponent(b, false);
    b.enabledCalled_ = false;
    b.live_ = false;
    // live_ is already off, so a sequence that OnDisable tries to start is refused and none
    // outlives the disabling.
    b.StopAllSequences();
    b.OnDisable();
}

// Brings the components of go and its children in line with their new hierarchy state.
void World::Propagate(GameObject& go, bool parentActive) {
    if (go.template_ || go.destroyed_) return;
    // An object is active only if its whole parent chain is. A child keeps its own activeSelf_
    // while the parent is off, and it counts again when the parent comes back.
    bool now = parentActive && go.activeSelf_;
    if (now != go.activeInHierarchy_) {
        go.activeInHierarchy_ = now;
        TouchObject(go, false);
        // The size is read anew each time, as Awake may add components. Those were awoken and
        // enabled by OnComponentAdded, and the checks below then leave them alone.
        for (size_t i = 0; i < go.components_.size(); ++i) {
            auto* b = go.components_[i]->As<Behaviour>();
            if (!b || b->destroyed()) continue;
            if (now) {
                if (!b->awoken_) AwakeBehaviour(*b);
                // Awake may have switched the object off again.
                if (!go.activeInHierarchy_ || go.destroyed_) break;
                if (b->enabled_) EnableBehaviour(*b);
            } else {
                DisableBehaviour(*b);
            }
            // A callback turned the object the other way. Going on would bring the remaining
            // components into a state that no longer holds.
            if (go.activeInHierarchy_ != now) break;
        }
    }
    // The children are visited even when go itself did not change, since objects added below it in
    // a batch still wait to be awoken.
    const auto& kids = go.transform_->children_;
    if (kids.empty()) return;
    // With one child no copy is needed: the list is not read again after the call.
    if (kids.size() == 1) {
        Propagate(kids[0]->gameObject(), go.activeInHierarchy_);
        return;
    }
    // Callbacks may re-parent the children: walk the ones there were, kept in the shared scratch
    // list (a nested walk keeps its own past the end of this one's and gives it back).
    auto& children = propagateScratch_;
    ScratchPart part(children);
    children.insert(children.end(), kids.begin(), kids.end());
    const size_t end = children.size();
    // Indexed afresh each time, because a nested walk may move the list's storage. The parent's
    // state is read afresh too, so if a child's callback switches go off, the remaining children
    // get the new state.
    for (size_t i = part.begin; i < end; ++i) Propagate(children[i]->gameObject(), go.activeInHierarchy_);
}

void World::OnActiveChanged(GameObject& go) {
    ++structureVersion_;
    if (batching() || go.template_) return;
    Transform* p = go.transform().parent();
    Propagate(go, p ? p->gameObject().activeInHierarchy() : true);
}

void World::OnEnabledChanged(Behaviour& b) {
    TouchComponent(b, false);
    if (batching() || b.gameObject().template_ || b.destroyed()) return;
    // Before Awake the flag is only stored; Propagate reads enabled_ when it awakes the behaviour.
    if (!b.gameObject().activeInHierarchy() || !b.awoken_) return;
    if (b.enabled_) EnableBehaviour(b);
    else DisableBehaviour(b);
}

void World::OnComponentAdded(GameObject& go, Component& c) {
    ++structureVersion_;
    IndexComponent(c);
    if (batching() || go.template_) return;
    auto* b = c.As<Behaviour>();
    if (!b || !go.activeInHierarchy()) return;
    AwakeBehaviour(*b);
    // Awake may have disabled b, switched its object off or destroyed it, so the conditions are
    // tested again before OnEnable.
    if (b->enabled_ && go.activeInHierarchy() && !b->destroyed()) EnableBehaviour(*b);
}

void World::DestroyBehaviourCalls(Behaviour& b) {
    DisableBehaviour(b);
    // Disabling alone leaves delayed calls to run; destroying the behaviour cancels them as well.
    CancelCalls(b);
}

void World::MarkDestroyed(GameObject& go) {
    if (go.destroyed_) return;
    ++structureVersion_;
    // Disable the whole hierarchy first, then destroy: OnDestroy sees everything disabled.
    // The hierarchy is collected depth first into the shared scratch list; a destroy that a
    // callback makes meanwhile collects past the end of this one and gives its part back.
    auto& all = destroyScratch_;
    ScratchPart part(all);
    const size_t begin = part.begin;
    // No callback runs while the hierarchy is being collected, so the one shared stack serves
    // nested destroys too.
    walkStack_.clear();
    walkStack_.push_back(&go);
    while (!walkStack_.empty()) {
        GameObject* g = walkStack_.back();
        walkStack_.pop_back();
        if (g->destroyed_) continue;
        all.push_back(g);
        const auto& kids = g->transform_->children_;
        // Pushed in reverse so that the first child is popped first: for children A and B, with C
        // under A, the order is go, A, C, B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) walkStack_.push_back(&(*it)->gameObject());
    }
    const size_t end = all.size();
    for (size_t i = begin; i < end; ++i) {
        GameObject* g = all[i];
        // Marked before the OnDisable calls, so a Destroy of the same object from one of them
        // returns at once.
        g->destroyed_ = true;
        destroyedObjects_.push_back(g);
        for (auto& c : g->components_)
            if (auto* b = c->As<Behaviour>()) DestroyBehaviourCalls(*b);
    }
    for (size_t i = begin; i < end; ++i) {
        GameObject* g = all[i];
        for (auto& c : g->components_) {
            // Destroyed on its own earlier or by a nested destroy, so its OnDestroy has been
            // called already.
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            TouchComponent(*c, false);
            // OnDestroy is the counterpart of Awake: a behaviour that was never active gets
            // neither.
            if (auto* b = c->As<Behaviour>(); b && b->awoken_) b->OnDestroy();
            // References to the component still hold during its own OnDestroy and test false from
            // here on. The memory stays until FlushDestroys.
            c->MarkDead();
        }
        g->activeInHierarchy_ = false;
        g->MarkDead();
    }
    destroysPending_ = true;
}

void World::Destroy(GameObject* go) {
    if (!go || go->destroyed_) return;
    if (go->template_) return;  // prototypes live as long as the content
    MarkDestroyed(*go);
}

void World::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    // An object cannot be without its transform, so destroying that destroys the object and
    // everything under it.
    if (c->As<Transform>()) {
        Destroy(&c->gameObject());
        return;
    }
    if (auto* b = c->As<Behaviour>()) {
        DestroyBehaviourCalls(*b);
        // Set before OnDestroy, so destroying the component again from inside it does nothing.
        c->destroyed_ = true;
        if (b->awoken_) b->OnDestroy();
    }
    c->destroyed_ = true;
    TouchComponent(*c, false);
    c->MarkDead();
    if (!c->gameObject().template_) lostComponents_.push_back(&c->gameObject());
    destroysPending_ = true;
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go || go->destroyed_ || go->template_) return;
    // Persistence belongs to whole hierarchies: asking it for a child keeps its root and all that
    // is under the root.
    GameObject* root = go;
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    if (root->persistent_) return;
    root->persistent_ = true;
    // UnloadScene walks roots_ alone, so moving the root to the other list is what spares it.
    std::erase(roots_, root);
    persistentRoots_.push_back(root);
    OnHierarchyChanged(*root);
}

void World::UnloadScene() {
    // A copy, since callbacks may change roots_. Roots that they add meanwhile are not in it and
    // stay.
    auto roots = roots_;
    for (GameObject* r : roots) Destroy(r);
    // The memory goes at once rather than at the end of the frame, so raw pointers to the scene's
    // objects are stale on return.
    FlushDestroys();
}

void World::FlushDestroys() {
    if (!destroysPending_) return;
    destroysPending_ = false;
    DropDestroyedFromLists();
    // These lists hold raw pointers and must be purged before the objects are freed below.
    // Sequences need no such step, because disabling the owner stopped them.
    for (auto& list : phases_) std::erase_if(list, [](Behaviour* b) { return b->destroyed(); });
    std::erase_if(pendingStart_, [](Behaviour* b) { return b->destroyed(); });
    std::erase_if(calls_, [](const DelayedCall& c) { return c.done; });
    // Detach destroyed objects from the hierarchy, then free them. Only the objects that lost
    // a child or a component are visited, and the object list is compacted from the first
    // destroyed one on (spawned objects come last, so that is mostly a short tail).
    bool rootGone = false;
    size_t first = objects_.size();
    for (GameObject* g : destroyedObjects_) {
        first = std::min<size_t>(first, g->index_);
        Transform* p = g->transform_->parent_;
        // A parent that is destroyed as well needs no clean-up, since its child list goes with it.
        if (!p) rootGone = true;
        else if (!p->gameObject().destroyed_)
            std::erase_if(p->children_, [](Transform* t) { return t->gameObject().destroyed(); });
    }
    // An object listed here may be destroyed itself, but its flag can still be read, as objects
    // are freed only further down.
    for (GameObject* o : lostComponents_)
        if (!o->destroyed_)
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed(); });
    destroyedObjects_.clear();
    lostComponents_.clear();
    if (rootGone) {
        std::erase_if(roots_, [](GameObject* g) { return g->destroyed(); });
        std::erase_if(persistentRoots_, [](GameObject* g) { return g->destroyed(); });
    }
    // Free children before parents is not needed: no destructor walks the hierarchy.
    size_t kept = first;
    // With 100 objects, of which 97 and 99 are destroyed, the loop starts at 97, moves 98 into its
    // place and leaves 98 objects, without touching the first 97.
    for (size_t i = first; i < objects_.size(); ++i) {
        if (objects_[i]->destroyed_) {
            objects_[i].reset();
            continue;
        }
        if (kept != i) {
            objects_[kept] = std::move(objects_[i]);
            objects_[kept]->index_ = static_cast<uint32_t>(kept);
        }
        ++kept;
    }
    objects_.resize(kept);
}

void World::ForEachUntil(const std::function<bool(GameObject&)>& fn, bool includeInactive) const {
    // Parents come before their children, and an inactive object hides its whole subtree unless
    // includeInactive is set. The lists are walked in place, so fn must not create or re-parent
    // objects.
    std::function<bool(GameObject&)> walk = [&](GameObject& g) {
        if (g.destroyed_) return false;
        if (!includeInactive && !g.activeInHierarchy_) return false;
        if (fn(g)) return true;
        for (Transform* c : g.transform_->children_)
            if (walk(c->gameObject())) return true;
        return false;
    };
    for (GameObject* r : roots_)
        if (walk(*r)) return;
    for (GameObject* r : persistentRoots_)
        if (walk(*r)) return;
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    ForEachUntil(
        [&](GameObject& g) {
            fn(g);
            return false;
        },
        includeInactive);
}

GameObject* World::FindByPath(std::string_view path) const {
    if (path.empty() || path[0] != '/') return nullptr;
    path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    auto search = [&](const std::vector<GameObject*>& roots) -> GameObject* {
        for (GameObject* r : roots) {
            // For "/Level/Door" this looks for roots named Level and asks each for Door. A root
            // without the rest of the path does not end the search, so a later root of the same
            // name can still match. Inactive objects are found too.
            if (r->destroyed_ || r->name != first) continue;
            if (slash == std::string_view::npos) return r;
            if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    };
    if (GameObject* g = search(roots_)) return g;
    return search(persistentRoots_);
}

GameObject* World::Find(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachUntil(
        [&](GameObject& g) {
            if (g.name == name) found = &g;
            return found != nullptr;
        },
        false);
    return found;
}

// ---------------------------------------------------------------- sequences and calls

SequenceRecord* World::StartSequence(Behaviour& owner, std::string name, Sequence s) {
    if (!s.valid()) return nullptr;
    if (!owner.live_) {
        WriteLog(LogLevel::Warning, "Sequence " + (name.empty() ? std::string("(unnamed)") : name) +
                                        " not started: " + owner.name() + " is inactive or disabled");
        return nullptr;
    }
    std::unique_ptr<SequenceRecord> rec;
    if (spareRecords_.empty()) {
        rec = std::make_unique<SequenceRecord>();
    } else {
        rec = std::move(spareRecords_.back());
        spareRecords_.pop_back();
        *rec = SequenceRecord{};
    }
    SequenceRecord* raw = rec.get();
    raw->owner = &owner;
    raw->name = std::move(name);
    raw->current = s.handle();
    // The record has to be in place before the first resume, since the first wait writes into it.
    s.handle().promise().record = raw;
    raw->root = std::move(s);
    sequences_.push_back(std::move(rec));
    owner.LinkSequence(*raw);
    // The sequence runs at once, up to its first wait. If it ends by then the caller gets null
    // instead of a record that will be reused, and an exception from it leaves through this call.
    ResumeRecord(*raw);
    return raw->finished || raw->stopped ? nullptr : raw;
}

void World::ResumeRecord(SequenceRecord& rec) {
    rec.wait = WaitKind::None;
    // While this is set StopSequence only marks the record, as a coroutine's frame cannot be
    // destroyed while it executes.
    rec.running = true;
    rec.current.resume();
    rec.running = false;
    if (rec.finished || rec.stopped) {
        // Taken out before root is replaced, because the promise holding it is destroyed with the
        // frame. Errors of awaited sequences reach this promise too if no caller caught them.
        std::exception_ptr err = rec.root.valid() ? rec.root.handle().promise().error : nullptr;
        if (rec.owner) rec.owner->UnlinkSequence(rec);
        rec.owner = nullptr;
        rec.stopped = true;
        rec.until = nullptr;
        rec.root = Sequence{};
        if (err) std::rethrow_exception(err);
    }
}

void World::StopSequence(SequenceRecord* rec) {
    if (!rec || rec->stopped) return;
    rec->stopped = true;
    if (rec->owner) rec->owner->UnlinkSequence(*rec);
    rec->owner = nullptr;
    // A sequence that stops itself runs on to its next suspension, and ResumeRecord then destroys
    // it.
    if (!rec->running) {
        rec->until = nullptr;
        rec->root = Sequence{};
    }
}

void World::RunSequences() {
    // Sequences started during the pass are appended past n and left for the next frame. The
    // records are held by pointer, so r stays good when the list grows.
    size_t n = sequences_.size();
    bool any_done = false;
    for (size_t i = 0; i < n; ++i) {
        SequenceRecord& r = *sequences_[i];
        // Stopped since the last pass, by its owner or by another sequence.
        if (r.stopped) {
            any_done = true;
            continue;
        }
        if (frame_ < r.dueFrame) continue;
        bool ready = false;
        switch (r.wait) {
            // Twelve frames of 1/60 s may sum to a hair under 0.2 s; the epsilon lets a wait of
            // 0.2 s end there and not a frame later. At time scale 0 a wait longer than that slack
            // stands still, while a realtime one goes on.
            case WaitKind::Scaled: ready = time_ + kTimeEpsilon >= r.due; break;
            case WaitKind::Realtime: ready = unscaledTime_ + kTimeEpsilon >= r.due; break;
            case WaitKind::Frame: ready = true; break;
            case WaitKind::Until: ready = r.until && r.until(); break;
            case WaitKind::None: ready = false; break;
        }
        if (ready) {
            ResumeRecord(r);
            if (r.stopped) any_done = true;
        }
    }
    if (any_done) {
        // Ended records are kept for the next sequences to start.
        size_t kept = 0;
        for (size_t i = 0; i < sequences_.size(); ++i) {
            // A record whose coroutine is still on the call stack is not ready for reuse. In the
            // other branch kept may equal i, and moving a unique_ptr onto itself leaves it as it
            // was.
            if (sequences_[i]->stopped && !sequences_[i]->running) spareRecords_.push_back(std::move(sequences_[i]));
            else sequences_[kept++] = std::move(sequences_[i]);
        }
        sequences_.resize(kept);
    }
}

size_t World::liveSequenceCount() const {
    return static_cast<size_t>(
        std::count_if(sequences_.begin(), sequences_.end(), [](const auto& r) { return !r->stopped; }));
}

void World::ScheduleCall(Behaviour& owner, std::function<void()> fn, float seconds) {
    // Due in scaled time and never in the same frame: a delay of 0 asked for in frame 7 runs in
    // frame 8.
    calls_.push_back({&owner, std::move(fn), time_ + GameSeconds(seconds), frame_ + 1, false});
}

void World::CancelCalls(Behaviour& owner) {
    // Only marked, not erased, because RunDelayedCalls may be going through the list by index. It
    // tests the mark at each entry, so a call cancelled by an earlier one in the same pass does
    // not run.
    for (auto& c : calls_)
        if (c.owner == &owner) c.done = true;
}

void World::RunDelayedCalls() {
    size_t n = calls_.size();
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        if (calls_[i].done || frame_ < calls_[i].minFrame || time_ + kTimeEpsilon < calls_[i].due) continue;
        // Marked before it runs, so a call that throws is not made again in the next frame.
        calls_[i].done = true;
        any = true;
        auto fn = std::move(calls_[i].fn);  // the call may schedule more and move the list
        fn();
    }
    if (any) std::erase_if(calls_, [](const DelayedCall& c) { return c.done; });
}

// ---------------------------------------------------------------- frame loop

void World::RunStarts() {
    if (pendingStart_.empty()) return;
    // The starts due are taken out into the list kept from the last frame's starts, and that
    // list goes back to be kept: no list is made or freed per frame.
    std::vector<Behaviour*> pending = std::move(startScratch_);
    // The kept list still holds the last starts, some perhaps freed since. Clearing drops those
    // pointers but keeps the storage.
    pending.clear();
    // Behaviours awoken by a Start join the emptied pendingStart_ and wait for the next frame. One
    // created in the Update of frame 5 starts in frame 6, and the phases pass it over until then.
    pending.swap(pendingStart_);
    for (size_t i = 0; i < pending.size(); ++i) {
        Behaviour* b = pending[i];
        if (b->destroyed() || b->started_) continue;
        // Awoken but disabled: it is queued again each frame until it is live, so Start comes
        // once, after the first enabling.
        if (!b->live_) {
            pendingStart_.push_back(b);
            continue;
        }
        b->started_ = true;
        b->Start();
    }
    startScratch_ = std::move(pending);
}

void World::RunPhase(unsigned flag) {
    auto& list = phases_[PhaseIndex(flag)];
    // Behaviours awoken during the phase are appended past n. One destroyed during it is still in
    // memory and has live_ off, so it is passed over.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Behaviour* b = list[i];
        if (!b->live_ || !b->started_) continue;
        switch (flag) {
            case kCallsFixedUpdate: b->FixedUpdate(); break;
            case kCallsUpdate: b->Update(); break;
            case kCallsLateUpdate: b->LateUpdate(); break;
            default: b->OnGUI(); break;
        }
    }
}

void World::Step() {
    // Callbacks reach the clock, input and random numbers through the current world, so this one
    // has to be it before any of them runs.
    MakeCurrent();
    ++frame_;
    deltaTime_ = static_cast<float>(config_.frameDuration * timeScale_);
    time_ += config_.frameDuration * timeScale_;
    unscaledTime_ += config_.frameDuration;
    input_.BeginFrame();
    // The size is read on every turn, so a service added by a callback takes part at once.
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->BeginFrame();
    RunStarts();
    fixedAccumulator_ += config_.frameDuration * timeScale_;
    // With frames of 1/60 s and a fixed step of 0.02 s, the first frame runs no step, and the
    // second has 0.0333 s, runs one and carries 0.0133 s over. Six frames make five steps.
    // fixedDeltaTime_ must be well above the epsilon, or the loop does not end.
    while (fixedAccumulator_ + kTimeEpsilon >= fixedDeltaTime_) {
        fixedAccumulator_ -= fixedDeltaTime_;
        inFixedStep_ = true;
        RunPhase(kCallsFixedUpdate);
        for (size_t i = 0; i < services_.size(); ++i) services_[i]->FixedStep(fixedDeltaTime_);
        inFixedStep_ = false;
    }
    RunPhase(kCallsUpdate);
    // Sequences, delayed calls and tweens come between Update and LateUpdate, so a LateUpdate sees
    // what they moved in this frame.
    RunSequences();
    RunDelayedCalls();
    for (size_t i = 0; i < services_.size(); ++i)
        services_[i]->AdvanceTweens(deltaTime_, static_cast<float>(config_.frameDuration));
    RunPhase(kCallsLateUpdate);
    RunPhase(kCallsOnGUI);
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->LateFrame();
    FlushDestroys();
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->EndOfFrame();
}

void World::RunFrames(long long n) {
    for (long long i = 0; i < n; ++i) Step();
}

void World::RunSeconds(double seconds) {
    // Unscaled time is counted, so the loop ends even when the time scale is 0. Whole frames are
    // run: at 1/60 s each, 0.05 s takes three and 0.06 s takes four.
    double end = unscaledTime_ + seconds - kTimeEpsilon;
    while (unscaledTime_ < end) Step();
}

// ---------------------------------------------------------------- facades

double GameSeconds(float seconds) {
    char text[32];
    // Without a precision to_chars writes the shortest text that reads back as the same float:
    // 0.2f becomes "0.2", which is then parsed as the double 0.2. If the text could not be
    // written, the plain conversion stands.
    const auto written = std::to_chars(text, text + sizeof text, seconds);
    double value = static_cast<double>(seconds);
    if (written.ec == std::errc()) std::from_chars(text, written.ptr, value);
    return value;
}

float Time::deltaTime() { return World::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return World::Current().unscaledDeltaTime(); }
// Rounded to float for game code. From 131072 s on, neighbouring floats are 1/64 s apart, which is
// why waits and calls compare the world's double.
float Time::time() { return static_cast<float>(World::Current().time()); }
float Time::unscaledTime() { return static_cast<float>(World::Current().unscaledTime()); }
float Time::fixedDeltaTime() { return World::Current().fixedDeltaTime(); }
float Time::timeScale() { return World::Current().timeScale(); }
void Time::set_timeScale(float s) { World::Current().SetTimeScale(s); }
long long Time::frameCount() { return World::Current().frame(); }

void Log::Write(LogLevel level, std::string_view text) {
    // Without a current world the line still reaches the error stream, so code running before or
    // after a world can log.
    if (World* w = World::CurrentOrNull()) w->WriteLog(level, text);
    else std::cerr << "[" << LogLevelName(level) << "] " << text << "\n";
}
void Log::Info(std::string_view t) { Write(LogLevel::Info, t); }
void Log::Warning(std::string_view t) { Write(LogLevel::Warning, t); }
void Log::Error(std::string_view t) { Write(LogLevel::Error, t); }

bool Input::GetKeyDown(const std::string& key) { return World::Current().input().GetKeyDown(key); }
float Input::GetAxis(const std::string& axis) { return World::Current().input().GetAxis(axis); }
// Only button 0 is mapped, to the pointer; other buttons read as not pressed.
bool Input::GetMouseButton(int button) { return button == 0 && World::Current().input().pointerDown(); }
Vector2 Input::mousePosition() { return World::Current().input().pointer(); }

// These draws share the world's one generator, so an added or reordered draw changes all later
// ones for the same seed.
int Random::Range(int min, int max) { return World::Current().random().Range(min, max); }
float Random::Range(float min, float max) { return World::Current().random().Range(min, max); }
float Random::value() { return World::Current().random().Value(); }

}  // namespace sk
