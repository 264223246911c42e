#include "frontend/primitive_meshes.h"

#include <gtest/gtest.h>

#include <array>

namespace sk {
namespace {

// The renderer culls back faces of the solid shapes, so every triangle must face out of its
// shape (all three are convex around the origin): a triangle wound the other way would vanish
// from view and leave the shape's far side showing through.
TEST(PrimitiveMeshes, EveryTriangleFacesOutOfItsShape) {
    for (const Primitive p : {Primitive::Cube, Primitive::Sphere, Primitive::Cylinder}) {
        const std::vector<float>& v = MakeMesh(p).vertices;
        ASSERT_EQ(v.size() % 18, 0u);
        int checked = 0;
        for (size_t t = 0; t < v.size(); t += 18) {
            using P = std::array<float, 3>;
            const P a{v[t], v[t + 1], v[t + 2]}, b{v[t + 6], v[t + 7], v[t + 8]}, c{v[t + 12], v[t + 13], v[t + 14]};
            const P u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            const P n{u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
            const float area = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
            if (area < 1e-12f) continue;  // the sphere's poles
            const P centroid{(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3};
            EXPECT_GT(n[0] * centroid[0] + n[1] * centroid[1] + n[2] * centroid[2], 0)
                << "primitive " << static_cast<int>(p) << " triangle " << t / 18;
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
}

}  // namespace
}  // namespace sk
