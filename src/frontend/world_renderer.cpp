/*
 * Draws the world as plain coloured shapes with instanced OpenGL calls. Draw picks the view, then
 * goes through colliders, renderers, wheels, the selected object's gizmos and the flashes; each
 * shape ends in Add, which queues a matrix and a colour by primitive and opacity. Flush uploads,
 * draws and empties the queues, solid ones first so that the translucent ones blend over them. The
 * view state (viewer_, chase_, frustum_) must be set before anything is queued, because the adding
 * methods read it. A GL context has to be current from construction to destruction.
 */
#include "frontend/world_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "level_flow/kdr_cash_coin.h"
#include "level_flow/kdr_general_check_point.h"
#include "level_flow/kdr_general_finish_point.h"
#include "level_flow/kdr_general_obstacal_prop.h"
#include "platform/engine/world.h"
#include "platform/kits/car/car_controller.h"
#include "platform/kits/car/car_wheel.h"
#include "platform/kits/shooter/character_damage.h"
#include "platform/kits/shooter/player_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/render_visibility.h"
#include "platform/render/renderer.h"
#include "shooting/kdr_custom_weapon_pick_up.h"
#include "shooting/kdr_sensore.h"
#include "shooting/kdr_spawnpoint.h"

namespace sk {

namespace {

// The locations must match the constructor's attribute setup. A mat4 takes four of them, 2 to 5,
// which is why the colour sits at 6.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vNormal = mat3(aModel) * aNormal;
    vColor = aColor;
    gl_Position = uViewProj * aModel * vec4(aPos, 1.0);
}
)";

// Because of abs, a face turned away from the light is as bright as one turned towards it.
// Brightness runs from 0.38 side-on to 1 face-on, provided uLight has unit length.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLight;
out vec4 fragColor;
void main() {
    float d = abs(dot(normalize(vNormal), uLight));
    fragColor = vec4(vColor.rgb * (0.38 + 0.62 * d), vColor.a);
}
)";

constexpr Color kSky{0.55f, 0.72f, 0.88f, 1};

