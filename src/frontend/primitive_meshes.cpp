/*
 * Builds the unit shapes as plain triangle lists, without an index buffer, so corners shared by
 * triangles are repeated. MakeMesh picks a builder, and each builder appends its corners through
 * Vertex, three per triangle. The order of the calls sets the winding, so swapping two corners
 * would turn a triangle inside out.
 */
#include "frontend/primitive_meshes.h"

#include <cmath>

namespace sk {

namespace {

void Vertex(MeshData& m, float x, float y, float z, float nx, float ny, float nz) {
    m.vertices.insert(m.vertices.end(), {x, y, z, nx, ny, nz});
}

MeshData Cube() {
    MeshData m;
    // Each face: its normal axis and two in-plane axes.
    const float faces[6][9] = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {-1, 0, 0, 0, 0, 1, 0, 1, 0},
                               {0, 1, 0, 0, 0, 1, 1, 0, 0}, {0, -1, 0, 1, 0, 0, 0, 0, 1},
                               {0, 0, 1, 1, 0, 0, 0, 1, 0}, {0, 0, -1, 0, 1, 0, 1, 0, 0}};
    for (const auto& f : faces) {
        const float n[3] = {f[0], f[1], f[2]}, u[3] = {f[3], f[4], f[5]}, v[3] = {f[6], f[7], f[8]};
        auto corner = [&](float a, float b) {
            Vertex(m, 0.5f * (n[0] + a * u[0] + b * v[0]), 0.5f * (n[1] + a * u[1] + b * v[1]),
                   0.5f * (n[2] + a * u[2] + b * v[2]), n[0], n[1], n[2]);
        };
        // Two triangles share the diagonal from (-1, -1) to (1, 1). On the first face corner(-1,
        // -1) gives (0.5, -0.5, -0.5).
        corner(-1, -1), corner(1, -1), corner(1, 1);
        corner(-1, -1), corner(1, 1), corner(-1, 1);
    }
    return m;
}

MeshData Sphere() {
    MeshData m;
    const int rings = 12, sectors = 18;
    auto point = [&](int r, int s) {
        // th runs from the top pole (r = 0) through the equator (r = 6) to the bottom pole (r =
        // 12).
        const float th = static_cast<float>(M_PI) * static_cast<float>(r) / rings;
        const float ph = 2 * static_cast<float>(M_PI) * static_cast<float>(s) / sectors;
        const float x = std::sin(th) * std::cos(ph), y = std::cos(th), z = std::sin(th) * std::sin(ph);
        Vertex(m, 0.5f * x, 0.5f * y, 0.5f * z, x, y, z);
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sectors; ++s) {
            // At the poles one triangle of each pair collapses to nothing, since all sectors meet
            // there.
            point(r, s), point(r + 1, s + 1), point(r + 1, s);
            point(r, s), point(r, s + 1), point(r + 1, s + 1);
        }
    return m;
}

MeshData Cylinder() {
    MeshData m;
    const int sectors = 20;
    for (int s = 0; s < sectors; ++s) {
        const float a0 = 2 * static_cast<float>(M_PI) * static_cast<float>(s) / sectors;
        const float a1 = 2 * static_cast<float>(M_PI) * static_cast<float>(s + 1) / sectors;
        const float x0 = std::cos(a0), z0 = std::sin(a0), x1 = std::cos(a1), z1 = std::sin(a1);
        // Side normals are radial and cap normals vertical, so the rim corners are repeated and
        // the edge stays sharp. Each of the 20 sectors adds 12 vertices, 240 in all.
        Vertex(m, 0.5f * x0, -0.5f, 0.5f * z0, x0, 0, z0), Vertex(m, 0.5f * x1, 0.5f, 0.5f * z1, x1, 0, z1);
        Vertex(m, 0.5f * x1, -0.5f, 0.5f * z1, x1, 0, z1);
        Vertex(m, 0.5f * x0, -0.5f, 0.5f * z0, x0, 0, z0), Vertex(m, 0.5f * x0, 0.5f, 0.5f * z0, x0, 0, z0);
        Vertex(m, 0.5f * x1, 0.5f, 0.5f * z1, x1, 0, z1);
        // The caps.
        Vertex(m, 0, 0.5f, 0, 0, 1, 0), Vertex(m, 0.5f * x1, 0.5f, 0.5f * z1, 0, 1, 0);
        Vertex(m, 0.5f * x0, 0.5f, 0.5f * z0, 0, 1, 0);
        // The lower cap visits the rim in the opposite order to the upper one, so that it faces
        // down.
        Vertex(m, 0, -0.5f, 0, 0, -1, 0), Vertex(m, 0.5f * x0, -0.5f, 0.5f * z0, 0, -1, 0);
        Vertex(m, 0.5f * x1, -0.5f, 0.5f * z1, 0, -1, 0);
    }
    return m;
}

}  // namespace

MeshData MakeMesh(Primitive p) {
    switch (p) {
        case Primitive::Cube: return Cube();
        case Primitive::Sphere: return Sphere();
        case Primitive::Cylinder: return Cylinder();
        // Count has no shape and gets the empty mesh.
        case Primitive::Count: break;
    }
    return {};
}

}  // namespace sk
