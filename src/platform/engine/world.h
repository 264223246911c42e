#pragma once
// The runtime: objects and their lifecycle, the frame loop, time, random, log, input and services.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/run_state.h"
#include "platform/engine/service.h"
#include "platform/observe/observations.h"
#include "platform/reflect/type_registry.h"
#include "platform/trace/trace.h"

namespace sk {

class EventBus;
class SaveStore;
class TraceWriter;

struct WorldConfig {
    double frameDuration = 1.0 / 60.0;
    uint64_t seed = 20261223;
    bool verbose = false;
};

class World {
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Game code reaches the runtime through the current world, the way it reaches an engine.
    static World& Current() {
        if (!current_) [[unlikely]]
            NoCurrentWorld();
        return *current_;
    }
    static World* CurrentOrNull() { return current_; }
    void MakeCurrent();
    // A new run of the game: every run value the registry declares goes back to its start, and
    // every run-state block of this world is value-initialised. Sessions, test fixtures and
    // benchmarks all start a run through here.
    void BeginRun();
    // This world's block of run values of type B: made value-initialised when first asked for,
    // and again by each BeginRun.
    template <class B>
    B& Run() {
        const size_t slot = RunSlotOf<B>();
        if (slot < runSlots_.size() && runSlots_[slot]) [[likely]]
            return static_cast<RunStateOf<B>*>(runSlots_[slot])->value;
        return NewRunBlock<B>(slot);
    }

    const WorldConfig& config() const { return config_; }
    // A world made before its run's seed was known takes it here, before anything draws from
    // the generator or a service reads the seed: it then runs as one made with that seed.
    void Reseed(uint64_t seed) {
        config_.seed = seed;
        random_.Seed(seed);
    }
    TypeRegistry& registry() { return registry_; }
    RandomGenerator& random() { return random_; }
    InputState& input() { return input_; }
    Trace& trace() { return trace_; }
    const Trace& trace() const { return trace_; }
    // What the run does, as typed records: the trace writes each one down while it records.
    Observations& observations() { return observations_; }

    // ---- time
    long long frame() const { return frame_; }
    // Changes whenever an object or component is created, activated, enabled, moved in the
    // hierarchy or destroyed: a query result taken at one version holds until it changes.
    unsigned long long structureVersion() const { return structureVersion_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return static_cast<float>(config_.frameDuration); }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s);
    void SetFrameDuration(double seconds) { config_.frameDuration = seconds; }

    // ---- log
    void WriteLog(LogLevel level, std::string_view text);
    // The engine log of this world: the most recent lines, at least kLogHistory of them.
    const std::vector<LogLine>& logLines() const { return log_; }
    static constexpr size_t kLogHistory = 1024;
    void SetVerbose(bool v) { config_.verbose = v; }

    // ---- store
    SaveStore& store();
    void SetStore(std::unique_ptr<SaveStore> store);

    // ---- objects
    // A new active object at the top of the scene, or under parent.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // While a batch is open, new objects and components get no lifecycle calls; closing it runs
    // Awake/OnEnable over the given roots in order, depth first, as a scene load does.
    void BeginBatch() { ++batch_; }
    void EndBatch(std::span<GameObject* const> roots);
    bool batching() const { return batch_ > 0; }
    // A prototype outside the scene: never active, never called, copied by Instantiate.
    GameObject* CreateTemplateObject(std::string name, Transform* parent = nullptr);

    // Copies a live object or a template with its hierarchy; references inside the copy point
    // into the copy. The copy is placed at the top of the scene unless a parent is given.
    GameObject* Instantiate(const GameObject& original, std::optional<Vector3> position = {},
                            std::optional<Quaternion> rotation = {}, Transform* parent = nullptr);

    void Destroy(GameObject* go);
    void Destroy(Component* c);
    void DontDestroyOnLoad(GameObject* go);
    // Destroys every object of the scene except those kept across loads.
    void UnloadScene();

    const std::vector<GameObject*>& roots() const { return roots_; }
    const std::vector<GameObject*>& persistentRoots() const { return persistentRoots_; }
    // Scene objects in scene order: the loaded scene depth first, then those kept across loads.
    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const;
    GameObject* FindByPath(std::string_view path) const;
    GameObject* Find(std::string_view name) const;

