#pragma once
// What a field codec needs while content is read: where it is, how to report, and how to
// reach other objects, templates and data assets.
#include <functional>
#include <memory>
#include <string>
#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/reflect/declarations.h"

namespace sk {

class GameObject;
class Object;
class TypeRegistry;
struct TypeInfo;

class ReadContext {
public:
    virtual ~ReadContext() = default;
    virtual TypeRegistry& registry() = 0;
    // A problem at the current location (file, JSON path, object, component, field).
    virtual void Error(const std::string& message) = 0;
    // A problem with one field of the value being checked.
    virtual void FieldError(const std::string& field, const std::string& message) {
        PushPath(field);
        Error(message);
        PopPath();
    }
    // True while the whole game is checked (skirmish validate, and before every run): the rules
    // between fields and inside nested records run then, not on every later load of a scene.
    virtual bool validating() const { return false; }
    // A problem named by a field (which may be a path "List/2/Field") at the current location.
    virtual void ErrorNamingField(const std::string& field, const std::string& message) { Error(message); }
    // Content that plays, but oddly, in a field (may be a path "List/2/Field") at the current
    // location: reported by validation only, and fatal only to `skirmish validate --strict`.
    virtual void WarningNamingField(const std::string& field, const std::string& message) {}
    // Whether the object reference being read may name a template (the field holds templates).
    bool templatesAllowed = true;
    virtual void PushPath(const std::string& segment) = 0;
    virtual void PopPath() = 0;
    // Runs fn once every object of the load exists, at the location current now.
    virtual void Defer(std::function<void()> fn) = 0;
    // An object by scene path ("/A/B"), relative path inside a template ("./B"), or template
    // ("template:enemies/grunt"); nullptr after reporting when it does not resolve.
    virtual GameObject* ResolveObject(const std::string& ref) = 0;
    // A shared data asset ("asset:levels/mode0"), loaded once; nullptr after reporting.
    virtual std::shared_ptr<void> Asset(const std::string& ref, const TypeInfo& type) = 0;
    // An event or screen name given at the current location, for validation to check once all
    // content (and so every screen) is known.
    virtual void NameUsed(NameKind kind, const std::string& category, const std::string& name) {}
};

struct PathScope {
    PathScope(ReadContext& c, const std::string& seg) : ctx(c) { ctx.PushPath(seg); }
    ~PathScope() { ctx.PopPath(); }
    ReadContext& ctx;
};

// Where references inside a copied hierarchy must point in the copy. The pairs are a list
// sorted at the first look-up (a copy adds them all before it maps any), kept in storage the
// caller may reuse from one copy to the next; a hash map took a node per object and component.
class RemapContext {
public:
    struct Pair {
        const Object* from;
        Object* to;
        size_t order;  // of adding: of two pairs for one object, the later one holds
    };
    using Pairs = std::vector<Pair>;

    explicit RemapContext(TypeRegistry& r) : registry_(r), pairs_(own_) {}
    // Keeps its pairs in storage, emptied first.
    RemapContext(TypeRegistry& r, Pairs& storage) : registry_(r), pairs_(storage) { pairs_.clear(); }
    RemapContext(const RemapContext&) = delete;
    RemapContext& operator=(const RemapContext&) = delete;

    TypeRegistry& registry() const { return registry_; }
    void Add(const Object* from, Object* to) {
        pairs_.push_back({from, to, pairs_.size()});
        sorted_ = false;
    }
    Object* Map(Object* o) const {
        if (!sorted_) {
            std::sort(pairs_.begin(), pairs_.end(), [](const Pair& a, const Pair& b) {
                return a.from != b.from ? std::less<const Object*>()(a.from, b.from) : a.order < b.order;
            });
            sorted_ = true;
        }
        auto it = std::upper_bound(pairs_.begin(), pairs_.end(), o, [](const Object* key, const Pair& p) {
            return std::less<const Object*>()(key, p.from);
        });
        return it == pairs_.begin() || std::prev(it)->from != o ? o : std::prev(it)->to;
    }

private:
    TypeRegistry& registry_;
    Pairs own_;
    Pairs& pairs_;
    mutable bool sorted_ = true;
};

}  // namespace sk
