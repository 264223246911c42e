#pragma once
// The type registry: each component and record type names its authored fields and the
// operations content may call, exactly as the game names them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>  // the fields' readers take a Json; see codec.h

#include "platform/reflect/arg.h"
#include "platform/reflect/declarations.h"
#include "platform/reflect/event_id.h"
#include "platform/reflect/field_doc.h"
#include "platform/reflect/field_shape.h"
#include "platform/reflect/layer_names.h"

namespace sk {

class Component;
class ContentChecker;
class GameObject;
class ReadContext;
class RemapContext;
using Json = nlohmann::json;

struct FieldInfo {
    std::string name;
    std::string typeName;  // for messages: "int", "float", "list of WaveSetup", ...
    // For the content reference: what the field means, in one line, and its unit (see
    // TypeBuilder::Doc).
    std::string description;
    Unit unit = Unit::None;
    // obj points at the described type itself.
    std::function<void(void* obj, const Json& value, ReadContext& ctx)> read;
    std::function<void(const void* src, void* dst, const RemapContext& remap)> copy;
    // Lists only: the element count, and whether content must give at least one.
    std::function<size_t(const void* obj)> size;
    bool nonEmpty = false;
    // For the content reference: the value's shape, and its value in obj as text.
    FieldShape shape;
    std::function<std::string(const void* obj)> defaultText;
    // Object references that name templates ("template:enemies/grunt"); any other object
    // field takes scene objects only.
    bool holdsTemplates = false;
    // Numbers only: the value as a double, and the bounds content must keep to (see
    // TypeBuilder::Range).
    std::function<double(const void* obj)> number;
    bool ranged = false;
    double min = 0, max = 0;
    // Layer masks only: the mask in obj, to name its layers.
    std::function<LayerMask(const void* obj)> mask;
};

struct OpInfo {
    std::string name;
    ArgKind param = ArgKind::None;
    std::function<void(void* obj, const Arg& arg)> call;
};

// Reports one problem of a component's content: the field it concerns (may be empty) and why.
using ContentProblem = std::function<void(const std::string& field, const std::string& message)>;

struct TypeInfo {
    std::string name;
    std::string subsystem;    // the registration it came from: "platform", "core", "shooting", ...
    std::string description;  // what the type is for, in one line (see TypeBuilder::About)
    std::type_index type = typeid(void);
    bool isComponent = false;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    // Components only.
    std::function<std::unique_ptr<Component>()> create;
    std::function<void*(Component*)> cast;  // the component as this type, or nullptr
    // Records only: a fresh default record, shared (data assets are shared records).
    std::function<std::shared_ptr<void>()> createRecord;
    // Rules between the fields of one value, run once its references are resolved; each
    // reports through ctx.FieldError(field, message). See TypeBuilder::Check.
    std::vector<std::function<void(const void* obj, ReadContext& ctx)>> checks;
    // Components that define a screen: the CATEGORY/NAME a read value defines, so validation
    // checks the screen names content uses against the screens its scenes define as well as
    // the declared ones. See TypeBuilder::DefinesScreen.
    std::function<DeclaredScreen(const void* obj)> definedScreen;

    // For a type registered without a Describe of its own: what it is for.
    TypeInfo& About(std::string text) {
        description = std::move(text);
        return *this;
    }
    const FieldInfo* FindField(std::string_view n) const;
    const OpInfo* FindOp(std::string_view n) const;
    std::vector<std::string> FieldNames() const;
    std::vector<std::string> OpNames() const;
};

// Nearest candidate by edit distance, for "did you mean" hints; empty when none is close.
std::string NearestName(std::string_view name, const std::vector<std::string>& candidates);

// Registers a type under its C++ name, so the name is written once:
//   SK_COMPONENT(r, KDR_Sensore);   SK_RECORD(r, KDR_LevelInfo);
#define SK_COMPONENT(registry, T) (registry).Component<T>(#T)
#define SK_RECORD(registry, T) (registry).Record<T>(#T)

class TypeRegistry {
public:
    template <class T>
    TypeInfo& Component(const std::string& name);
    template <class T>
    TypeInfo& Record(const std::string& name);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::vector<std::string> Names() const;
    // Types registered from now on belong to this subsystem (for the content reference).
    void SetSubsystem(std::string name) { subsystem_ = std::move(name); }
    // Every registered type, in registration order.
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return owned_; }
    // Used by Component/Record: a new entry owned by the registry; a name may be taken once.
    TypeInfo& NewType(const std::string& name, std::type_index type);

