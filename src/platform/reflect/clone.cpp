// Instantiate: copies an object's hierarchy through the registered fields of its components.
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"

namespace sk {

namespace {
// What a copy works with, kept from one copy to the next on the thread: spawning an enemy then
// allocates only the copy itself. A copy made while another is being built gets its own.
struct CloneScratch {
    RemapContext::Pairs remap;
    std::vector<std::pair<Component*, Component*>> pairs;
    bool busy = false;
};
thread_local CloneScratch t_scratch;
}  // namespace

GameObject* World::Instantiate(const GameObject& original, std::optional<Vector3> position,
                               std::optional<Quaternion> rotation, Transform* parent) {
    CloneScratch fresh;
    CloneScratch& scratch = t_scratch.busy ? fresh : t_scratch;
    scratch.busy = true;
    RemapContext remap(registry_, scratch.remap);
    std::vector<std::pair<Component*, Component*>>& pairs = scratch.pairs;
    pairs.clear();
    BeginBatch();
    // The same access as this function's: a local class may build objects as the world does.
    struct Builder {
        World& world;
        RemapContext& remap;
        std::vector<std::pair<Component*, Component*>>& pairs;

        GameObject* Build(const GameObject& src, Transform* p) {
            GameObject* dst = world.NewObject(src.name, p, false);
            dst->components_.reserve(src.components_.size());  // one allocation, not one per doubling
            dst->tag = src.tag;
            dst->layer = src.layer;
            dst->activeSelf_ = src.activeSelf_;
            Transform& st = src.transform();
            Transform& dt = dst->transform();
            dt.set_localPosition(st.localPosition());
            dt.set_localRotation(st.localRotation());
            dt.set_localScale(st.localScale());
            remap.Add(&src, dst);
            remap.Add(&st, &dt);
            for (size_t i = 1; i < src.components_.size(); ++i) {
                Component* c = src.components_[i].get();
                if (c->destroyed()) continue;
                const TypeInfo* type = c->type();
                if (!type || !type->create) {
                    world.WriteLog(LogLevel::Warning, "Instantiate: a component of " + src.path() +
                                                          " has no registered type and is not copied");
                    continue;
                }
                std::unique_ptr<Component> made = type->create();
                // The copy is the original's class: it takes its class row and looks none up.
                // (Through a reference: typeid of a call, *made, is a side effect clang warns about.)
                const Component& fresh = *made;
                if (typeid(fresh) == typeid(*c)) made->row_ = c->row_;
                Component* copy = dst->AddComponentInstance(std::move(made), type);
                if (auto* sb = c->As<Behaviour>()) static_cast<Behaviour*>(copy)->enabled_ = sb->enabled_;
                remap.Add(c, copy);
                pairs.emplace_back(c, copy);
            }
            for (Transform* ch : st.children())
                if (!ch->gameObject().destroyed()) Build(ch->gameObject(), &dt);
            return dst;
        }
    } builder{*this, remap, pairs};
    GameObject* root = builder.Build(original, parent);
    for (auto& [src, dst] : pairs) {
        const TypeInfo* type = src->type();
        void* s = type->cast(src);
        void* d = type->cast(dst);
        for (const FieldInfo& f : type->fields) f.copy(s, d, remap);
    }
    if (position) root->transform().set_position(*position);
    if (rotation) root->transform().set_rotation(*rotation);
    scratch.busy = false;
    GameObject* const roots[] = {root};
    EndBatch(roots);
    return root;
}

}  // namespace sk