// A texture name as a colour: the same name always gives the same colour, so switching a
// material's texture shows as a change of colour.
Color NameColour(const std::string& name) {
    // 32-bit FNV-1a, so the colour does not depend on the standard library's hash. Each of the
    // three low bytes makes one channel between 0.35 and 0.85: a byte of 51 gives 0.35 + 0.5 * 0.2
    // = 0.45.
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    auto part = [&](int shift) { return 0.35f + 0.5f * static_cast<float>((h >> shift) & 0xff) / 255.0f; };
    return {part(0), part(8), part(16), 1};
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// The visibility component's choice comes first, then the first camera tagged MainCamera, then the
// first camera found. Null means the world has none, and Draw then looks for a car to follow.
Camera* MainCameraOf(World& world) {
    if (auto* v = world.Find<RenderVisibility>())
        if (Camera* c = v->MainCamera()) return c;
    Camera* first = nullptr;
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

WorldRenderer::WorldRenderer() : program_(kVertex, kFragment) {
    viewProj_ = program_.Uniform("uViewProj");
    lightDir_ = program_.Uniform("uLight");
    for (int i = 0; i < static_cast<int>(Primitive::Count); ++i) {
        MeshData m = MakeMesh(static_cast<Primitive>(i));
        // A vertex is six floats, position then normal; the stride of 6 and the normal's offset of
        // 3 floats below rest on that.
        vertexCount_[i] = static_cast<GLsizei>(m.vertices.size() / 6);
        glGenVertexArrays(1, &vao_[i]);
        glBindVertexArray(vao_[i]);
        glGenBuffers(1, &mesh_[i]);
        // glVertexAttribPointer ties an attribute to the buffer bound at that moment. The mesh
        // buffer must therefore be bound for attributes 0 and 1, and the instance buffer for 2 to
        // 6.
        glBindBuffer(GL_ARRAY_BUFFER, mesh_[i]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(float)), m.vertices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
        glGenBuffers(1, &instances_[i]);
        glBindBuffer(GL_ARRAY_BUFFER, instances_[i]);
        // GL takes a matrix attribute as four vec4 columns, here at byte offsets 0, 16, 32 and 48,
        // so the matrix has to stay the first member of Instance.
        for (int col = 0; col < 4; ++col) {
            glEnableVertexAttribArray(static_cast<GLuint>(2 + col));
            glVertexAttribPointer(static_cast<GLuint>(2 + col), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(col * 4 * sizeof(float)));
            // A divisor of 1 moves on once per instance; without it each vertex would read a
            // different matrix.
            glVertexAttribDivisor(static_cast<GLuint>(2 + col), 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(offsetof(Instance, color)));
        glVertexAttribDivisor(6, 1);
        batches_[i].opaque.reserve(1024);
        batches_[i].translucent.reserve(256);
    }
    glBindVertexArray(0);
}

WorldRenderer::~WorldRenderer() {
    for (int i = 0; i < static_cast<int>(Primitive::Count); ++i) {
        glDeleteBuffers(1, &instances_[i]);
        glDeleteBuffers(1, &mesh_[i]);
        glDeleteVertexArrays(1, &vao_[i]);
    }
}

void WorldRenderer::Add(Primitive p, const Mat4& model, Color c) {
    // The chase view has no visibility results of the engine's (the scene has no camera), so
    // what lies outside its frustum is left out here: each shape's bounding sphere against the
    // six planes. The unit shapes fit in a sphere of radius 0.87 (the cube's half diagonal).
    if (chase_) {
        const Vector3 at{model.at(0, 3), model.at(1, 3), model.at(2, 3)};
        // A rotation keeps lengths, so the length of a column is the scale on that axis. Scales of
        // 2, 1 and 4 give a radius of 0.87 * 4 = 3.48.
        auto column = [&](int c) {
            return std::sqrt(model.at(0, c) * model.at(0, c) + model.at(1, c) * model.at(1, c) +
                             model.at(2, c) * model.at(2, c));
        };
        const float radius = 0.87f * std::max({column(0), column(1), column(2)});
        // Draw scales the planes to unit normals pointing inwards, so the sum is a distance in
        // world units. With a radius of 3.48, a centre 4 outside any plane is dropped and one 3
        // outside is kept.
        for (const auto& f : frustum_)
            if (f[0] * at.x + f[1] * at.y + f[2] * at.z + f[3] < -radius) return;
    }
    // Alpha alone picks the pass: a checkpoint's 0.3 is blended, 1 is solid.
    Batch& b = batches_[static_cast<int>(p)];
    (c.a < 0.99f ? b.translucent : b.opaque).push_back({model, c});
}

// The size is the full extent, not the half: callers double half extents and radii before passing
// them.
void WorldRenderer::AddShape(GameObject& go, Vector3 centre, Quaternion rotation, Vector3 size, Primitive p, Color c) {
    Add(p, Mat4::Pose(centre, rotation, size), c);
}

// The first match wins, so the order of the tests matters. A player stays blue whether or not it
// has a CharacterDamage, and only other characters show damage and death. The fall is the identity
// except for the dead, and callers multiply it in front of the object's own rotation.
Color WorldRenderer::ColourOf(GameObject& go, double now, Quaternion& fall) {
    fall = Quaternion::identity();
    if (auto* d = go.GetComponentInParent<CharacterDamage>()) {
        if (go.GetComponentInParent<PlayerController>()) return {0.2f, 0.45f, 0.95f, 1};
        // Full health is learnt as the highest value seen so far, starting from 0. A character
        // first seen at 100 and now at 40 has a share of 0.4; one first seen at 40 counts as full
        // there.
        float& full = fullHitPoints_[d];
        full = std::max(full, d->hitPoints);
        const float share = full > 0 ? std::clamp(d->hitPoints / full, 0.0f, 1.0f) : 0.0f;
        if (d->dead()) {
            // The fall is timed from the first frame that found the character dead. At 0.3 after
            // it t is 0.5 and the tilt 85 * 0.25 = 21.25 degrees; from 0.6 on it stays at 85.
            auto [it, fresh] = deathSeen_.try_emplace(d, now);
            const float t = std::clamp(static_cast<float>(now - it->second) / 0.6f, 0.0f, 1.0f);
            fall = Quaternion::AngleAxis(85 * t * t, d->transform().right());
            return {0.35f, 0.3f, 0.3f, 1};
        }
        // Full health is a strong red; each hit turns it darker and greyer.
        return Color::Lerp({0.3f, 0.25f, 0.25f, 1}, {0.92f, 0.16f, 0.12f, 1}, share);
    }
    if (go.GetComponentInParent<PlayerController>()) return {0.2f, 0.45f, 0.95f, 1};
    if (go.GetComponent<KDR_CashCoin>()) return {1.0f, 0.82f, 0.1f, 1};
    if (go.GetComponentInParent<KDR_General_Obstacal_Prop>()) return {1.0f, 0.45f, 0.05f, 1};
    if (go.GetComponentInParent<KDR_General_CheckPoint>()) return {0.2f, 0.9f, 0.35f, 0.3f};
    if (go.GetComponentInParent<KDR_FininshPoint_Piller>() || go.GetComponentInParent<KDR_General_FinishPoint>())
        return {0.95f, 0.95f, 0.95f, 1};
    if (go.GetComponentInParent<CarController>()) return {0.15f, 0.3f, 0.8f, 1};
    if (go.GetComponentInParent<KDR_CustomWeaponPickUp>()) return {0.1f, 0.85f, 0.9f, 1};
    // Either colour has an alpha of 0.35, so a spawn point is drawn in the blended pass.
    if (auto* s = go.GetComponent<KDR_Spawnpoint>())
        return s->IsPawnPointAvailable() ? Color{0.3f, 0.9f, 0.3f, 0.35f} : Color{0.9f, 0.3f, 0.9f, 0.35f};
    return {0.72f, 0.72f, 0.7f, 1};
}

// The body the camera looks out of (a first-person player's) would fill the view from inside.
bool WorldRenderer::OwnBody(GameObject& go) const {
    // The check for null matters: an object without a player above it also yields null, and would
    // otherwise match whenever the camera is not under a player.
    return viewer_ && go.GetComponentInParent<PlayerController>() == viewer_;
}

void WorldRenderer::AddCollider(Collider& c, double now) {
    GameObject& go = c.gameObject();
    if (OwnBody(go)) return;
    // A renderer on the same object draws it, when the engine says a camera sees it.
    if (go.GetComponent<Renderer>()) return;
    // AddWheels draws wheels itself; drawing them here as well would double them.
    if (go.GetComponent<CarWheel>()) return;
    const Transform& t = c.transform();
    const ShapeDesc s = c.WorldShape(t.lossyScale());
    Quaternion fall;
    Color colour = ColourOf(go, now, fall);
    // Triggers become see-through so they do not hide what is inside. Colours that are already
    // translucent keep their own alpha, and coins stay solid.
    if (c.isTrigger && colour.a > 0.99f && !go.GetComponent<KDR_CashCoin>()) colour.a = 0.25f;
    // The fall comes first in the product, so it tilts about a world axis after the object's own
    // rotation. The centre below turns with it, and the body topples about its transform's
    // position instead of its middle.
    const Quaternion rot = fall * t.rotation();
    const Vector3 centre = t.position() + rot * s.center;
    switch (s.kind) {
        // Half extents are compared, so ground means less than 0.6 high and more than 10 wide both
        // ways. The alpha test keeps a large flat trigger from turning solid.
        case ShapeKind::Box:
            // The ground and floors: a darker, greener grey than walls.
            if (s.halfExtents.y < 0.3f && s.halfExtents.x > 5 && s.halfExtents.z > 5 && colour.a > 0.99f)
                colour = {0.45f, 0.55f, 0.42f, 1};
            AddShape(go, centre, rot, s.halfExtents * 2, Primitive::Cube, colour);
            break;
        case ShapeKind::Sphere:
            AddShape(go, centre, rot, Vector3::one() * (2 * s.radius), Primitive::Sphere, colour);
            break;
        case ShapeKind::Capsule: {
            Vector3 axis{0, 0, 0};
            (s.axis == 0 ? axis.x : s.axis == 2 ? axis.z : axis.y) = 1;
            // The cylinder primitive stands along y: a quarter turn about z lays it along x, one
            // about x lays it along z.
            Quaternion toAxis = s.axis == 0   ? Quaternion::AngleAxis(90, {0, 0, 1})
                                : s.axis == 2 ? Quaternion::AngleAxis(90, {1, 0, 0})
                                              : Quaternion::identity();
            const Vector3 along = rot * axis * s.halfSegment;
            // A capsule is a cylinder between two spheres centred on its ends. With radius 0.5 and
            // halfSegment 0.5, the cylinder is 1 high, the spheres sit 0.5 either side of the
            // centre, and the whole is 2 long.
            AddShape(go, centre, rot * toAxis, {2 * s.radius, 2 * s.halfSegment, 2 * s.radius}, Primitive::Cylinder,
                     colour);
            AddShape(go, centre + along, rot, Vector3::one() * (2 * s.radius), Primitive::Sphere, colour);
            AddShape(go, centre - along, rot, Vector3::one() * (2 * s.radius), Primitive::Sphere, colour);
            break;
        }
        case ShapeKind::None: break;
    }
}

void WorldRenderer::AddRenderer(Renderer& r, double now) {
    // With no camera of the game's, the engine sees nothing; the chase view shows everything.
    if (!r.isVisible() && !chase_) return;
    GameObject& go = r.gameObject();
    if (OwnBody(go)) return;
    if (go.GetComponent<CarWheel>()) return;
    Quaternion fall;
    Color colour = ColourOf(go, now, fall);
    // A plain white material keeps the colour ColourOf chose. Any other replaces its red, green
    // and blue but multiplies the alphas, so a see-through object stays see-through.
    if (r.material) {
        Color m = r.material->color;
        if (!r.material->mainTexture.empty()) m = Times(m, NameColour(r.material->mainTexture));
        if (!(m == Color::white())) colour = Times(m, {1, 1, 1, colour.a});
    }
    if (auto* sprite = go.GetComponent<SpriteRenderer>()) colour = Times(colour, sprite->color);
    const Transform& t = r.transform();
    const Quaternion rot = fall * t.rotation();
    Primitive p = Primitive::Cube;
    // The centre is not turned by the fall here, so a dead character with a renderer tilts about
    // its middle, unlike in AddCollider.
    Vector3 centre = r.boundsCenter();
    Vector3 size = r.boundsSize();
    // The renderer's shape follows its collider where it has one (a coin's sphere, a capsule).
    if (auto* c = go.GetComponent<Collider>()) {
        const ShapeDesc s = c->WorldShape(t.lossyScale());
        if (s.kind == ShapeKind::Sphere) p = Primitive::Sphere;
        if (s.kind == ShapeKind::Capsule) p = Primitive::Cylinder;
    }
    if (go.GetComponent<KDR_CashCoin>()) {
        // A coin stands on its edge, as a flat disc.
        p = Primitive::Cylinder;
        // For a size of 1 by 1 the disc is 1 across and 0.15 thick; the quarter turn about x
        // points its flat faces along the coin's z.
        const float d = std::max(size.x, size.y);
        AddShape(go, centre, rot * Quaternion::AngleAxis(90, {1, 0, 0}), {d, d * 0.15f, d}, p, colour);
        return;
    }
    AddShape(go, centre, rot, size, p, colour);
}

void WorldRenderer::AddWheels(World& world) {
    world.CollectObjectsOfType(wheels_);
    for (CarWheel* w : wheels_) {
        const Transform& t = w->transform();
        const float d = 2 * w->radius;
        // The wheel's object turns with steering and spins with the road; its axle is its x.
        const Quaternion rot = t.rotation() * Quaternion::AngleAxis(90, {0, 0, 1});
        // The tyre is 0.3 wide and the spoke 0.32, so the spoke stands out 0.01 on each side and
        // is not buried in the tyre.
        AddShape(w->gameObject(), t.position(), rot, {d, 0.3f, d}, Primitive::Cylinder, {0.12f, 0.12f, 0.12f, 1});
        // A light spoke across the tyre shows it turning.
        AddShape(w->gameObject(), t.position(), t.rotation(), {0.32f, d * 0.95f, d * 0.18f}, Primitive::Cube,
                 {0.8f, 0.8f, 0.8f, 1});
    }
}

void WorldRenderer::AddGizmos(World& world) {
    // With nothing selected, or a path that no longer finds an object, no gizmo is drawn.
    if (selection_.empty()) return;
    GameObject* go = world.FindByPath(selection_);
    if (!go) return;
    // The alpha puts the shell in the blended pass, so the object inside still shows. Its size is
    // 0.1 over the shape's, 0.05 a side, which keeps the two surfaces from coinciding.
    const Color outline{1, 0.9f, 0.1f, 0.55f};
    for (Collider* c : go->GetComponents<Collider>()) {
        const Transform& t = c->transform();
        const ShapeDesc s = c->WorldShape(t.lossyScale());
        const Vector3 centre = t.position() + t.rotation() * s.center;
        // A shell a little larger than the shape, seen through.
        if (s.kind == ShapeKind::Box)
            Add(Primitive::Cube, Mat4::Pose(centre, t.rotation(), s.halfExtents * 2 + Vector3::one() * 0.1f), outline);
        else if (s.kind == ShapeKind::Sphere || s.kind == ShapeKind::Capsule)
            Add(Primitive::Sphere,
                Mat4::Pose(centre, t.rotation(), Vector3::one() * (2 * (s.radius + s.halfSegment) + 0.1f)), outline);
    }
    if (auto* sensor = go->GetComponent<KDR_Sensore>()) {
        const Vector3 at = sensor->transform().position();
        // Flat discs, 0.05 thick and as wide as each radius reaches. Comparing floats for equality
        // works because r is a copy of one of the two; if both are equal, both discs get the outer
        // colour.
        for (float r : {sensor->OuterRadious, sensor->InerRadious})
            Add(Primitive::Cylinder, Mat4::Pose(at, Quaternion::identity(), {2 * r, 0.05f, 2 * r}),
                r == sensor->OuterRadious ? Color{0.2f, 0.6f, 1, 0.18f} : Color{1, 0.3f, 0.2f, 0.22f});
    }
}

void WorldRenderer::Flush(bool translucent) {
    for (int i = 0; i < static_cast<int>(Primitive::Count); ++i) {
        std::vector<Instance>& list = translucent ? batches_[i].translucent : batches_[i].opaque;
        if (list.empty()) continue;
        glBindVertexArray(vao_[i]);
        glBindBuffer(GL_ARRAY_BUFFER, instances_[i]);
        const size_t bytes = list.size() * sizeof(Instance);
        // The buffer only ever grows, at least doubling: 1000 bytes needed with room for 600 makes
        // it 1200. The buffer's name stays the same, so the attribute pointers set in the
        // constructor still hold.
        if (bytes > capacity_[i]) {
            capacity_[i] = std::max(bytes, capacity_[i] * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_[i]), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.data());
        glDrawArraysInstanced(GL_TRIANGLES, 0, vertexCount_[i], static_cast<GLsizei>(list.size()));
        drawn_ += list.size();
        // Without this the same instances would be drawn again next frame; clearing keeps the
        // vector's memory for reuse.
        list.clear();
    }
}

void WorldRenderer::Draw(World& world, float aspect, double now) {
    glClearColor(kSky.r, kSky.g, kSky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawn_ = 0;
    camera_ = MainCameraOf(world);
    chase_ = false;
    Vector3 eye;
    Quaternion look;
    float fov = 60, nearZ = 0.3f, farZ = 1000, orthoSize = 5;
    bool ortho = false;
    viewer_ = nullptr;
    if (camera_) {
        // Set only when the camera hangs under a player; OwnBody then leaves out that player's
        // shapes.
        viewer_ = camera_->gameObject().GetComponentInParent<PlayerController>();
        const Transform& ct = camera_->transform();
        eye = ct.position(), look = ct.rotation();
        fov = camera_->fieldOfView, ortho = camera_->orthographic, orthoSize = camera_->orthographicSize;
        // The near plane is kept above 0 and the far plane at least 1 beyond it, so the projection
        // never divides by a zero depth range.
        nearZ = std::max(camera_->nearClipPlane, 0.01f), farZ = std::max(camera_->farClipPlane, nearZ + 1);
    } else if (CarController* car = world.FindObjectOfType<CarController>()) {
        // A scene with a car and no camera of its own (the driving scene) is watched from
        // behind the car; the game's own cameras and visibility are left alone.
        const Transform& t = car->transform();
        Vector3 forward = t.forward();
        forward.y = 0;
        // A car pointing straight up or down has no level direction left, and normalising a zero
        // vector would give no usable one, so the world's forward stands in.
        forward = forward.sqrMagnitude() > 1e-6f ? forward.normalized() : Vector3::forward();
        const Vector3 target = t.position() + forward * 4 + Vector3{0, 0.5f, 0};
        // For a car at the origin facing +z the eye is at (0, 4, -9) and looks at (0, 0.5, 4).
        eye = t.position() - forward * 9 + Vector3{0, 4, 0};
        look = Quaternion::LookRotation((target - eye).normalized());
        chase_ = true;
    } else {
        // With neither a camera nor a car only the cleared sky is left; nothing has been queued
        // yet.
        return;
    }
    const Mat4 view = Mat4::View(eye, look);
    const Mat4 proj = ortho ? Mat4::Orthographic(orthoSize * aspect, orthoSize, nearZ, farZ)
                            : Mat4::Perspective(fov, aspect, nearZ, farZ);
    const Mat4 vp = proj * view;
    if (chase_)
        for (int i = 0; i < 6; ++i) {
            // Gribb and Hartmann: the clip planes are the last row plus or minus each other row.
            const int row = i / 2;
            // Planes come in pairs, one per row: i = 0 and 1 are row 3 plus and minus row 0, 2 and
            // 3 use row 1, 4 and 5 use row 2.
            const float sign = i % 2 ? -1.0f : 1.0f;
            float len = 0;
            for (int c = 0; c < 4; ++c) {
                frustum_[i][c] = vp.at(3, c) + sign * vp.at(row, c);
                if (c < 3) len += frustum_[i][c] * frustum_[i][c];
            }
            // Only the first three numbers form the normal, but all four are divided by its
            // length, which turns the plane's sum into the true distance that Add compares with a
            // radius.
            len = std::sqrt(len);
            for (float& v : frustum_[i]) v /= len > 0 ? len : 1;
        }

    world.CollectObjectsOfType(colliders_);
    for (Collider* c : colliders_) AddCollider(*c, now);
    world.CollectObjectsOfType(renderers_);
    for (Renderer* r : renderers_) AddRenderer(*r, now);
    AddWheels(world);
    AddGizmos(world);
    std::erase_if(flashes_, [now](const WorldFlash& f) { return f.until < now; });
    for (const WorldFlash& f : flashes_)
        Add(Primitive::Sphere, Mat4::Pose(f.position, Quaternion::identity(), Vector3::one() * f.size), f.color);
    // Enemies seen dead are forgotten once they are gone.
    if (deathSeen_.size() > 256) deathSeen_.clear();
    // Keeps the map from growing without end. After a clear, ColourOf takes each character's
    // current hit points as its full health.
    if (fullHitPoints_.size() > 4096) fullHitPoints_.clear();

    program_.Use();
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, vp.m);
    // The shader uses the dot product as it is, so the light has to be of unit length.
    const Vector3 light = Vector3{0.35f, 0.85f, -0.4f}.normalized();
    glUniform3f(lightDir_, light.x, light.y, light.z);
    glEnable(GL_DEPTH_TEST);
    // The solid shapes are closed, so their far sides are never seen: not rasterising them halves
    // the software rasteriser's work. The view's z flip mirrors the world, so outward faces
    // arrive clockwise. Seen-through shapes keep both sides (a camera inside a trigger's box
    // still sees it).
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    Flush(false);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent shapes are still tested against the solid ones but write no depth, so they do
    // not cut each other out. They are drawn in batch order, not sorted by distance.
    glDepthMask(GL_FALSE);
    Flush(true);
    // The mask also governs glClear; left off, the next frame's depth clear would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace sk
