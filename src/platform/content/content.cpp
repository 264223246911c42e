#include "platform/content/content.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content/content_check.h"
#include "platform/content/input_file.h"
#include "platform/content/json_position.h"
#include "platform/content/parsed_files.h"
#include "platform/engine/component.h"
#include "platform/engine/world.h"
#include "platform/reflect/read_context.h"
#include "platform/reflect/type_registry.h"
#include "platform/screens/screen.h"

namespace sk {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ContentIssue::Format() const {
    std::ostringstream o;
    o << (file.empty() ? "<content>" : file);
    if (line > 0) o << ":" << line;
    o << ":";
    std::ostringstream loc;
    if (!jsonPath.empty()) loc << " at " << jsonPath;
    if (!objectPath.empty()) loc << " object " << objectPath;
    if (!component.empty()) loc << " component " << component;
    if (!field.empty()) loc << " field " << field;
    o << loc.str() << (loc.str().empty() ? " " : ": ") << (warning ? "warning: " : "") << message;
    if (!usedBy.empty()) {
        o << " (used by " << usedBy.size() << (usedBy.size() == 1 ? " object: " : " objects: ");
        for (size_t k = 0; k < usedBy.size() && k < 3; ++k) o << (k ? ", " : "") << usedBy[k];
        if (usedBy.size() > 3) o << " and " << usedBy.size() - 3 << " more";
        o << ")";
    }
    return o.str();
}

std::vector<ContentIssue> ContentErrors(const std::vector<ContentIssue>& issues) {
    std::vector<ContentIssue> out;
    for (const auto& i : issues)
        if (!i.warning) out.push_back(i);
    return out;
}

std::vector<ContentIssue> ConsolidateIssues(std::vector<ContentIssue> issues) {
    // Where each cause is used, in order of first appearance.
    std::map<std::string, std::vector<std::string>> uses;
    std::map<std::string, ContentIssue> firstUse;
    std::vector<std::string> causes;
    std::set<std::string> causesWithProblems;
    for (const auto& i : issues) {
        if (!i.use) {
            if (!i.origin.empty()) causesWithProblems.insert(i.origin);
            continue;
        }
        std::string where =
            i.objectPath.empty() ? i.file + (i.line > 0 ? ":" + std::to_string(i.line) : "") : i.objectPath;
        if (!uses.count(i.origin)) {
            causes.push_back(i.origin);
            firstUse[i.origin] = i;
        }
        auto& list = uses[i.origin];
        if (std::find(list.begin(), list.end(), where) == list.end()) list.push_back(where);
    }
    std::vector<ContentIssue> out;
    std::set<std::string> seen;
    for (auto& i : issues) {
        if (i.use) continue;
        if (!i.origin.empty() && uses.count(i.origin)) i.usedBy = uses[i.origin];
        if (seen.insert(i.Format()).second) out.push_back(std::move(i));
    }
    // A use whose cause has no problem of its own here (a missing file) is kept, once.
    for (const auto& c : causes) {
        if (causesWithProblems.count(c)) continue;
        ContentIssue u = firstUse[c];
        u.use = false;
        auto& list = uses[c];
        if (list.size() > 1) u.usedBy = list;
        if (seen.insert(u.Format()).second) out.push_back(std::move(u));
    }
    return out;
}

namespace {
std::string Summary(const std::vector<ContentIssue>& issues) {
    std::string s = std::to_string(issues.size()) + " content problem" + (issues.size() == 1 ? "" : "s");
    for (const auto& i : issues) s += "\n  " + i.Format();
    return s;
}
std::string Escape(const std::string& seg) {
    std::string out;
    for (char c : seg) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}
// A name from content that becomes a file path must stay inside its folder.
bool InsideFolder(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return false;
    fs::path p = fs::path(name).lexically_normal();
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

bool HasErrors(const std::vector<ContentIssue>& issues) {
    return std::any_of(issues.begin(), issues.end(), [](const ContentIssue& i) { return !i.warning; });
}

std::string WithHint(const std::string& message, const std::string& hint) {
    return hint.empty() ? message : message + " (did you mean \"" + hint + "\"?)";
}

size_t CountObjects(const GameObject& go) {
    size_t n = 1;
    for (Transform* c : go.transform().children()) n += CountObjects(c->gameObject());
    return n;
}

// Components beyond the transforms: what could run.
size_t CountComponents(const GameObject& go) {
    size_t n = 0;
    for (const auto& c : go.components())
        if (!dynamic_cast<const Transform*>(c.get())) ++n;
    for (Transform* c : go.transform().children()) n += CountComponents(c->gameObject());
    return n;
}

bool WithinWorld(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::fabs(v.x) <= kMaxWorldCoordinate &&
           std::fabs(v.y) <= kMaxWorldCoordinate && std::fabs(v.z) <= kMaxWorldCoordinate;
}
}  // namespace

ContentError::ContentError(std::vector<ContentIssue> issues)
    : std::runtime_error(Summary(issues)), issues_(std::move(issues)) {}

// Reads one file's objects or record, keeping track of where it is for every message.
class ContentBuilder : public ReadContext {
public:
    enum class Mode { Scene, Template, Asset };

