#include "platform/content/content.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "platform/content/json_position.h"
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
    o << loc.str() << (loc.str().empty() ? " " : ": ") << message;
    return o.str();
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
}  // namespace

ContentError::ContentError(std::vector<ContentIssue> issues) : std::runtime_error(Summary(issues)), issues_(std::move(issues)) {}

// Reads one file's objects or record, keeping track of where it is for every message.
class ContentBuilder : public ReadContext {
public:
    enum class Mode { Scene, Template, Asset };

    ContentBuilder(Content& content, World& world, std::string file, const std::string& text, Mode mode,
                   std::vector<ContentIssue>& issues)
        : content_(content), world_(world), file_(std::move(file)), text_(text), mode_(mode), issues_(issues) {}

    TypeRegistry& registry() override { return world_.registry(); }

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
    void PushPath(const std::string& seg) override { path_.push_back(seg); }
    void PopPath() override { path_.pop_back(); }

    void Defer(std::function<void()> fn) override { deferred_.push_back({path_, objectPath_, component_, field_, std::move(fn)}); }

    GameObject* ResolveObject(const std::string& ref) override {
        if (ref.rfind("template:", 0) == 0) {
            std::string name = ref.substr(9);
            std::vector<ContentIssue> sub;
            GameObject* t = content_.LoadTemplate(name, sub);
            if (!t) {
                Error("template \"" + name + "\" cannot be used" + (sub.empty() ? "" : ": " + sub.front().Format()));
                for (size_t k = 1; k < sub.size(); ++k) issues_.push_back(sub[k]);
            }
            return t;
        }
        if (ref.empty() || (ref[0] != '/' && ref[0] != '.')) {
            Error("reference \"" + ref + "\" must be a scene path \"/A/B\", a path inside the template \"./B\", or \"template:NAME\"");
            return nullptr;
        }
        std::string key = ref;
        if (key.size() > 1 && key.back() == '/') key.pop_back();
        if (auto it = built_.find(key); it != built_.end()) return it->second;
        if (ref[0] == '/')
            if (GameObject* g = world_.FindByPath(ref)) return g;
        Error("dangling reference \"" + ref + "\": no such object");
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
        if (!sub.empty()) {
            Error("asset \"" + ref.substr(6) + "\" has problems");
            for (auto& i : sub) issues_.push_back(i);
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
            for (size_t i = 0; i < list->size(); ++i) {
                PathScope s(*this, std::to_string(i));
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
        static const std::set<std::string> kKeys = {"name", "tag", "layer", "active", "position", "rotation",
                                                     "scale", "components", "children", "template"};
        std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
        std::string myPath = mode_ == Mode::Template && !parent ? "." : parentPath + "/" + name;
        objectPath_ = myPath;
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!kKeys.count(it.key())) {
                PathScope s(*this, it.key());
                std::string hint = NearestName(it.key(), {kKeys.begin(), kKeys.end()});
                Error("unknown object key \"" + it.key() + "\"" + (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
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
            GameObject* proto = content_.LoadTemplate(j["template"].get<std::string>(), sub);
            if (!proto) {
                Error("template \"" + j["template"].get<std::string>() + "\" cannot be used");
                for (auto& i : sub) issues_.push_back(i);
                return nullptr;
            }
            go = world_.Instantiate(*proto, std::nullopt, std::nullopt, parent);
            if (j.contains("name")) go->name = name;
        } else {
            go = mode_ == Mode::Template ? world_.CreateTemplateObject(name, parent) : world_.CreateObject(name, parent);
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
        readKey("position", t.localPosition);
        readKey("rotation", t.localRotation);
        readKey("scale", t.localScale);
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
                for (size_t i = 0; i < kids.size(); ++i) {
                    PathScope ci(*this, std::to_string(i));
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
            Error("unknown component type \"" + typeName + "\"" + (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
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
                Error("unknown field \"" + key + "\" of " + typeName + (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
                continue;
            }
            field_ = key;
            f->read(self, it.value(), *this);
            if (const NameSlot* slot = registry().declarations().FieldSlot(typeName + "." + key)) FieldNames(*slot, it.value());
            field_.clear();
        }
        if (auto* screen = dynamic_cast<Screen*>(comp); screen && content_.collectNames_)
            content_.definedScreens_.push_back({screen->Category, screen->Name});
        CheckNonEmpty(*type, self);
        if (type->check) {
            const TypeInfo* t = type;
            Defer([this, t, self] {
                t->check(self, [this](const std::string& field, const std::string& message) {
                    std::string saved = field_;
                    field_ = field;
                    Error(message);
                    field_ = saved;
                });
            });
        }
        component_.clear();
    }

    // A field that holds a name or a list of names (a wrong JSON type is the field codec's to report).
    void FieldNames(const NameSlot& slot, const json& value) {
        if (value.is_string()) NameUsed(slot.kind, slot.category, value.get<std::string>());
        if (!value.is_array()) return;
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_string()) continue;
            PathScope s(*this, std::to_string(i));
            NameUsed(slot.kind, slot.category, value[i].get<std::string>());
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
        CheckNonEmpty(type, record);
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

private:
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
};

// ---------------------------------------------------------------- Content

Content::Content(World& world) : Service(world) {}
Content::~Content() = default;

void Content::SetRoot(fs::path root) {
    root_ = std::move(root);
    indexLoaded_ = false;
    scenes_.clear();
}

bool Content::ReadJsonFile(const fs::path& file, json& out, std::string& text, std::vector<ContentIssue>& issues) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        issues.push_back({file.string(), 0, "", "", "", "", "cannot open the file"});
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    try {
        out = json::parse(text);
    } catch (const json::parse_error& e) {
        issues.push_back({file.string(), LineOfOffset(text, e.byte > 0 ? e.byte - 1 : 0), "", "", "", "",
                          std::string("not valid JSON: ") + e.what()});
        return false;
    }
    return true;
}

void Content::LoadIndex(std::vector<ContentIssue>& issues) {
    if (indexLoaded_) return;
    fs::path file = root_ / "scenes" / "index.json";
    json j;
    std::string text;
    if (!ReadJsonFile(file, j, text, issues)) return;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        issues.push_back({file.string(), 1, "", "", "", "", "expected {\"scenes\": [NAME, ...]}"});
        return;
    }
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
        const json& s = j["scenes"][i];
        if (!s.is_string()) {
            std::string p = "/scenes/" + std::to_string(i);
            issues.push_back({file.string(), LineOfPointer(text, p), p, "", "", "", "expected a scene name"});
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
        throw ContentError({{(root_ / "scenes" / "index.json").string(), 0, "", "", "", "",
                             "no scene with build index " + std::to_string(index) + " (there are " + std::to_string(n) + ")"}});
    return LoadSceneFile(root_ / "scenes" / (scenes_[static_cast<size_t>(index)] + ".json"));
}

namespace {
// Builds a scene document's objects; with start false (validation) they are removed again
// before any lifecycle call, so checking content has no effect on the run.
std::vector<GameObject*> BuildDocument(Content& content, World& world, const std::string& file, const std::string& text,
                                       const json& doc, std::vector<ContentIssue>& issues, bool start = true);
}

std::vector<GameObject*> Content::LoadSceneFile(const fs::path& file) {
    std::vector<ContentIssue> issues;
    json doc;
    std::string text;
    if (!ReadJsonFile(file, doc, text, issues)) throw ContentError(issues);
    auto roots = BuildDocument(*this, world(), file.string(), text, doc, issues);
    if (!issues.empty()) throw ContentError(issues);
    return roots;
}

std::vector<GameObject*> Content::BuildFromText(const std::string& text, const std::string& label) {
    std::vector<ContentIssue> issues;
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw ContentError({{label, LineOfOffset(text, e.byte > 0 ? e.byte - 1 : 0), "", "", "", "", std::string("not valid JSON: ") + e.what()}});
    }
    auto roots = BuildDocument(*this, world(), label, text, doc, issues);
    if (!issues.empty()) throw ContentError(issues);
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
        return known.empty() ? it->second : nullptr;
    }
    fs::path file = root_ / "templates" / (path + ".json");
    std::vector<ContentIssue> mine;
    json doc;
    std::string text;
    GameObject* root = nullptr;
    templates_[path] = nullptr;  // a template that refers to itself sees "cannot be used"
    templateIssues_[path] = {{file.string(), 0, "", "", "", "", "template refers to itself"}};
    if (ReadJsonFile(file, doc, text, mine)) {
        world().BeginBatch();
        ContentBuilder b(*this, world(), file.string(), text, ContentBuilder::Mode::Template, mine);
        if (!doc.is_object()) {
            mine.push_back({file.string(), 1, "", "", "", "", "a template is one object"});
        } else {
            root = b.BuildObject(doc, nullptr, "");
            b.Finish();
        }
        world().EndBatch({});
    }
    templates_[path] = root;
    templateIssues_[path] = mine;
    issues.insert(issues.end(), mine.begin(), mine.end());
    return mine.empty() ? root : nullptr;
}

GameObject* Content::Template(const std::string& path) { return LoadTemplate(path, lateIssues_); }

std::shared_ptr<void> Content::Asset(const std::string& path, const TypeInfo& type, std::vector<ContentIssue>& issues) {
    fs::path file = root_ / "data" / (path + ".json");
    if (auto it = assets_.find(path); it != assets_.end()) {
        if (it->second.type != &type)
            issues.push_back({file.string(), 0, "", "", "", "", "asset is used both as " + it->second.type->name + " and as " + type.name});
        return it->second.value;
    }
    json doc;
    std::string text;
    if (!ReadJsonFile(file, doc, text, issues)) return nullptr;
    if (!doc.is_object()) {
        issues.push_back({file.string(), 1, "", "", "", "", "a data asset is one object"});
        return nullptr;
    }
    if (doc.contains("$type") && doc["$type"] != type.name) {
        issues.push_back({file.string(), LineOfPointer(text, "/$type"), "/$type", "", "", "", "asset is a " + doc["$type"].dump() + " where a " + type.name + " is expected"});
        return nullptr;
    }
    auto record = type.createRecord();
    assets_[path] = {&type, record};
    ContentBuilder b(*this, world(), file.string(), text, ContentBuilder::Mode::Asset, issues);
    b.ReadAssetRecord(doc, record.get(), type);
    b.Finish();
    return record;
}

std::vector<ContentIssue> Content::ValidateAll() {
    std::vector<ContentIssue> issues;
    collectNames_ = true;
    nameUses_.clear();
    definedScreens_.clear();
    LoadIndex(issues);
    for (const std::string& s : scenes_) {
        fs::path file = root_ / "scenes" / (s + ".json");
        json doc;
        std::string text;
        if (!ReadJsonFile(file, doc, text, issues)) continue;
        BuildDocument(*this, world(), file.string(), text, doc, issues, false);
    }
    for (const char* sub : {"templates", "data"}) {
        fs::path dir = root_ / sub;
        if (!fs::exists(dir)) continue;
        std::vector<fs::path> files;
        for (auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (auto& f : files) {
            std::string rel = fs::relative(f, dir).replace_extension("").generic_string();
            if (std::string(sub) == "templates") {
                LoadTemplate(rel, issues);
                continue;
            }
            json doc;
            std::string text;
            if (!ReadJsonFile(f, doc, text, issues)) continue;
            if (!doc.is_object() || !doc.contains("$type") || !doc["$type"].is_string()) {
                issues.push_back({f.string(), 1, "", "", "", "", "a data asset names its record type in \"$type\""});
                continue;
            }
            const TypeInfo* t = world().registry().Find(doc["$type"].get<std::string>());
            if (!t || !t->createRecord) {
                issues.push_back({f.string(), LineOfPointer(text, "/$type"), "/$type", "", "", "",
                                  "unknown record type " + doc["$type"].dump()});
                continue;
            }
            Asset(rel, *t, issues);
        }
    }
    CheckNames(issues);
    collectNames_ = false;
    nameUses_.clear();
    definedScreens_.clear();
    // Each problem once, even when several files lead to it.
    std::vector<ContentIssue> unique;
    std::set<std::string> seen;
    for (auto& i : issues)
        if (seen.insert(i.Format()).second) unique.push_back(i);
    return unique;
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
