#pragma once
// The designer's inspector (--inspector, or F1), in Dear ImGui over the game: the scene tree
// (objects, active state, layer), the selected object's components with their fields as the
// type registry names and shows them (`skirmish types`), edited live through the same field
// write content uses (and traced), the last trace lines filtered by kind, and the store's keys.
#include <deque>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace sk {

class GameObject;
class World;

class Inspector {
public:
    Inspector(SDL_Window* window, void* glContext, World& world);
    ~Inspector();
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    bool visible() const { return visible_; }
    // The selected object's scene path, or empty (none, or the inspector hidden).
    std::string selected() const { return visible_ ? selected_ : std::string(); }
    // Shown, it keeps the last trace lines (a tap that makes every line be built); hidden, none.
    void Toggle();
    // Hands the event to the inspector; true when it takes it (the pointer or keyboard is on it).
    bool Take(const SDL_Event& e);
    // Draws over the frame just drawn.
    void Draw();
    // Writes a field from text as content would; the problem, or empty.
    static std::string EditField(World& world, GameObject& go, size_t component, const std::string& field,
                                 const std::string& json);

private:
    void SceneTree(GameObject& go);
    void Components(GameObject& go);

    World& world_;
    bool visible_ = false;
    int tap_ = 0;
    std::string selected_;  // scene path
    struct Line {
        std::string kind, text;
    };
    std::deque<Line> lines_;
    char filter_[64] = {};
    char edit_[256] = {};
    std::string editing_, editError_;
};

}  // namespace sk