    ContentBuilder(Content& content, World& world, std::string file, const std::string& text, Mode mode,
                   std::vector<ContentIssue>& issues)
        : content_(content), world_(world), file_(std::move(file)), text_(text), mode_(mode), issues_(issues) {}

    TypeRegistry& registry() override { return world_.registry(); }
    bool validating() const override { return content_.collecting_; }

    void Error(const std::string& message) override {
        ContentIssue i;
        i.file = file_;
        i.jsonPath = JsonPath();
        i.line = LineOfPointer(text_, i.jsonPath);
        i.objectPath = objectPath_;
        i.component = component_;
        i.field = field_;
        i.message = message;
        issues_.push_back(std::move(i));
    }
    void FieldError(const std::string& field, const std::string& message) override {
        std::string saved = field_;
        field_ = field;
        PushPath(field);
        Error(message);
        PopPath();
        field_ = saved;
    }
    void ErrorNamingField(const std::string& field, const std::string& message) override {
        std::string saved = field_;
        field_ = field;
        Error(message);
        field_ = saved;
    }
    void WarningNamingField(const std::string& field, const std::string& message) override {
        // A later load builds what validation has already shown.
        if (!content_.collecting_) return;
        std::string saved = field_;
        field_ = field;
        size_t pushed = 0;
        for (size_t i = 0; i <= field.size();) {
            size_t j = std::min(field.find('/', i), field.size());
            PushPath(field.substr(i, j - i));
            ++pushed;
            i = j + 1;
        }
        Error(message);
        issues_.back().warning = true;
        while (pushed-- > 0) PopPath();
        field_ = saved;
    }
    // A use of a template or asset whose problems (sub) lie elsewhere: it folds into the
    // problems' own causes, however deep the chain of templates and assets that leads there.
    void UseError(const std::string& cause, const std::string& message, const std::vector<ContentIssue>& sub) {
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
    // The problems of a template or asset used here, each once however often it is used: a
    // template placed twice by a template placed twice would otherwise double them each level.
    void AddSub(const std::vector<ContentIssue>& sub) {
        for (const auto& i : sub) {
            if (i.warning && !content_.collecting_) continue;  // a later load: validation has shown it
            if (subSeen_.insert(i.Format() + (i.use ? "\n" + i.origin : "")).second) issues_.push_back(i);
        }
    }
    void PushPath(const std::string& seg) override { path_.push_back(seg); }
    void PopPath() override { path_.pop_back(); }

    void Defer(std::function<void()> fn) override {
        deferred_.push_back({path_, objectPath_, component_, field_, std::move(fn)});
    }

    GameObject* ResolveObject(const std::string& ref) override {
        if (ref.rfind("template:", 0) == 0) {
            std::string name = ref.substr(9);
            std::vector<ContentIssue> sub;
            GameObject* t = content_.LoadTemplate(name, sub);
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
        if (key.size() > 1 && key.back() == '/') key.pop_back();
        if (auto it = built_.find(key); it != built_.end()) return it->second;
        // Objects kept from an earlier scene; validation has none, and must not see the other
        // scenes it holds at the same time.
        if (ref[0] == '/' && !content_.collecting_)
            if (GameObject* g = world_.FindByPath(ref)) return g;
        std::vector<std::string> known;
        known.reserve(built_.size());
        for (const auto& [path, go] : built_)
            if (path[0] == ref[0]) known.push_back(path);
        Error(WithHint("dangling reference \"" + ref + "\": no such object", NearestName(key, known)));
        return nullptr;
    }

    void NameUsed(NameKind kind, const std::string& category, const std::string& name) override {
        if (!content_.collectNames_) return;
        ContentIssue where;
        where.file = file_;
        where.jsonPath = JsonPath();
        where.line = LineOfPointer(text_, where.jsonPath);
        where.objectPath = objectPath_;
        where.component = component_;
        where.field = field_;
        content_.nameUses_.push_back({std::move(where), kind, category, name});
    }

    std::shared_ptr<void> Asset(const std::string& ref, const TypeInfo& type) override {
        if (ref.rfind("asset:", 0) != 0) {
            Error("a data asset is referenced as \"asset:PATH\", got \"" + ref + "\"");
            return nullptr;
        }
        std::vector<ContentIssue> sub;
        auto a = content_.Asset(ref.substr(6), type, sub);
        AddSub(sub);
        if (HasErrors(sub)) {
            UseError("asset \"" + ref.substr(6) + "\"", "asset \"" + ref.substr(6) + "\" has problems", sub);
        }
        return a;
    }

    // ---- objects
    std::vector<GameObject*> BuildObjects(const json& doc) {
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
                CheckSiblingName((*list)[i], names, "");
                if (GameObject* g = BuildObject((*list)[i], nullptr, "")) roots.push_back(g);
            }
        } else {
            Error("expected an object or a list of objects");
        }
        return roots;
    }