    // Scene objects' components of type T in scene order, from the world's per-type lists:
    // no walk of the scene and no cast per component.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        const ComponentTypeId id = TypeIdOf<T>();
        for (Component* c : ComponentsOfType(id)) {
            if (!InScene(c->gameObject()) || c->destroyed()) continue;
            T* t = static_cast<T*>(c->As(id));
            // As a walk would: only the first T of each object is a candidate.
            if (c->gameObject().GetComponent<T>() != t) continue;
            if (includeInactive || ComponentActive(c, t)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectObjectsOfType(out, includeInactive);
        return out;
    }
    // FindObjectsOfType into a reused list.
    template <class T>
    void CollectObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        const ComponentTypeId id = TypeIdOf<T>();
        for (Component* c : ComponentsOfType(id)) {
            if (!InScene(c->gameObject()) || c->destroyed()) continue;
            T* t = static_cast<T*>(c->As(id));
            if (includeInactive || ComponentActive(c, t)) out.push_back(t);
        }
    }
    // Changes whenever a FindObjectsOfType answer for that type may change: one of its
    // components was added, destroyed, enabled, disabled, activated, deactivated or moved in
    // the hierarchy. Other types' changes leave it alone.
    unsigned long long typeVersion(ComponentTypeId id) const;

    // ---- change lists, for services that keep what they read of things that do not move
    // A new list; at most Transform::kChangeLists per world. Transforms that Watch it are queued
    // on it when they change (see Transform::Watch).
    int OpenChangeList();
    // The transforms queued on the list since the last take, each once, into out (emptied
    // first). The caller reads each one's pose before the next take, so its next change queues
    // it again.
    void TakeChanges(int list, std::vector<Transform*>& out);
    bool HasChanges(int list) const { return !changeLists_[static_cast<size_t>(list)].empty(); }
    // Used by transforms: the place it was queued at, and a queued transform going away.
    uint32_t QueueChange(int list, Transform* t) {
        auto& l = changeLists_[static_cast<size_t>(list)];
        l.push_back(t);
        return static_cast<uint32_t>(l.size() - 1);
    }
    void ForgetChange(int list, uint32_t at) { changeLists_[static_cast<size_t>(list)][at] = nullptr; }

    // ---- frame loop
    void Step();
    void RunFrames(long long n);
    void RunSeconds(double seconds);

    // ---- services
    // The event bus, once something made it (Get<EventBus>()); read on every raise.
    EventBus* eventBus() const { return eventBus_; }
    template <class S>
    S* Find() const {
        const size_t slot = ServiceSlotOf<S>();
        return slot < serviceSlots_.size() ? static_cast<S*>(serviceSlots_[slot]) : nullptr;
    }
    template <class S>
    S& Get() {
        if (S* s = Find<S>()) return *s;
        auto owned = std::make_unique<S>(*this);
        S& ref = *owned;
        const size_t slot = ServiceSlotOf<S>();
        if (serviceSlots_.size() <= slot) serviceSlots_.resize(slot + 1, nullptr);
        serviceSlots_[slot] = owned.get();
        services_.push_back(std::move(owned));
        return ref;
    }

    // ---- used by behaviours
    SequenceRecord* StartSequence(Behaviour& owner, std::string name, Sequence s);
    void StopSequence(SequenceRecord* rec);
    void ScheduleCall(Behaviour& owner, std::function<void()> fn, float seconds);
    void CancelCalls(Behaviour& owner);
    void OnComponentAdded(GameObject& go, Component& c);
    void OnActiveChanged(GameObject& go);
    void OnHierarchyChanged(GameObject& go);
    void OnEnabledChanged(Behaviour& b);
    size_t liveSequenceCount() const;

private:
    struct DelayedCall {
        Behaviour* owner;
        std::function<void()> fn;
        double due;
        long long minFrame;
        bool done;
    };

    // c is t; T may be an interface of it.
    template <class T>
    static bool ComponentActive(const Component* c, const T* t) {
        if (!c->gameObject().activeInHierarchy()) return false;
        if constexpr (std::is_base_of_v<Behaviour, T>) return t->enabled();
        return true;
    }
    void ForEachUntil(const std::function<bool(GameObject&)>& fn, bool includeInactive) const;

    // ---- per-type component lists (component_index.cpp)
    struct TypeList {
        // The type's components on scene objects, in scene order once sorted; destroyed ones
        // leave at the end of the frame, detached ones stay but are skipped (InScene).
        std::vector<Component*> all;
        unsigned long long version = 0;
        bool built = false, unsorted = false, dropDestroyed = false;
    };
    // Sorted and current, built on first use.
    const std::vector<Component*>& ComponentsOfType(ComponentTypeId id) const;
    bool InScene(const GameObject& go) const { return go.orderEpoch_ == orderEpoch_ && !go.destroyed_; }
    TypeList& ListOf(ComponentTypeId id) const;
    void Renumber() const;
    void IndexComponent(Component& c);                // joined a scene object
    void TouchComponent(Component& c, bool reorder);  // its answer may change
    void TouchObject(GameObject& go, bool reorder);
    void DropDestroyedFromLists();
    GameObject* NewObject(std::string name, Transform* parent, bool isTemplate);
    void Propagate(GameObject& go, bool parentActive);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void AwakeBehaviour(Behaviour& b);
    void DestroyBehaviourCalls(Behaviour& b);
    void MarkDestroyed(GameObject& go);
    void RunStarts();
    void RunPhase(unsigned flag);
    void RunSequences();
    void RunDelayedCalls();
    void ResumeRecord(SequenceRecord& rec);
    void FlushDestroys();