    // Declared names and run state, next to the types of the subsystem that owns them:
    //   r.DeclareEvent(ShootingEvents::START_SPAWNING);   (the owner's constant, so its text is written once)
    //   r.DeclareScreen("GamePlay", "LevelCleared");
    //   r.DeclareRunValue("KDR_General_GUI_Manager.GameStarted", KDR_General_GUI_Manager::GameStarted, false);
    void DeclareEvent(EventId event) { declarations_.Event(std::string(event.name())); }
    void DeclareScreen(std::string category, std::string name) {
        declarations_.Screen(std::move(category), std::move(name));
    }
    template <class T>
    void DeclareRunValue(std::string name, T& value, T initial) {
        declarations_.RunValue(std::move(name), value, std::move(initial));
    }
    // Where content names an event or a screen, so validation can check the names it gives:
    //   r.DeclareEventArg("KDR_EventRaser.RaseEventViaString");             // a binding's argument
    //   r.DeclareScreenField("KDR_GamePlayCommonFunctions.ScreensToHideWhenGameEnd", "GamePlay");
    //   r.DeclareScreenField("KDR_ShowUiEllement.UiElementName", ".category");  // category in a sibling field
    void DeclareEventArg(std::string typeAndOp) { declarations_.ArgNames(std::move(typeAndOp), NameKind::Event); }
    void DeclareScreenArg(std::string typeAndOp, std::string category) {
        declarations_.ArgNames(std::move(typeAndOp), NameKind::Screen, std::move(category));
    }
    void DeclareEventField(std::string typeAndField) {
        declarations_.FieldNames(std::move(typeAndField), NameKind::Event);
    }
    void DeclareScreenField(std::string typeAndField, std::string category) {
        declarations_.FieldNames(std::move(typeAndField), NameKind::Screen, std::move(category));
    }
    // A field that the game sets at run time whatever content says, and from what.
    void DeclareOverwrite(std::string type, std::string field, std::string by) {
        declarations_.Overwrite(std::move(type), std::move(field), std::move(by));
    }
    const Declarations& declarations() const { return declarations_; }

    // The game's names of its physics layers:   r.DeclareLayer(9, "Wall");
    void DeclareLayer(int layer, std::string name) { layerNames_.Name(layer, std::move(name)); }
    const LayerNames& layerNames() const { return layerNames_; }

    // Checks of the game as a whole, run by validation after every scene, template and data
    // asset has been read (see ContentChecker in platform/content/content_check.h):
    //   r.AddContentCheck("levels have their scenery", [](ContentChecker& c) { ... });
    using ContentCheck = std::function<void(ContentChecker&)>;
    void AddContentCheck(std::string name, ContentCheck check) {
        contentChecks_.push_back({std::move(name), std::move(check)});
    }
    const std::vector<std::pair<std::string, ContentCheck>>& contentChecks() const { return contentChecks_; }

private:
    std::vector<std::pair<std::string, ContentCheck>> contentChecks_;
    std::vector<std::unique_ptr<TypeInfo>> owned_;
    std::map<std::string, const TypeInfo*, std::less<>> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
    Declarations declarations_;
    LayerNames layerNames_;
    std::string subsystem_;
};

}  // namespace sk

#include "platform/reflect/type_builder.h"