    GameObject* BuildObject(const json& j, Transform* parent, const std::string& parentPath) {
        if (!j.is_object()) {
            Error("expected an object, got " + std::string(JsonTypeName(j)));
            return nullptr;
        }
        static const std::set<std::string> kKeys = {"name",     "tag",   "layer",      "active",   "position",
                                                    "rotation", "scale", "components", "children", "template"};
        std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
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
            GameObject* proto = content_.LoadTemplate(tname, sub);
            if (!proto) {
                AddSub(sub);
                objectPath_ = myPath;
                UseError("template \"" + tname + "\"", "template \"" + tname + "\" cannot be used", sub);
                return nullptr;
            }
            if (!Budget(content_.templateSizes_[tname], "placing template \"" + tname + "\"")) return nullptr;
            go = world_.Instantiate(*proto, std::nullopt, std::nullopt, parent);
            if (j.contains("name")) go->name = name;
        } else {
            if (!Budget(1, "this object")) return nullptr;
            go =
                mode_ == Mode::Template ? world_.CreateTemplateObject(name, parent) : world_.CreateObject(name, parent);
        }
        if (!built_.count(myPath)) built_[myPath] = go;
        if (go->transform().childCount() > 0) RegisterInstanceChildren(*go, myPath);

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
            go->layer = 0;
        }
        Transform& t = go->transform();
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
                for (Transform* c : go->transform().children()) names.insert(c->gameObject().name);
                for (size_t i = 0; i < kids.size(); ++i) {
                    PathScope ci(*this, std::to_string(i));
                    CheckSiblingName(kids[i], names, myPath);
                    BuildObject(kids[i], &go->transform(), myPath);
                }
            }
        }
        objectPath_ = parentPath;
        return go;
    }

    void BuildComponent(const json& c, GameObject& go) {
        component_.clear();
        field_.clear();
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Error("a component is an object with a \"type\"");
            return;
        }
        std::string typeName = c["type"].get<std::string>();
        component_ = typeName;
        const TypeInfo* type = registry().Find(typeName);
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
            templatesAllowed = f->holdsTemplates;
            f->read(self, it.value(), *this);
            if (const NameSlot* slot = registry().declarations().FieldSlot(typeName + "." + key))
                FieldNames(*slot, it.value(), c);
            templatesAllowed = true;
            field_.clear();
        }
        if (auto* screen = dynamic_cast<Screen*>(comp); screen && content_.collectNames_)
            content_.definedScreens_.push_back({screen->Category, screen->Name});
        CheckNonEmpty(*type, self);
        // Rules of the whole component, once every object of the file exists.
        for (const auto& check : type->checks) Defer([check, self, this] { check(self, *this); });
        if (content_.collecting_) {
            ContentIssue at;
            at.file = file_;
            at.jsonPath = JsonPath();
            at.objectPath = objectPath_;
            at.component = typeName;
            content_.componentSites_.push_back({comp, type, std::move(at)});
        }
        component_.clear();
    }

    // A field that holds a name or a list of names (a wrong JSON type is the field codec's to
    // report). A screen category ".Field" is the one the component's own field Field names.
    void FieldNames(const NameSlot& slot, const json& value, const json& component) {
        std::string category = slot.category;
        if (!category.empty() && category[0] == '.') {
            auto it = component.find(category.substr(1));
            if (it == component.end() || !it->is_string()) return;  // the default category: not known here
            category = it->get<std::string>();
        }
        if (value.is_string()) NameUsed(slot.kind, category, value.get<std::string>());
        if (!value.is_array()) return;
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_string()) continue;
            PathScope s(*this, std::to_string(i));
            NameUsed(slot.kind, category, value[i].get<std::string>());
        }
    }

    void CheckNonEmpty(const TypeInfo& type, const void* self) {
        for (const FieldInfo& f : type.fields) {
            if (f.nonEmpty && f.size && f.size(self) == 0) {
                field_ = f.name;
                Error("the list " + f.name + " must not be empty");
                field_.clear();
            }
        }
    }

    // ---- data assets
    void ReadAssetRecord(const json& j, void* record, const TypeInfo& type) {
        component_ = type.name;
        ReadRecordFields(j, record, type, *this);
        // Validation checks every record's lists, nested ones too; a later load the top one.
        if (!validating()) CheckNonEmpty(type, record);
        component_.clear();
    }

    // Runs the deferred reference resolutions, each at the location it was read.
    void Finish() {
        for (size_t i = 0; i < deferred_.size(); ++i) {
            auto& d = deferred_[i];
            auto savedPath = path_;
            path_ = d.path;
            objectPath_ = d.objectPath;
            component_ = d.component;
            field_ = d.field;
            auto fn = std::move(d.fn);
            fn();
            path_ = savedPath;
        }
        deferred_.clear();
    }

    size_t objectCount() const { return objects_; }

