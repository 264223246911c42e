#pragma once
// Reads one content file's objects or record into the world, keeping track of where it is for
// every message: object and component keys, fields through their codecs, references to scene
// objects, templates and data assets (resolved once every object of the file exists), and the
// limit on objects one file may make.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/content.h"
#include "platform/reflect/declarations.h"
#include "platform/reflect/read_context.h"

namespace sk {

class GameObject;
class Transform;
class TypeRegistry;
class World;
struct TypeInfo;

class ContentBuilder : public ReadContext {
public:
    enum class Mode { Scene, Template, Asset };

    ContentBuilder(Content& content, World& world, std::string file, const std::string& text, Mode mode,
                   std::vector<ContentIssue>& issues)
        : content_(content), world_(world), file_(std::move(file)), text_(text), mode_(mode), issues_(issues) {}

    TypeRegistry& registry() override;
    // Validation is reading the whole content: it gathers sites and names, and shows warnings.
    bool validating() const override { return content_.validation_ != nullptr; }

    void Error(const std::string& message) override;
    void FieldError(const std::string& field, const std::string& message) override;
    void ErrorNamingField(const std::string& field, const std::string& message) override;
    void WarningNamingField(const std::string& field, const std::string& message) override;
    // A use of a template or asset whose problems (sub) lie elsewhere: it folds into the
    // problems' own causes, however deep the chain of templates and assets that leads there.
    void UseError(const std::string& cause, const std::string& message, const std::vector<ContentIssue>& sub);
    // The problems of a template or asset used here, each once however often it is used: a
    // template placed twice by a template placed twice would otherwise double them each level.
    void AddSub(const std::vector<ContentIssue>& sub);
    void PushPath(const std::string& seg) override { path_.push_back(seg); }
    void PopPath() override { path_.pop_back(); }

    void Defer(std::function<void()> fn) override;

    GameObject* ResolveObject(const std::string& ref) override;

    void NameUsed(NameKind kind, const std::string& category, const std::string& name) override;

    std::shared_ptr<void> Asset(const std::string& ref, const TypeInfo& type) override;

    // ---- objects
    std::vector<GameObject*> BuildObjects(const nlohmann::json& doc);

    GameObject* BuildObject(const nlohmann::json& j, Transform* parent, const std::string& parentPath);

    void BuildComponent(const nlohmann::json& c, GameObject& go);

    // A field that holds a name or a list of names (a wrong JSON type is the field codec's to
    // report). A screen category ".Field" is the one the component's own field Field names.
    void FieldNames(const NameSlot& slot, const nlohmann::json& value, const nlohmann::json& component);

    void CheckNonEmpty(const TypeInfo& type, const void* self);

    // ---- data assets
    void ReadAssetRecord(const nlohmann::json& j, void* record, const TypeInfo& type);

    // Runs the deferred reference resolutions, each at the location it was read.
    void Finish();

    size_t objectCount() const { return objects_; }

private:
    // Objects one file may make, templates it places included: templates that place each
    // other twice over would otherwise double with every level.
    bool Budget(size_t n, const std::string& what);
    // Two children of one parent with one name: a path to either is ambiguous.
    void CheckSiblingName(const nlohmann::json& child, std::set<std::string>& names, const std::string& parentPath);

    struct Deferred {
        std::vector<std::string> path;
        std::string objectPath, component, field;
        std::function<void()> fn;
    };

    std::string JsonPath() const;
    ContentIssue Here() const;
    void RegisterInstanceChildren(GameObject& go, const std::string& path);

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

}  // namespace sk
