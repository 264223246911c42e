#pragma once
// Draws the world from the game's main camera: every collider shape and renderer as a lit,
// instanced primitive, coloured by what it is (materials and their textures as colours, enemies
// tinted by hit points and falling when dead, coins, cones, checkpoints, the car with turning
// wheels). Renderers are drawn when the engine's visibility pass says a camera sees them.
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "frontend/gl_math.h"
#include "frontend/gl_program.h"
#include "frontend/primitive_meshes.h"
#include "platform/engine/math.h"

namespace sk {

class Camera;
class CarWheel;
class Collider;
class Component;
class GameObject;
class Renderer;
class World;

struct WorldFlash {
    Vector3 position;
    Color color;
    float size = 0.3f;
    double until = 0;  // real seconds of the window's clock
};

class WorldRenderer {
public:
    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Clears to the sky and draws the scene into the current viewport (aspect: its width over
    // height); now is the window's clock in seconds, for the flashes and falls.
    void Draw(World& world, float aspect, double now);
    void AddFlash(const WorldFlash& f) { flashes_.push_back(f); }
    // The inspector's selection: its colliders outlined, a sensor's rings on the ground.
    void SetSelection(const std::string& path) { selection_ = path; }
    // The camera the last Draw used, or null when the scene has none.
    Camera* camera() const { return camera_; }
    // Whether the last Draw showed a world (a camera's, or the chase view of a car).
    bool showedWorld() const { return camera_ || chase_; }
    // Instances drawn by the last Draw.
    size_t instancesDrawn() const { return drawn_; }

private:
    struct Instance {
        Mat4 model;
        Color color;
    };
    struct Batch {
        std::vector<Instance> opaque, translucent;
    };
    void Add(Primitive p, const Mat4& model, Color c);
    void AddShape(GameObject& go, Vector3 centre, Quaternion rotation, Vector3 size, Primitive p, Color c);
    void AddCollider(Collider& c, double now);
    void AddRenderer(Renderer& r, double now);
    void AddWheels(World& world);
    Color ColourOf(GameObject& go, double now, Quaternion& fall);
    void Flush(bool translucent);
    void AddGizmos(World& world);
    bool OwnBody(GameObject& go) const;

    GlProgram program_;
    GLint viewProj_ = -1, lightDir_ = -1;
    GLuint vao_[static_cast<int>(Primitive::Count)] = {};
    GLuint mesh_[static_cast<int>(Primitive::Count)] = {};
    GLuint instances_[static_cast<int>(Primitive::Count)] = {};
    GLsizei vertexCount_[static_cast<int>(Primitive::Count)] = {};
    size_t capacity_[static_cast<int>(Primitive::Count)] = {};
    Batch batches_[static_cast<int>(Primitive::Count)];
    std::vector<WorldFlash> flashes_;
    // When each enemy was first seen dead, for its fall; the hit points it had at its fullest.
    std::unordered_map<const Component*, double> deathSeen_;
    std::unordered_map<const Component*, float> fullHitPoints_;
    // Reused lists of the frame's components.
    std::vector<Collider*> colliders_;
    std::vector<Renderer*> renderers_;
    std::vector<CarWheel*> wheels_;
    Camera* camera_ = nullptr;
    const Component* viewer_ = nullptr;
    bool chase_ = false;
    // The chase view's frustum (a x + b y + c z + d >= 0 inside, normalised), for culling there.
    float frustum_[6][4] = {};
    std::string selection_;
    size_t drawn_ = 0;
};

// The camera the game draws with: tagged "MainCamera", else the first enabled one. Read only: it
// asks the engine's visibility pass without creating it.
Camera* MainCameraOf(World& world);

}  // namespace sk