private:
    // Objects one file may make, templates it places included: templates that place each
    // other twice over would otherwise double with every level.
    bool Budget(size_t n, const std::string& what) {
        objects_ += n;
        if (objects_ <= kMaxObjectsPerFile) return true;
        if (!overBudget_)
            Error(what + " makes the file hold more than " + std::to_string(kMaxObjectsPerFile) + " objects");
        overBudget_ = true;
        return false;
    }
    // Two children of one parent with one name: a path to either is ambiguous.
    void CheckSiblingName(const json& child, std::set<std::string>& names, const std::string& parentPath) {
        if (!child.is_object() || !child.contains("name") || !child["name"].is_string()) return;
        const std::string n = child["name"].get<std::string>();
        if (names.insert(n).second) return;
        PathScope s(*this, "name");
        objectPath_ = parentPath;
        Error("a second object named \"" + n + "\" under " +
              (parentPath.empty() ? std::string("the scene root") : parentPath) + ": paths to either are ambiguous");
    }

    struct Deferred {
        std::vector<std::string> path;
        std::string objectPath, component, field;
        std::function<void()> fn;
    };

    std::string JsonPath() const {
        std::string p;
        for (auto& s : path_) p += "/" + Escape(s);
        return p;
    }
    void RegisterInstanceChildren(GameObject& go, const std::string& path) {
        for (Transform* c : go.transform().children()) {
            std::string p = path + "/" + c->gameObject().name;
            if (!built_.count(p)) built_[p] = &c->gameObject();
            RegisterInstanceChildren(c->gameObject(), p);
        }
    }

    Content& content_;
    World& world_;
    std::string file_;
    const std::string& text_;
    Mode mode_;
    std::vector<ContentIssue>& issues_;
    std::vector<std::string> path_;
    std::string objectPath_, component_, field_;
    std::vector<Deferred> deferred_;
    std::map<std::string, GameObject*> built_;
    size_t objects_ = 0;
    bool overBudget_ = false;
    std::set<std::string> subSeen_;
};

