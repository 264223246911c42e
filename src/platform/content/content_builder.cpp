/*
 * Turns parsed JSON into game objects, their components and data records, collecting problems
 * instead of stopping at the first. BuildObjects walks the document and recurses through
 * BuildObject and BuildComponent, while Finish runs the checks that had to wait until every object
 * existed. The current JSON path, object path, component and field form a shared cursor from which
 * every issue takes its location, so each step has to set it before reporting and restore it
 * afterwards. Built objects are also kept by path, which is how references between them are
 * resolved.
 */
#include "platform/content/content_builder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/content/content_library.h"
#include "platform/content/content_validation.h"
#include "platform/content/json_position.h"
#include "platform/engine/component.h"
#include "platform/engine/world.h"
#include "platform/reflect/type_registry.h"

namespace sk {

using nlohmann::json;

namespace {

// The limit is inclusive on each axis, and NaN or infinity on any axis fails.
bool WithinWorld(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::fabs(v.x) <= kMaxWorldCoordinate &&
           std::fabs(v.y) <= kMaxWorldCoordinate && std::fabs(v.z) <= kMaxWorldCoordinate;
}

}  // namespace

TypeRegistry& ContentBuilder::registry() { return world_.registry(); }

// An issue without its message at the place being read: file, line, JSON path, object,
// component and field.
ContentIssue ContentBuilder::Here() const {
    ContentIssue i;
    i.file = file_;
    i.jsonPath = JsonPath();
    // The line is looked up from the JSON path, so the path has to be filled in first.
    i.line = LineOfPointer(text_, i.jsonPath);
    i.objectPath = objectPath_;
    i.component = component_;
    i.field = field_;
    return i;
}

void ContentBuilder::Error(const std::string& message) {
    ContentIssue i = Here();
    i.message = message;
    issues_.push_back(std::move(i));
}

// Reports at the field's own value: the name is added to the JSON path for the duration of the
// error, then path and field are restored. Use ErrorNamingField when the location should stay on
// the enclosing element and only the field name is wanted.
void ContentBuilder::FieldError(const std::string& field, const std::string& message) {
    std::string saved = field_;
    field_ = field;
    PushPath(field);
    Error(message);
    PopPath();
    field_ = saved;
}

void ContentBuilder::ErrorNamingField(const std::string& field, const std::string& message) {
    std::string saved = field_;
    field_ = field;
    Error(message);
    field_ = saved;
}

void ContentBuilder::WarningNamingField(const std::string& field, const std::string& message) {
    // A later load builds what validation has already shown.
    if (!validating()) return;
    std::string saved = field_;
    field_ = field;
    size_t pushed = 0;
    // Splits a nested field into path segments: "items/2/price" is pushed as "items", "2" and
    // "price", cut at positions 5, 7 and the end, 13. The pushed count lets exactly these segments
    // be popped again.
    for (size_t i = 0; i <= field.size();) {
        size_t j = std::min(field.find('/', i), field.size());
        PushPath(field.substr(i, j - i));
        ++pushed;
        i = j + 1;
    }
    Error(message);
    // Error() has just appended the issue, so the last entry is the one to turn into a warning.
    // Nothing may be reported between the two lines.
    issues_.back().warning = true;
    while (pushed-- > 0) PopPath();
    field_ = saved;
}

// Reports that the place being read depends on something broken, once per distinct root cause.
// Sub-issues that are themselves only uses are ignored; if no origin remains, the given cause is
// used. Origins A, A and B therefore give two errors with the same message, one for A and one for
// B.
void ContentBuilder::UseError(const std::string& cause, const std::string& message,
                              const std::vector<ContentIssue>& sub) {
    std::set<std::string> origins;
    for (const auto& i : sub)
        if (!i.use && !i.origin.empty()) origins.insert(i.origin);
    if (origins.empty()) origins.insert(cause);
    for (const auto& o : origins) {
        Error(message);
        issues_.back().origin = o;
        issues_.back().use = true;
    }
}

void ContentBuilder::AddSub(const std::vector<ContentIssue>& sub) {
    for (const auto& i : sub) {
        if (i.warning && !validating()) continue;  // a later load: validation has shown it
        // The same template or asset can be used many times, so issues are kept once by their
        // formatted text. Use errors may share their text while differing in origin, which is why
        // the origin joins their key.
        if (subSeen_.insert(i.Format() + (i.use ? "\n" + i.origin : "")).second) issues_.push_back(i);
    }
}

// The cursor is copied along with the action, because it will have moved on by the time Finish
// runs it, and errors must still point at the place that asked.
void ContentBuilder::Defer(std::function<void()> fn) {
    deferred_.push_back({path_, objectPath_, component_, field_, std::move(fn)});
}

// Accepts a template reference, an absolute path or a path inside the current template. A failed
// lookup records an issue at the current place and returns nullptr, so callers need not report it
// again.
GameObject* ContentBuilder::ResolveObject(const std::string& ref) {
    if (ref.rfind("template:", 0) == 0) {
        // The prefix "template:" is 9 characters long.
        std::string name = ref.substr(9);
        std::vector<ContentIssue> sub;
        GameObject* t = content_.library_->LoadTemplate(name, sub);
        if (!t) {
            AddSub(sub);
            UseError("template \"" + name + "\"", "template \"" + name + "\" cannot be used", sub);
        }
        return t;
    }
    if (ref.empty() || (ref[0] != '/' && ref[0] != '.')) {
        Error("reference \"" + ref +
              "\" must be a scene path \"/A/B\", a path inside the template \"./B\", or \"template:NAME\"");
        return nullptr;
    }
    std::string key = ref;
    // A trailing slash is tolerated: "/A/B/" looks up "/A/B" and "./" looks up ".", the template's
    // top object. The length test keeps a lone "/" from becoming empty.
    if (key.size() > 1 && key.back() == '/') key.pop_back();
    // Objects of the file being built are tried first, so they win over an object at the same path
    // left from an earlier scene.
    if (auto it = built_.find(key); it != built_.end()) return it->second;
    // Objects kept from an earlier scene; validation has none, and must not see the other
    // scenes it holds at the same time.
    if (ref[0] == '/' && !validating())
        if (GameObject* g = world_.FindByPath(ref)) return g;
    std::vector<std::string> known;
    known.reserve(built_.size());
    // Suggestions are limited to paths of the same kind, absolute for "/" and template-relative
    // for ".".
    for (const auto& [path, go] : built_)
        if (path[0] == ref[0]) known.push_back(path);
    Error(WithHint("dangling reference \"" + ref + "\": no such object", NearestName(key, known)));
    return nullptr;
}

// Names are gathered only while validation is collecting them; in an ordinary load this does
// nothing.
void ContentBuilder::NameUsed(NameKind kind, const std::string& category, const std::string& name) {
    if (!content_.validation_ || !content_.validation_->collectNames) return;
    content_.validation_->nameUses.push_back({Here(), kind, category, name});
}

std::shared_ptr<void> ContentBuilder::Asset(const std::string& ref, const TypeInfo& type) {
    if (ref.rfind("asset:", 0) != 0) {
        Error("a data asset is referenced as \"asset:PATH\", got \"" + ref + "\"");
        return nullptr;
    }
    std::vector<ContentIssue> sub;
    auto a = content_.library_->Asset(ref.substr(6), type, sub);
    AddSub(sub);
    // Warnings alone do not make the asset unusable. Even with errors the pointer is still
    // returned, and the recorded issues are what make the load fail.
    if (HasContentErrors(sub)) {
        UseError("asset \"" + ref.substr(6) + "\"", "asset \"" + ref.substr(6) + "\" has problems", sub);
    }
    return a;
}

// Accepts a single object, a list, or either of them under "objects". Elements that cannot be
// built are left out of the result but have reported an issue, so a short result must be read
// together with the issue list.
std::vector<GameObject*> ContentBuilder::BuildObjects(const json& doc) {
    std::vector<GameObject*> roots;
    const json* list = &doc;
    if (doc.is_object() && doc.contains("objects")) {
        path_.push_back("objects");
        list = &doc["objects"];
    }
    if (list->is_object()) {
        if (GameObject* g = BuildObject(*list, nullptr, "")) roots.push_back(g);
    } else if (list->is_array()) {
        std::set<std::string> names;
        for (size_t i = 0; i < list->size(); ++i) {
            PathScope s(*this, std::to_string(i));
            // Clashes are checked only among the siblings of one list, as equal names under
            // different parents still give different paths.
            CheckSiblingName((*list)[i], names, "");
            if (GameObject* g = BuildObject((*list)[i], nullptr, "")) roots.push_back(g);
        }
    } else {
        Error("expected an object or a list of objects");
    }
    return roots;
}

// Builds one object and everything below it, returning nullptr when it cannot be created at all.
// Lesser problems, such as an unknown key or a bad layer, are reported and building goes on, so
// one pass shows as many as possible.
GameObject* ContentBuilder::BuildObject(const json& j, Transform* parent, const std::string& parentPath) {
    if (!j.is_object()) {
        Error("expected an object, got " + std::string(JsonTypeName(j)));
        return nullptr;
    }
    static const std::set<std::string> kKeys = {"name",     "tag",   "layer",      "active",   "position",
                                                "rotation", "scale", "components", "children", "template"};
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
    // Paths follow the form references use. A scene root A is "/A" and its child "/A/B"; the top
    // object of a template is always "." whatever its name, which makes its child "./B".
    std::string myPath = mode_ == Mode::Template && !parent ? "." : parentPath + "/" + name;
    objectPath_ = myPath;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kKeys.count(it.key())) {
            PathScope s(*this, it.key());
            std::string hint = NearestName(it.key(), {kKeys.begin(), kKeys.end()});
            Error("unknown object key \"" + it.key() + "\"" +
                  (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
        }

    GameObject* go = nullptr;
    if (j.contains("template")) {
        PathScope s(*this, "template");
        if (mode_ == Mode::Template && !parent) {
            Error("the top object of a template cannot be a copy of another template");
            return nullptr;
        }
        if (!j["template"].is_string()) {
            Error("expected a template name");
            return nullptr;
        }
        std::vector<ContentIssue> sub;
        const std::string tname = j["template"].get<std::string>();
        GameObject* proto = content_.library_->LoadTemplate(tname, sub);
        if (!proto) {
            AddSub(sub);
            objectPath_ = myPath;
            UseError("template \"" + tname + "\"", "template \"" + tname + "\" cannot be used", sub);
            return nullptr;
        }
        // The whole size of the template is charged before copying, so a file that would exceed
        // the limit is refused before the copy is made.
        if (!Budget(content_.library_->TemplateSize(tname), "placing template \"" + tname + "\"")) return nullptr;
        go = world_.Instantiate(*proto, std::nullopt, std::nullopt, parent);
        if (j.contains("name")) go->name = name;
    } else {
        if (!Budget(1, "this object")) return nullptr;
        go = mode_ == Mode::Template ? world_.CreateTemplateObject(name, parent) : world_.CreateObject(name, parent);
    }
    // The first object at a path keeps it. A duplicate sibling is reported separately and does not
    // redirect references already bound to that path.
    if (!built_.count(myPath)) built_[myPath] = go;
    // Children that came with a copied template get paths too, so references in this file can
    // reach inside the copy. This happens before the file's own children are built.
    if (go->transform().childCount() > 0) RegisterInstanceChildren(*go, myPath);

    // A missing key leaves the target untouched, so a template copy keeps its own value unless the
    // file overrides it.
    auto readKey = [&](const char* key, auto& target) {
        if (!j.contains(key)) return;
        PathScope s(*this, key);
        using V = std::remove_reference_t<decltype(target)>;
        Codec<V>::Read(j[key], target, *this);
    };
    if (j.contains("name") && !j["name"].is_string()) {
        PathScope s(*this, "name");
        Error("expected a string");
    }
    readKey("tag", go->tag);
    readKey("layer", go->layer);
    if (go->layer < 0 || go->layer > 31) {
        PathScope s(*this, "layer");
        Error("layer " + std::to_string(go->layer) + " is outside 0..31");
        // The layer is reset to a valid one so that building can continue and find further
        // problems.
        go->layer = 0;
    }
    Transform& t = go->transform();
    // Reading starts from the object's present transform, so giving only "position" keeps the
    // rotation and scale of a template copy.
    Vector3 position = t.localPosition(), scale = t.localScale();
    Quaternion rotation = t.localRotation();
    readKey("position", position);
    readKey("rotation", rotation);
    readKey("scale", scale);
    t.set_localPosition(position);
    t.set_localRotation(rotation);
    t.set_localScale(scale);
    for (const char* key : {"position", "scale"}) {
        const Vector3& v = std::string(key) == "position" ? t.localPosition() : t.localScale();
        // Only values given here are tested, and they are local ones: the offsets of parents are
        // not added.
        if (j.contains(key) && !WithinWorld(v)) {
            PathScope s(*this, key);
            Error(std::string(key) + " is beyond the " + std::to_string(static_cast<int>(kMaxWorldCoordinate)) +
                  " units the physics engine handles on each axis");
        }
    }
    if (j.contains("active")) {
        bool active = true;
        readKey("active", active);
        go->SetActive(active);
    }
    if (j.contains("components")) {
        PathScope s(*this, "components");
        const json& comps = j["components"];
        if (!comps.is_array()) {
            Error("expected a list of components");
        } else {
            for (size_t i = 0; i < comps.size(); ++i) {
                PathScope ci(*this, std::to_string(i));
                BuildComponent(comps[i], *go);
                objectPath_ = myPath;
            }
        }
    }
    if (j.contains("children")) {
        PathScope s(*this, "children");
        const json& kids = j["children"];
        if (!kids.is_array()) {
            Error("expected a list of objects");
        } else {
            std::set<std::string> names;
            // Starts with the children a template copy already has, so a child added by the file
            // under one of their names is reported as ambiguous.
            for (Transform* c : go->transform().children()) names.insert(c->gameObject().name);
            for (size_t i = 0; i < kids.size(); ++i) {
                PathScope ci(*this, std::to_string(i));
                CheckSiblingName(kids[i], names, myPath);
                BuildObject(kids[i], &go->transform(), myPath);
            }
        }
    }
    // Gives the object path back to the caller, so that later errors are attributed to the parent
    // and not to this finished child.
    objectPath_ = parentPath;
    return go;
}

// Creates the component, fills its fields from the JSON keys and queues its whole-component
// checks. An unknown type adds nothing to the object, while an unknown field is reported and
// skipped so that the remaining keys are still read.
void ContentBuilder::BuildComponent(const json& c, GameObject& go) {
    component_.clear();
    field_.clear();
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        Error("a component is an object with a \"type\"");
        return;
    }
    std::string typeName = c["type"].get<std::string>();
    component_ = typeName;
    const TypeInfo* type = registry().Find(typeName);
    // The registry also knows types that are not components, so finding the name is not enough.
    if (!type || !type->isComponent) {
        PathScope s(*this, "type");
        std::vector<std::string> names;
        for (auto& n : registry().Names())
            if (auto* ti = registry().Find(n); ti && ti->isComponent) names.push_back(n);
        std::string hint = NearestName(typeName, names);
        Error("unknown component type \"" + typeName + "\"" +
              (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
        component_.clear();
        return;
    }
    Component* comp = go.AddComponentInstance(type->create(), type);
    // Field readers and checks work on this untyped address, which the type's own cast derives
    // from the component pointer.
    void* self = type->cast(comp);
    for (auto it = c.begin(); it != c.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        PathScope s(*this, key);
        if (key == "enabled") {
            auto* b = dynamic_cast<Behaviour*>(comp);
            bool e = true;
            Codec<bool>::Read(it.value(), e, *this);
            if (b) b->set_enabled(e);
            else Error("only behaviours can be enabled or disabled");
            continue;
        }
        const FieldInfo* f = type->FindField(key);
        if (!f) {
            std::string hint = NearestName(key, type->FieldNames());
            Error("unknown field \"" + key + "\" of " + typeName +
                  (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
            continue;
        }
        field_ = key;
        // The permission to refer to templates belongs to the field being read. It is set from the
        // field's description and put back to true afterwards, so one field's restriction does not
        // leak into what is read next.
        templatesAllowed = f->holdsTemplates;
        f->read(self, it.value(), *this);
        // Declared name fields are keyed by type and field, for example
        // "KDR_UIelementListener.ElementName". The whole component is passed along because the
        // category may stand in another of its keys.
        if (const NameSlot* slot = registry().declarations().FieldSlot(typeName + "." + key))
            FieldNames(*slot, it.value(), c);
        templatesAllowed = true;
        field_.clear();
    }
    // Asked only after all keys are read, because the screen is described from the component's
    // filled-in fields.
    if (type->definedScreen && content_.validation_ && content_.validation_->collectNames)
        content_.definedScreens_.push_back(type->definedScreen(self));
    // Tests the final state of the component, so a required list fails both when it is given empty
    // and when its key is missing and the default is empty.
    CheckNonEmpty(*type, self);
    // Rules of the whole component, once every object of the file exists.
    for (const auto& check : type->checks) Defer([check, self, this] { check(self, *this); });
    // Validation keeps each component with its location, so that later checks over the whole
    // content can report against it.
    if (validating()) {
        ContentIssue at;
        at.file = file_;
        at.jsonPath = JsonPath();
        at.objectPath = objectPath_;
        at.component = typeName;
        content_.validation_->componentSites.push_back({comp, type, std::move(at)});
    }
    component_.clear();
}

// Records the names a field's value gives. A category starting with "." means the value of that
// sibling key: ".category" beside "category": "Menu" resolves to "Menu".
void ContentBuilder::FieldNames(const NameSlot& slot, const json& value, const json& component) {
    std::string category = slot.category;
    if (!category.empty() && category[0] == '.') {
        auto it = component.find(category.substr(1));
        if (it == component.end() || !it->is_string()) return;  // the default category: not known here
        category = it->get<std::string>();
    }
    if (value.is_string()) NameUsed(slot.kind, category, value.get<std::string>());
    if (!value.is_array()) return;
    // Each string in a list is recorded under its own index, so a bad name can be traced to its
    // entry; values that are not strings are passed over.
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string()) continue;
        PathScope s(*this, std::to_string(i));
        NameUsed(slot.kind, category, value[i].get<std::string>());
    }
}

void ContentBuilder::CheckNonEmpty(const TypeInfo& type, const void* self) {
    for (const FieldInfo& f : type.fields) {
        // Fields without a size function are skipped, as emptiness can be tested only where a size
        // is available.
        if (f.nonEmpty && f.size && f.size(self) == 0) {
            field_ = f.name;
            Error("the list " + f.name + " must not be empty");
            field_.clear();
        }
    }
}

void ContentBuilder::ReadAssetRecord(const json& j, void* record, const TypeInfo& type) {
    // For a data record the type name takes the component's place in reported issues.
    component_ = type.name;
    ReadRecordFields(j, record, type, *this);
    // Validation checks every record's lists, nested ones too; a later load the top one.
    if (!validating()) CheckNonEmpty(type, record);
    component_.clear();
}

// Runs the deferred actions in the order they were queued, each with the cursor it was queued
// under. It has to be called after BuildObjects, because these actions may rely on any object of
// the file.
void ContentBuilder::Finish() {
    // The size is read again on each round, so an action that defers another one has it run in
    // this same pass.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        auto& d = deferred_[i];
        auto savedPath = path_;
        path_ = d.path;
        objectPath_ = d.objectPath;
        component_ = d.component;
        field_ = d.field;
        // The function is moved out before the call, and the entry is not touched afterwards,
        // because an action that defers more work may make the list relocate its entries.
        auto fn = std::move(d.fn);
        fn();
        path_ = savedPath;
    }
    deferred_.clear();
}

// Counts objects against the limit for one file; reaching it exactly is allowed. The count also
// grows on a refusal, so once the limit is passed all later objects are refused, but only the
// first refusal is reported.
bool ContentBuilder::Budget(size_t n, const std::string& what) {
    objects_ += n;
    if (objects_ <= kMaxObjectsPerFile) return true;
    if (!overBudget_) Error(what + " makes the file hold more than " + std::to_string(kMaxObjectsPerFile) + " objects");
    overBudget_ = true;
    return false;
}

void ContentBuilder::CheckSiblingName(const json& child, std::set<std::string>& names, const std::string& parentPath) {
    // Objects without a usable name are skipped, so two unnamed siblings do not count as a clash.
    if (!child.is_object() || !child.contains("name") || !child["name"].is_string()) return;
    const std::string n = child["name"].get<std::string>();
    if (names.insert(n).second) return;
    PathScope s(*this, "name");
    // The error belongs to the parent, whose children have become ambiguous. BuildObject sets the
    // path anew when it goes on to build the child.
    objectPath_ = parentPath;
    Error("a second object named \"" + n + "\" under " +
          (parentPath.empty() ? std::string("the scene root") : parentPath) + ": paths to either are ambiguous");
}

// Joins the segments into a JSON pointer: "objects", "0", "name" gives "/objects/0/name". An empty
// path gives an empty string, which means the whole document.
std::string ContentBuilder::JsonPath() const {
    std::string p;
    for (auto& s : path_) p += "/" + PointerSegment(s);
    return p;
}

// Walks the copy depth first and records each descendant under the path it has in this file. Paths
// already taken are left alone.
void ContentBuilder::RegisterInstanceChildren(GameObject& go, const std::string& path) {
    for (Transform* c : go.transform().children()) {
        std::string p = path + "/" + c->gameObject().name;
        if (!built_.count(p)) built_[p] = &c->gameObject();
        RegisterInstanceChildren(c->gameObject(), p);
    }
}

}  // namespace sk
