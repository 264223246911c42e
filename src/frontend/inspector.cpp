/*
 * Draws debugging panels over the game and lets a person change component fields while it runs.
 * Events go through Take, which tells the caller whether the panels want them, and Draw builds and
 * renders the panels anew on each call while they are visible. The scene tree sets the selected
 * path, the component panel looks that object up and sends edits to EditField, and a trace tap
 * fills the line list between draws. ImGui's context and its two backends live exactly as long as
 * the Inspector.
 */
#include "frontend/inspector.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <nlohmann/json.hpp>
#include <typeindex>

#include "app/field_defaults.h"
#include "platform/content/content.h"
#include "platform/engine/world.h"
#include "platform/reflect/read_context.h"
#include "platform/reflect/type_registry.h"
#include "platform/save/save_store.h"

namespace sk {

namespace {

// The most derived registered type of a component.
const TypeInfo* TypeOf(TypeRegistry& r, Component& c) { return r.Find(std::type_index(typeid(c))); }

// A field written from the inspector, as the content loader writes it: references resolve
// against the scene, problems are collected instead of thrown.
class EditContext : public ReadContext {
public:
    explicit EditContext(World& w) : world_(w) {}
    TypeRegistry& registry() override { return world_.registry(); }
    // Keeps the first problem only, since later ones may just follow from it.
    void Error(const std::string& message) override {
        if (error.empty()) error = message;
    }
    void PushPath(const std::string&) override {}
    void PopPath() override {}
    // The scene already exists when a field is edited, so there is nothing to wait for and the
    // work runs at once, before EditField looks at the error.
    void Defer(std::function<void()> fn) override { fn(); }
    GameObject* ResolveObject(const std::string& ref) override {
        GameObject* go = world_.FindByPath(ref);
        if (!go) Error("no object " + ref + " in the scene");
        return go;
    }
    std::shared_ptr<void> Asset(const std::string& ref, const TypeInfo&) override {
        Error("the inspector does not load data assets (" + ref + ")");
        return nullptr;
    }
    std::string error;

private:
    World& world_;
};

}  // namespace

Inspector::Inspector(SDL_Window* window, void* glContext, World& world) : world_(world) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Without a file name ImGui neither reads nor writes its layout file, so the panels open at
    // the positions Draw gives them.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

// The tap exists only while the panels are visible, and tap_ is 0 when there is none. Lines
// already collected stay in the list when the panels are hidden.
void Inspector::Toggle() {
    visible_ = !visible_;
    if (visible_) {
        tap_ = world_.trace().AddTap([this](const TraceFields& line) {
            lines_.push_back({line.value("k", ""), line.dump()});
            if (lines_.size() > 400) lines_.pop_front();
        });
    } else {
        world_.trace().RemoveTap(tap_);
        tap_ = 0;
    }
}

// The tap's callback captures this, so it is removed before the object goes. The backends are shut
// down before the context they belong to.
Inspector::~Inspector() {
    if (tap_) world_.trace().RemoveTap(tap_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

// While visible, ImGui is shown every event, even those it does not claim. Its capture flags then
// decide mouse and keyboard events, and other kinds, such as window events, are always left to the
// caller.
bool Inspector::Take(const SDL_Event& e) {
    if (!visible_) return false;
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
        default: return false;
    }
}

// Checks run from the component to the field to the text, and each failure returns its message
// before anything is written. Being static, it works without an open inspector.
std::string Inspector::EditField(World& world, GameObject& go, size_t index, const std::string& field,
                                 const std::string& text) {
    const auto& components = go.components();
    if (index >= components.size() || components[index]->destroyed()) return "no such component";
    Component& c = *components[index];
    const TypeInfo* type = TypeOf(world.registry(), c);
    if (!type) return "the component's type is not registered";
    const FieldInfo* f = type->FindField(field);
    if (!f) return type->name + " has no field " + field;
    // Parses without exceptions, giving a discarded value on bad text. The text must be JSON, so a
    // string needs its quotes: "abc" is accepted with them and refused without.
    const Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) return "not a JSON value: " + text;
    EditContext ctx(world);
    // The reader reports problems through ctx instead of throwing them, so the error has to be
    // looked at before the edit is published.
    f->read(type->cast(&c), value, ctx);
    if (!ctx.error.empty()) return ctx.error;
    // An edit is a fact of the run like any input: it goes in the trace.
    world.observations().Publish(observed::FieldEdited{go.path(), type->name, field, text});
    return {};
}

// Draws one object and, if its node is open, its children by recursion. The scene path serves as
// ImGui's id, so siblings with different names keep separate open states.
void Inspector::SceneTree(GameObject& go) {
    const std::string path = go.path();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (go.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (path == selected_) flags |= ImGuiTreeNodeFlags_Selected;
    // ImGui's colour stack must balance, so this push and the pop below test the same condition.
    if (!go.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(140, 140, 140, 255));
    const std::string layer = world_.registry().layerNames().Text(go.layer.get());
    const bool open = ImGui::TreeNodeEx(path.c_str(), flags, "%s  [layer %s]%s", go.name.c_str(), layer.c_str(),
                                        go.activeInHierarchy() ? "" : "  (inactive)");
    if (!go.activeInHierarchy()) ImGui::PopStyleColor();
    // Refers to the last item submitted, so it must come straight after the tree node and before
    // any child is drawn.
    if (ImGui::IsItemClicked()) selected_ = path;
    if (open) {
        for (Transform* t : go.transform().children()) SceneTree(t->gameObject());
        ImGui::TreePop();
    }
}

void Inspector::Components(GameObject& go) {
    ImGui::Text("%s", selected_.c_str());
    const auto& components = go.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.destroyed()) continue;
        const TypeInfo* type = TypeOf(world_.registry(), c);
        if (!type) continue;
        // Scopes widget ids by component index, so two components of the same type on one object
        // do not share their open state or edit boxes.
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::CollapsingHeader(type->name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            void* obj = type->cast(&c);
            for (const FieldInfo& f : type->fields) {
                // Called on the live object, so despite its name it gives the field's current
                // value, which becomes the starting text of an edit.
                const std::string value = f.defaultText ? f.defaultText(obj) : std::string();
                // Names the field being edited by component index and field name, such as 2/speed.
                // Only one can match editing_, so one edit box is open at a time.
                const std::string id = std::to_string(i) + "/" + f.name;
                ImGui::PushID(f.name.c_str());
                if (editing_ == id) {
                    ImGui::SetNextItemWidth(220);
                    // True only when Enter is pressed, so half-typed text is never written to the
                    // field.
                    if (ImGui::InputText(f.name.c_str(), edit_, sizeof edit_, ImGuiInputTextFlags_EnterReturnsTrue)) {
                        editError_ = EditField(world_, go, i, f.name, edit_);
                        // Closes the box on success. After a failure it stays open with the text
                        // and the message, ready to be corrected.
                        if (editError_.empty()) editing_.clear();
                    }
                    if (!editError_.empty()) ImGui::TextColored(ImVec4(1, 0.4f, 0.4f, 1), "%s", editError_.c_str());
                } else {
                    // A mask reads as its layers' names; editing starts from the numbers content writes.
                    const std::string shown = FieldText(world_.registry(), f, obj);
                    ImGui::Text("%s (%s): %s", f.name.c_str(), f.typeName.c_str(), shown.c_str());
                    if (!f.description.empty() && ImGui::IsItemHovered())
                        ImGui::SetTooltip("%s", f.description.c_str());
                    ImGui::SameLine();
                    if (ImGui::SmallButton("edit")) {
                        editing_ = id;
                        editError_.clear();
                        std::snprintf(edit_, sizeof edit_, "%s", value.c_str());
                    }
                }
                ImGui::PopID();
            }
        }
        ImGui::PopID();
    }
}