// ---------------------------------------------------------------- Content

Content::Content(World& world) : Service(world) {}
Content::~Content() = default;

void Content::SetRoot(fs::path root) {
    root_ = std::move(root);
    indexLoaded_ = false;
    scenes_.clear();
}

bool Content::ReadJsonFile(const fs::path& file, std::shared_ptr<const ParsedJsonFile>& out,
                           std::vector<ContentIssue>& issues, JsonDocument kind) {
    out = ReadParsedJsonFile(file, issues, kind);
    if (!out || !out->ok) return false;
    if (collecting_) texts_[file.string()] = out->text;
    return true;
}

void Content::LoadIndex(std::vector<ContentIssue>& issues) {
    if (indexLoaded_) return;
    fs::path file = root_ / "scenes" / "index.json";
    std::shared_ptr<const ParsedJsonFile> parsed;
    if (!ReadJsonFile(file, parsed, issues)) return;
    const json& j = parsed->doc;
    const std::string& text = parsed->text;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        issues.push_back({file.string(), 1, "", "", "", "", "expected {\"scenes\": [NAME, ...]}"});
        return;
    }
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
        const json& s = j["scenes"][i];
        std::string p = "/scenes/" + std::to_string(i);
        if (!s.is_string()) {
            issues.push_back({file.string(), LineOfPointer(text, p), p, "", "", "", "expected a scene name"});
            continue;
        }
        if (!InsideFolder(s.get<std::string>())) {
            issues.push_back({file.string(), LineOfPointer(text, p), p, "", "", "",
                              "scene name \"" + s.get<std::string>() + "\" leads outside the scenes folder"});
            continue;
        }
        scenes_.push_back(s.get<std::string>());
    }
    indexLoaded_ = true;
}

int Content::sceneCount() {
    std::vector<ContentIssue> issues;
    LoadIndex(issues);
    if (!issues.empty()) throw ContentError(issues);
    return static_cast<int>(scenes_.size());
}

std::string Content::sceneName(int index) {
    if (index < 0 || index >= sceneCount()) return {};
    return scenes_[static_cast<size_t>(index)];
}

std::vector<GameObject*> Content::LoadScene(int index) {
    int n = sceneCount();
    if (index < 0 || index >= n)
        throw ContentError(
            {{(root_ / "scenes" / "index.json").string(), 0, "", "", "", "",
              "no scene with build index " + std::to_string(index) + " (there are " + std::to_string(n) + ")"}});
    return LoadSceneFile(root_ / "scenes" / (scenes_[static_cast<size_t>(index)] + ".json"));
}

namespace {
// Builds a scene document's objects; with start false (validation) they are removed again
// before any lifecycle call, so checking content has no effect on the run.
std::vector<GameObject*> BuildDocument(Content& content, World& world, const std::string& file, const std::string& text,
                                       const json& doc, std::vector<ContentIssue>& issues, bool start = true);
}  // namespace

std::vector<GameObject*> Content::LoadSceneFile(const fs::path& file) {
    std::vector<ContentIssue> issues;
    std::shared_ptr<const ParsedJsonFile> parsed;
    if (!ReadJsonFile(file, parsed, issues, JsonDocument::Objects)) throw ContentError(issues);
    auto roots = BuildDocument(*this, world(), file.string(), parsed->text, parsed->doc, issues);
    if (!issues.empty()) throw ContentError(ConsolidateIssues(issues));
    return roots;
}