    WorldConfig config_;
    TypeRegistry registry_;
    RandomGenerator random_;
    InputState input_;
    Trace trace_;
    std::unique_ptr<TraceWriter> traceWriter_;
    Observations observations_;
    std::vector<LogLine> log_;
    std::vector<std::string> spareLogTexts_;
    std::unique_ptr<SaveStore> store_;

    long long frame_ = 0;
    unsigned long long structureVersion_ = 1;
    double time_ = 0, unscaledTime_ = 0, fixedAccumulator_ = 0;
    float deltaTime_ = 0, timeScale_ = 1, fixedDeltaTime_ = 0.02f;
    bool inFixedStep_ = false;

    // Declared before the objects, which take themselves off these lists as they go.
    std::vector<Transform*> changeLists_[Transform::kChangeLists];
    int changeListsOpen_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::vector<GameObject*> roots_, persistentRoots_;
    std::vector<Behaviour*> phases_[4];
    std::vector<Behaviour*> pendingStart_, startScratch_;
    std::vector<std::unique_ptr<SequenceRecord>> sequences_;
    std::vector<std::unique_ptr<SequenceRecord>> spareRecords_;  // ended, for reuse
    std::vector<DelayedCall> calls_;
    std::vector<std::unique_ptr<Service>> services_;
    // By a small number per service type, so a look-up hashes no type name.
    std::vector<Service*> serviceSlots_;
    static size_t NewServiceSlot();
    template <class S>
    static size_t ServiceSlotOf() {
        static const size_t slot = NewServiceSlot();
        return slot;
    }
    // Inline, since the game reaches the runtime through it on its hot paths (every raise).
    static inline World* current_ = nullptr;
    friend class EventBus;
    EventBus* eventBus_ = nullptr;
    [[noreturn, gnu::cold]] static void NoCurrentWorld();
    template <class B>
    B& NewRunBlock(size_t slot) {
        auto owned = std::make_unique<RunStateOf<B>>();
        B& value = owned->value;
        if (runSlots_.size() <= slot) runSlots_.resize(slot + 1, nullptr);
        runSlots_[slot] = owned.get();
        runBlocks_.push_back(std::move(owned));
        return value;
    }
    std::vector<std::unique_ptr<RunStateBlock>> runBlocks_;
    std::vector<RunStateBlock*> runSlots_;  // by a small number per block type, as services are
    static size_t NewRunSlot();
    template <class B>
    static size_t RunSlotOf() {
        static const size_t slot = NewRunSlot();
        return slot;
    }
    int batch_ = 0;
    World* previous_ = nullptr;
    bool destroysPending_ = false;

    mutable std::vector<TypeList> typeLists_;  // by ComponentTypeId
    mutable unsigned long long typeVersionCounter_ = 0;
    mutable bool orderDirty_ = true;
    mutable uint32_t orderEpoch_ = 1;
    mutable std::vector<GameObject*> walkStack_;
    bool listsDirtyByDestroy_ = false;
    // Since the last flush: the objects destroyed, and living objects that lost a component.
    std::vector<GameObject*> destroyedObjects_, lostComponents_;
    std::vector<GameObject*> destroyScratch_;
    std::vector<Transform*> propagateScratch_;
    bool tearingDown_ = false;
};

template <class T>
T* GameObject::AddComponent() {
    const TypeInfo* type = world_ ? world_->registry().Find(typeid(T)) : nullptr;
    return static_cast<T*>(AddComponentInstance(MakeComponent<T>(), type));
}

// Engine-style free functions on the current world.
inline void Destroy(GameObject* go) { World::Current().Destroy(go); }
inline void Destroy(Component* c) { World::Current().Destroy(c); }
inline GameObject* Instantiate(const GameObject& original, std::optional<Vector3> position = {},
                               std::optional<Quaternion> rotation = {}, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, position, rotation, parent);
}
// A FindObjectsOfType result that is taken again only when that type's components changed,
// for services that look the same things up every frame.
template <class T>
class CachedFind {
public:
    const std::vector<T*>& Get(const World& world, bool includeInactive = false) {
        unsigned long long v = world.typeVersion(TypeIdOf<T>());
        if (&world != world_ || version_ != v || includeInactive != includeInactive_) {
            world.CollectObjectsOfType<T>(list_, includeInactive);
            world_ = &world;
            version_ = v;
            includeInactive_ = includeInactive;
        }
        return list_;
    }

private:
    std::vector<T*> list_;
    const World* world_ = nullptr;
    unsigned long long version_ = 0;
    bool includeInactive_ = false;
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace sk
