/*
 * Measures how far a point is from a collider shape's surface and finds where a ray enters the
 * shape. For boxes and capsules the input is turned by the inverse rotation, so the maths runs
 * along fixed axes; lengths survive the turn, so only the normal is turned back. RayShape uses
 * PointDistance to reject rays that start inside a box or capsule before it calls RayBox or
 * RayCapsule. Neither query reads s.center: origin is taken as the shape's own centre.
 */
#include "platform/physics/shape_geometry.h"

#include <cmath>

namespace sk {

namespace {

float Axis(Vector3 v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }
Vector3 AxisVector(int a) { return a == 0 ? Vector3::right() : a == 1 ? Vector3::up() : Vector3::forward(); }

// Closest point to p on the capsule's core segment, in the shape's frame.
Vector3 SegmentPoint(const ShapeDesc& s, Vector3 local) {
    // Needs a halfSegment of zero or more, as clamp requires ordered bounds; at zero the capsule
    // acts as a sphere.
    float t = std::clamp(Axis(local, s.axis), -s.halfSegment, s.halfSegment);
    return AxisVector(s.axis) * t;
}

// Keeps the stretch of the ray that lies between all three pairs of faces. With half extents of 1,
// a ray from (-3, 0, 0) along +x is between the x faces from t = 2 to t = 4, so it hits at 2 with
// normal -x.
bool RayBox(Vector3 half, Vector3 ro, Vector3 d, float& tHit, Vector3& n) {
    float tNear = -INFINITY, tFar = INFINITY;
    int nearAxis = -1;
    float nearSign = 0;
    for (int a = 0; a < 3; ++a) {
        float o = Axis(ro, a), dir = Axis(d, a), h = Axis(half, a);
        // Parallel to these faces: dividing could give infinities or NaN, and the ray lies between
        // them for its whole length or not at all.
        if (std::fabs(dir) < 1e-12f) {
            if (o < -h || o > h) return false;
            continue;
        }
        float t1 = (-h - o) / dir, t2 = (h - o) / dir;
        float sign = -1;  // entering through the -h face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = a;
            nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar || tFar < 0) return false;
    }
    if (nearAxis < 0 || tNear < 0) return false;  // starts inside
    tHit = tNear;
    n = AxisVector(nearAxis) * nearSign;
    return true;
}

bool RayCapsule(const ShapeDesc& s, Vector3 ro, Vector3 d, float& tHit, Vector3& n) {
    Vector3 e = AxisVector(s.axis);
    float r = s.radius, h = s.halfSegment;
    bool hit = false;
    // The side: an infinite cylinder around the axis, kept where it lies between the caps.
    Vector3 rop = ro - e * Axis(ro, s.axis), dp = d - e * Axis(d, s.axis);
    float A = dp.sqrMagnitude();
    if (A > 1e-12f) {
        float B = Vector3::Dot(rop, dp), C = rop.sqrMagnitude() - r * r;
        // Solves A·t² + 2B·t + C = 0. With r = 1, rop = (-3, 0, 0) and dp = (1, 0, 0), B is -3, C
        // is 8 and disc is 1, so the entry is at t = 2.
        float disc = B * B - A * C;
        if (disc >= 0) {
            float t = (-B - std::sqrt(disc)) / A;
            float y = Axis(ro, s.axis) + t * Axis(d, s.axis);
            if (t >= 0 && y >= -h && y <= h) {
                tHit = t;
                n = (rop + dp * t) / r;
                hit = true;
            }
        }
    }
    // The caps: a cap's hidden half lies inside the side, so the nearest entry is right.
    for (float c : {-h, h}) {
        float t;
        if (RaySphere(e * c, r, ro, d, t) && (!hit || t < tHit)) {
            tHit = t;
            n = (ro + d * t - e * c) / r;
            hit = true;
        }
    }
    return hit;
}

}  // namespace

float PointDistance(const ShapeDesc& s, Vector3 origin, Quaternion rotation, Vector3 p) {
    switch (s.kind) {
        case ShapeKind::Sphere: return (p - origin).magnitude() - s.radius;
        case ShapeKind::Box: {
            Vector3 l = rotation.inverse() * (p - origin);
            // For half extents of 1, a point at (3, 0, 0) gives q = (2, -1, -1) and distance 2;
            // one at (0.5, 0, 0) gives q = (-0.5, -1, -1) and -0.5, the way out through the
            // nearest face.
            Vector3 q{std::fabs(l.x) - s.halfExtents.x, std::fabs(l.y) - s.halfExtents.y,
                      std::fabs(l.z) - s.halfExtents.z};
            Vector3 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f), std::max(q.z, 0.0f)};
            float inside = std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
            return outside.magnitude() + inside;
        }
        case ShapeKind::Capsule: {
            Vector3 l = rotation.inverse() * (p - origin);
            return (l - SegmentPoint(s, l)).magnitude() - s.radius;
        }
        case ShapeKind::None: break;
    }
    return INFINITY;
}

bool RayShape(const ShapeDesc& s, Vector3 origin, Quaternion rotation, Vector3 rayOrigin, Vector3 dir,
              float maxDistance, float& distance, Vector3& normal) {
    if (s.kind == ShapeKind::None) return false;
    float t = 0;
    Vector3 n;
    bool hit = false;
    if (s.kind == ShapeKind::Sphere) {
        hit = RaySphereShape(origin, s.radius, rayOrigin, dir, t);
        if (hit) n = SphereEntryNormal(origin, s.radius, rayOrigin, dir, t);
    } else {
        if (PointDistance(s, origin, rotation, rayOrigin) < 0) return false;
        // In the shape's own frame.
        Quaternion inv = rotation.inverse();
        Vector3 ro = inv * (rayOrigin - origin), d = inv * dir;
        hit = s.kind == ShapeKind::Box ? RayBox(s.halfExtents, ro, d, t, n) : RayCapsule(s, ro, d, t, n);
        if (hit) n = rotation * n;
    }
    // A hit exactly at maxDistance counts. On a miss, distance and normal keep the caller's
    // values.
    if (!hit || t > maxDistance) return false;
    distance = t;
    normal = n.normalized();
    return true;
}

}  // namespace sk