std::vector<GameObject*> Content::BuildFromText(const std::string& text, const std::string& label) {
    std::vector<ContentIssue> issues;
    json doc;
    if (!ParseContentJson(label, text, doc, issues, JsonDocument::Objects)) throw ContentError(issues);
    auto roots = BuildDocument(*this, world(), label, text, doc, issues);
    if (!issues.empty()) throw ContentError(ConsolidateIssues(issues));
    return roots;
}

namespace {
std::vector<GameObject*> BuildDocument(Content& content, World& world, const std::string& file, const std::string& text,
                                       const json& doc, std::vector<ContentIssue>& issues, bool start) {
    size_t before = issues.size();
    world.BeginBatch();
    ContentBuilder b(content, world, file, text, ContentBuilder::Mode::Scene, issues);
    std::vector<GameObject*> roots = b.BuildObjects(doc);
    b.Finish();
    if (issues.size() != before || !start) {
        // Nothing of a broken scene starts: its objects go without a single lifecycle call.
        for (GameObject* r : roots) world.Destroy(r);
        world.EndBatch({});
        return {};
    }
    world.EndBatch(roots);
    return roots;
}
}  // namespace

GameObject* Content::LoadTemplate(const std::string& path, std::vector<ContentIssue>& issues) {
    if (auto it = templates_.find(path); it != templates_.end()) {
        auto& known = templateIssues_[path];
        issues.insert(issues.end(), known.begin(), known.end());
        return HasErrors(known) ? nullptr : it->second;
    }
    const std::string origin = "template \"" + path + "\"";
    fs::path file = root_ / "templates" / (path + ".json");
    std::vector<ContentIssue> mine;
    std::shared_ptr<const ParsedJsonFile> parsed;
    GameObject* root = nullptr;
    templates_[path] = nullptr;  // a template that refers to itself sees "cannot be used"
    templateIssues_[path] = {{file.string(), 0, "", "", "", "", "template refers to itself", origin}};
    if (!InsideFolder(path)) {
        mine.push_back({(root_ / "templates").string(), 0, "", "", "", "",
                        "template name \"" + path + "\" leads outside the templates folder"});
    } else if (templateDepth_ >= kMaxTemplateNesting) {
        mine.push_back(
            {file.string(), 0, "", "", "", "",
             "templates are placed inside each other more than " + std::to_string(kMaxTemplateNesting) + " deep"});
    } else if (ReadJsonFile(file, parsed, mine, JsonDocument::Objects)) {
        const json& doc = parsed->doc;
        const std::string& text = parsed->text;
        ++templateDepth_;
        world().BeginBatch();
        ContentBuilder b(*this, world(), file.string(), text, ContentBuilder::Mode::Template, mine);
        if (!doc.is_object()) {
            mine.push_back({file.string(), 1, "", "", "", "", "a template is one object"});
        } else {
            root = b.BuildObject(doc, nullptr, "");
            b.Finish();
        }
        world().EndBatch({});
        --templateDepth_;
    }
    for (auto& i : mine)
        if (i.origin.empty()) i.origin = origin;
    templates_[path] = root;
    templateSizes_[path] = root ? CountObjects(*root) : 0;
    templateIssues_[path] = mine;
    issues.insert(issues.end(), mine.begin(), mine.end());
    return HasErrors(mine) ? nullptr : root;
}

GameObject* Content::Template(const std::string& path) { return LoadTemplate(path, lateIssues_); }

const std::vector<std::string>& Content::TemplateNames() {
    if (templateNamesRead_) return templateNames_;
    templateNamesRead_ = true;
    std::error_code ec;
    fs::path dir = root_ / "templates";
    if (!fs::is_directory(dir, ec)) return templateNames_;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            templateNames_.push_back(fs::relative(it->path(), dir, ec).replace_extension("").generic_string());
    std::sort(templateNames_.begin(), templateNames_.end());
    return templateNames_;
}

bool Content::HasTemplateFile(const std::string& path) {
    const auto& names = TemplateNames();
    return std::binary_search(names.begin(), names.end(), path);
}

