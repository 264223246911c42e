#pragma once
// Column-major 4x4 matrices as OpenGL takes them, and the conversion from the engine's
// left-handed world (x right, y up, z forward) to OpenGL's eye space (z towards the viewer).
#include <cmath>

#include "platform/engine/math.h"

namespace sk {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& b) const {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(i, k) * b.at(k, j);
                r.at(i, j) = s;
            }
        return r;
    }

    // Translation, rotation and scale, in that order of application reversed (T * R * S).
    static Mat4 Pose(Vector3 position, Quaternion rotation, Vector3 scale) {
        Mat4 r;
        const Vector3 ax = rotation * Vector3{scale.x, 0, 0};
        const Vector3 ay = rotation * Vector3{0, scale.y, 0};
        const Vector3 az = rotation * Vector3{0, 0, scale.z};
        r.at(0, 0) = ax.x, r.at(1, 0) = ax.y, r.at(2, 0) = ax.z;
        r.at(0, 1) = ay.x, r.at(1, 1) = ay.y, r.at(2, 1) = ay.z;
        r.at(0, 2) = az.x, r.at(1, 2) = az.y, r.at(2, 2) = az.z;
        r.at(0, 3) = position.x, r.at(1, 3) = position.y, r.at(2, 3) = position.z;
        return r;
    }

    // The camera at this pose looking along its forward, into eye space with z flipped.
    static Mat4 View(Vector3 position, Quaternion rotation) {
        const Quaternion inv = rotation.inverse();
        const Vector3 ax = inv * Vector3{1, 0, 0}, ay = inv * Vector3{0, 1, 0}, az = inv * Vector3{0, 0, 1};
        const Vector3 t = inv * (-position);
        Mat4 r;
        r.at(0, 0) = ax.x, r.at(1, 0) = ax.y, r.at(2, 0) = -ax.z;
        r.at(0, 1) = ay.x, r.at(1, 1) = ay.y, r.at(2, 1) = -ay.z;
        r.at(0, 2) = az.x, r.at(1, 2) = az.y, r.at(2, 2) = -az.z;
        r.at(0, 3) = t.x, r.at(1, 3) = t.y, r.at(2, 3) = -t.z;
        return r;
    }

    static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
        const float f = 1.0f / std::tan(fovYDegrees * 0.5f * kDeg2Rad);
        Mat4 r;
        r.at(0, 0) = f / aspect;
        r.at(1, 1) = f;
        r.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
        r.at(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
        r.at(3, 2) = -1;
        r.at(3, 3) = 0;
        return r;
    }

    static Mat4 Orthographic(float halfW, float halfH, float nearZ, float farZ) {
        Mat4 r;
        r.at(0, 0) = 1 / halfW;
        r.at(1, 1) = 1 / halfH;
        r.at(2, 2) = -2 / (farZ - nearZ);
        r.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
        return r;
    }
};

}  // namespace sk
