#pragma once
// The unit shapes the world is drawn with: a cube of side 1, a sphere and a cylinder of radius
// 0.5 (the cylinder 1 high along y). Positions and normals; every triangle a, b, c is wound so
// that (b - a) x (c - a) points out of the shape, so the renderer can leave back faces undrawn.
#include <vector>

namespace sk {

enum class Primitive { Cube, Sphere, Cylinder, Count };

struct MeshData {
    std::vector<float> vertices;  // x y z nx ny nz per vertex, triangles
};

MeshData MakeMesh(Primitive p);

}  // namespace sk