std::shared_ptr<void> Content::Asset(const std::string& path, const TypeInfo& type, std::vector<ContentIssue>& issues) {
    const std::string origin = "asset \"" + path + "\"";
    fs::path file = root_ / "data" / (path + ".json");
    if (auto it = assets_.find(path); it != assets_.end()) {
        if (it->second.type != &type)
            issues.push_back({file.string(), 0, "", "", "", "",
                              "asset is used both as " + it->second.type->name + " and as " + type.name, origin});
        auto& known = assetIssues_[path];
        issues.insert(issues.end(), known.begin(), known.end());
        return it->second.value;
    }
    std::vector<ContentIssue> mine;
    std::shared_ptr<void> record;
    std::shared_ptr<const ParsedJsonFile> parsed;
    if (!InsideFolder(path)) {
        mine.push_back({(root_ / "data").string(), 0, "", "", "", "",
                        "asset name \"" + path + "\" leads outside the data folder"});
    } else if (!ReadJsonFile(file, parsed, mine)) {
    } else if (const json& doc = parsed->doc; !doc.is_object()) {
        mine.push_back({file.string(), 1, "", "", "", "", "a data asset is one object"});
    } else if (doc.contains("$type") && doc["$type"] != type.name) {
        mine.push_back({file.string(), LineOfPointer(parsed->text, "/$type"), "/$type", "", "", "",
                        "asset is a " + doc["$type"].dump() + " where a " + type.name + " is expected"});
    } else {
        record = type.createRecord();
        assets_[path] = {&type, record};
        ContentBuilder b(*this, world(), file.string(), parsed->text, ContentBuilder::Mode::Asset, mine);
        b.ReadAssetRecord(doc, record.get(), type);
        b.Finish();
        if (collecting_) {
            ContentIssue at;
            at.file = file.string();
            at.component = type.name;
            assetSites_.push_back({record.get(), &type, std::move(at)});
        }
    }
    for (auto& i : mine)
        if (i.origin.empty()) i.origin = origin;
    if (record) assetIssues_[path] = mine;
    issues.insert(issues.end(), mine.begin(), mine.end());
    return record;
}

std::vector<ContentIssue> Content::ValidateAll() {
    std::vector<ContentIssue> issues;
    collectNames_ = true;
    nameUses_.clear();
    definedScreens_.clear();
    collecting_ = true;
    componentSites_.clear();
    assetSites_.clear();
    texts_.clear();
    sceneRoots_.clear();
    LoadIndex(issues);
    // Every scene stays built until the whole-game checks have seen it; nothing starts, and
    // the objects go without a single lifecycle call.
    world().BeginBatch();
    std::vector<GameObject*> built;
    for (size_t index = 0; index < scenes_.size(); ++index) {
        fs::path file = root_ / "scenes" / (scenes_[index] + ".json");
        std::shared_ptr<const ParsedJsonFile> parsed;
        if (!ReadJsonFile(file, parsed, issues, JsonDocument::Objects)) continue;
        size_t before = issues.size();
        ContentBuilder b(*this, world(), file.string(), parsed->text, ContentBuilder::Mode::Scene, issues);
        std::vector<GameObject*> roots = b.BuildObjects(parsed->doc);
        b.Finish();
        built.insert(built.end(), roots.begin(), roots.end());
        sceneRoots_[static_cast<int>(index)] = roots;
        // The game loads every scene of the index by its number; one that holds nothing leaves
        // it with nothing to run (the first one: nothing to start).
        size_t components = 0;
        for (GameObject* r : roots) components += CountComponents(*r);
        if (components == 0 && issues.size() == before)
            issues.push_back({file.string(), 1, "", "", "", "",
                              std::string("the scene holds ") + (roots.empty() ? "no objects" : "no components") +
                                  ": the game loads it as build index " + std::to_string(index) +
                                  " and would have nothing to run"});
    }
    for (const char* sub : {"templates", "data"}) {
        fs::path dir = root_ / sub;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
        std::sort(files.begin(), files.end());
        for (auto& f : files) {
            std::string rel = fs::relative(f, dir, ec).replace_extension("").generic_string();
            if (std::string(sub) == "templates") {
                LoadTemplate(rel, issues);
                continue;
            }
            std::shared_ptr<const ParsedJsonFile> parsed;
            if (!ReadJsonFile(f, parsed, issues)) continue;
            const json& doc = parsed->doc;
            const std::string& text = parsed->text;
            if (!doc.is_object() || !doc.contains("$type") || !doc["$type"].is_string()) {
                issues.push_back({f.string(), 1, "", "", "", "", "a data asset names its record type in \"$type\""});
                continue;
            }
            const TypeInfo* t = world().registry().Find(doc["$type"].get<std::string>());
            if (!t || !t->createRecord) {
                std::vector<std::string> records;
                for (const auto& n : world().registry().Names())
                    if (const TypeInfo* ti = world().registry().Find(n); ti && ti->createRecord) records.push_back(n);
                issues.push_back({f.string(), LineOfPointer(text, "/$type"), "/$type", "", "", "",
                                  WithHint("unknown record type " + doc["$type"].dump(),
                                           NearestName(doc["$type"].get<std::string>(), records))});
                continue;
            }
            Asset(rel, *t, issues);
        }
    }
    CheckNames(issues);
    collectNames_ = false;
    nameUses_.clear();
    ContentChecker checker(*this, world(), issues);
    for (const auto& [name, check] : world().registry().contentChecks()) check(checker);
    for (GameObject* r : built) world().Destroy(r);
    world().EndBatch({});
    collecting_ = false;
    componentSites_.clear();
    assetSites_.clear();
    texts_.clear();
    sceneRoots_.clear();
    return ConsolidateIssues(std::move(issues));
}