// ImGui needs this order: both backends start the frame, then ImGui itself, then the windows, then
// Render, whose draw data goes to OpenGL. The window positions apply only on first use, so panels
// that are moved stay where they were put.
void Inspector::Draw() {
    if (!visible_) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420, 520), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Scene (F1 hides)")) {
        for (GameObject* go : world_.roots()) SceneTree(*go);
        for (GameObject* go : world_.persistentRoots()) SceneTree(*go);
    }
    // End is called whatever Begin returned, as ImGui requires for windows; Begin is false when
    // the window is collapsed.
    ImGui::End();
    // Looked up by path for each draw instead of keeping a pointer, so when no object has that
    // path any more the panel simply is not drawn.
    if (GameObject* go = selected_.empty() ? nullptr : world_.FindByPath(selected_)) {
        ImGui::SetNextWindowPos(ImVec2(440, 10), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize(ImVec2(420, 520), ImGuiCond_FirstUseEver);
        if (ImGui::Begin("Components")) Components(*go);
        ImGui::End();
    }
    ImGui::SetNextWindowPos(ImVec2(870, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(400, 300), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Trace")) {
        ImGui::InputText("kind", filter_, sizeof filter_);
        ImGui::BeginChild("lines");
        // The filter must equal the whole kind, not just part of it; an empty filter shows every
        // line kept.
        for (const Line& l : lines_)
            if (filter_[0] == 0 || l.kind == filter_) ImGui::TextUnformatted(l.text.c_str());
        // Runs on each draw, which holds the view at the newest line.
        ImGui::SetScrollHereY(1.0f);
        ImGui::EndChild();
    }
    ImGui::End();
    ImGui::SetNextWindowPos(ImVec2(870, 320), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(400, 200), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Store")) {
        for (const StoreEntry& e : world_.store().All())
            ImGui::Text(
                "%s = %s", e.key.c_str(),
                e.type == StoreEntry::Type::Bool ? (e.value ? "true" : "false") : std::to_string(e.value).c_str());
    }
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace sk