const TypeRegistry& ContentChecker::Registry() const { return world_.registry(); }

GameObject* ContentChecker::Template(const std::string& path) const {
    auto it = content_.templates_.find(path);
    if (it == content_.templates_.end() || HasErrors(content_.templateIssues_[path])) return nullptr;
    return it->second;
}

std::vector<GameObject*> ContentChecker::SceneRoots(int index) const {
    auto it = content_.sceneRoots_.find(index);
    return it == content_.sceneRoots_.end() ? std::vector<GameObject*>{} : it->second;
}

int ContentChecker::SceneOf(const Site& at) {
    const auto& scenes = content_.scenesRead();
    for (size_t i = 0; i < scenes.size(); ++i)
        if (at.file == (content_.root() / "scenes" / (scenes[i] + ".json")).string()) return static_cast<int>(i);
    return -1;
}

void ContentChecker::Warning(const Site& at, const std::string& field, const std::string& message) {
    Error(at, field, message);
    issues_.back().warning = true;
}

void ContentChecker::Error(const Site& at, const std::string& field, const std::string& message) {
    ContentIssue i = at;
    if (!field.empty()) {
        i.jsonPath += "/" + Escape(field);
        i.field = field;
    }
    if (auto it = content_.texts_.find(i.file); it != content_.texts_.end())
        i.line = LineOfPointer(it->second, i.jsonPath);
    i.message = message;
    i.origin.clear();
    i.use = false;
    issues_.push_back(std::move(i));
}

void Content::CheckNames(std::vector<ContentIssue>& issues) const {
    const Declarations& declared = world().registry().declarations();
    for (const NameUse& use : nameUses_) {
        ContentIssue issue = use.where;
        std::string hint;
        if (use.kind == NameKind::Event) {
            if (declared.IsEvent(use.name)) continue;
            hint = NearestName(use.name, declared.events());
            issue.message = "unknown event \"" + use.name + "\"";
        } else {
            auto defined = [&](const std::string& name) {
                return std::any_of(definedScreens_.begin(), definedScreens_.end(), [&](const DeclaredScreen& s) {
                    return s.category == use.category && s.name == name;
                });
            };
            if (declared.IsScreen(use.category, use.name) || defined(use.name)) continue;
            std::vector<std::string> names = declared.ScreenNames(use.category);
            for (const auto& s : definedScreens_)
                if (s.category == use.category) names.push_back(s.name);
            hint = NearestName(use.name, names);
            issue.message = "unknown screen \"" + use.name + "\" in " + use.category;
        }
        if (!hint.empty()) issue.message += " (did you mean \"" + hint + "\"?)";
        issues.push_back(std::move(issue));
    }
}

}  // namespace sk
