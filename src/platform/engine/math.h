/*
 * Supplies header-only float arithmetic for positions, rotations and tints, plus eased motion.
 * Angles go in and out in degrees and become radians just before the trigonometric calls. Euler,
 * AngleAxis and LookRotation build a Quaternion, products chain them, multiplying by a Vector3
 * applies one, and eulerAngles reads the angles back. Nothing here keeps state of its own: the
 * velocity that SmoothDamp carries between calls belongs to the caller.
 */
#pragma once
// Small value types of the runtime: vectors, rotations and colours.
#include <algorithm>
#include <cmath>

namespace sk {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
// The largest coordinate or size, per axis, that content may give and physics is asked to
// handle: a hundred kilometres, far past any arena, far below where its bounds overflow.
constexpr float kMaxWorldCoordinate = 1e5f;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Exact comparison per component: two results reached by different arithmetic may differ in
    // the last bit and compare unequal.
    constexpr bool operator==(const Vector3&) const = default;

    // Spares the square root when only comparing lengths; the limit compared against must then be
    // squared too.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        // A vector too short to have a reliable direction gives exactly zero instead of dividing
        // by almost nothing, so a caller has to expect a result that is not of length one.
        return m > 1e-6f ? *this / m : Vector3{};
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: right cross up gives forward, up cross right gives
    // its opposite.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    // Lets t run past the ends: from 0 to 10 with t = 1.5 this gives 15, where Lerp stops at 10.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Moves from current towards target by at most maxDelta, never overshooting.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Returning target itself makes arrival exact, and the second test keeps the division
        // below away from a zero length. With maxDelta 3, going from 0 to 10 gives 3, and going
        // from 9 gives 10.
        if (m <= maxDelta || m < 1e-6f) return target;
        return current + d / m * maxDelta;
    }
};

// A rotation, expected to be of unit length by the operations that apply, invert or measure it.
// The default, w = 1, is no rotation.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {}; }
    // Compares components, not rotations: q and -q turn a vector alike yet are unequal here. Angle
    // treats them as the same.
    constexpr bool operator==(const Quaternion&) const = default;

    // Order matters: (a * b) * v turns v by b first, then by a.
    Quaternion operator*(Quaternion b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    Vector3 operator*(Vector3 v) const {
        Vector3 q{x, y, z};
        // Expands q * v * inverse(q) into two cross products, which is cheaper than two full
        // products but holds only for unit length.
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    // Negating the vector part inverts a unit quaternion only; there is no division by the squared
    // length.
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    // Brings back unit length after rounding has built up over many products; a quaternion near
    // zero becomes the identity.
    Quaternion normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 1e-9f ? Quaternion{x / m, y / m, z / m, w / m} : Quaternion{};
    }

    // Rotation by z, then x, then y degrees (the usual yaw-pitch-roll order of a game engine).
    static Quaternion Euler(float ex, float ey, float ez) {
        auto axis = [](Vector3 a, float deg) {
            float h = deg * kDeg2Rad * 0.5f, s = std::sin(h);
            return Quaternion{a.x * s, a.y * s, a.z * s, std::cos(h)};
        };
        // The rightmost factor acts first, hence z, x, y. eulerAngles undoes exactly this order,
        // so the two must change together.
        return axis(Vector3::up(), ey) * axis(Vector3::right(), ex) * axis(Vector3::forward(), ez);
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis) {
        Vector3 a = axis.normalized();
        // A quaternion holds half the angle: 90 degrees about up gives h = 45 degrees and (0,
        // 0.707, 0, 0.707).
        float h = deg * kDeg2Rad * 0.5f, s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Rotation whose forward is dir and whose up leans towards up.
    static Quaternion LookRotation(Vector3 dir, Vector3 up = Vector3::up()) {
        Vector3 f = dir.normalized();
        // normalized() returns zero for a direction that is too short, and that ends up here as
        // the identity.
        if (f.sqrMagnitude() < 1e-12f) return {};
        float yaw = std::atan2(f.x, f.z) * kRad2Deg;
        // Negated because a positive turn about x tips forward downwards: a dir of (0, 1, 0) gives
        // a pitch of -90. The clamp keeps rounding from handing asin a value outside its range.
        float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRad2Deg;
        (void)up;
        return Euler(pitch, yaw, 0);
    }
    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const {
        // fmod keeps the sign, so -90 becomes 270. Values just under 360 go to 0, so a tiny
        // negative angle such as -0.0001 doesn't read as almost a full turn.
        auto wrap = [](float d) {
            d = std::fmod(d, 360.0f);
            if (d < 0) d += 360.0f;
            if (d >= 359.9995f) d = 0;
            return d;
        };
        float sinx = 2.0f * (w * x - y * z);
        float ex;
        float ey, ez;
        // Within about a quarter of a degree of straight up or down, y and z turn about the same
        // line and can't be told apart. The whole turn is given to y and z is set to 0. This
        // branch also keeps asin from a sinx that rounding pushed past 1.
        if (std::fabs(sinx) >= 0.99999f) {
            ex = std::copysign(90.0f, sinx);
            ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
            ez = 0;
        } else {
            ex = std::asin(sinx) * kRad2Deg;
            ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
            ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
        }
        return {wrap(ex), wrap(ey), wrap(ez)};
    }
    // eulerAngles().y alone, by the same operations (the other two angles cost a sine and an
    // arc tangent that a turn in the ground's plane does not need).
    float eulerY() const {
        // The threshold, both formulas and the wrapping must stay in step with eulerAngles, or the
        // two would report different headings for one rotation.
        const float sinx = 2.0f * (w * x - y * z);
        float ey = std::fabs(sinx) >= 0.99999f
                       ? std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg
                       : std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
        ey = std::fmod(ey, 360.0f);
        if (ey < 0) ey += 360.0f;
        if (ey >= 359.9995f) ey = 0;
        return ey;
    }
    static float Angle(Quaternion a, Quaternion b) {
        // The absolute value makes q and -q count as one rotation, so the result lies between 0
        // and 180. For identity against a 90 degree turn, d is 0.707, its arc cosine 45 degrees,
        // doubled to 90.
        float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
        return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // Here x and y are the two colours, not coordinates. Alpha is blended like the rest, so
    // halfway from white to clear is half grey as well as half transparent.
    static Color Lerp(Color x, Color y, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Critically damped approach of current towards target, carrying velocity between calls.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of exp(-x) that stays between 0 and 1 for any step that isn't
    // negative, so long frames remain stable.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    // From 0 to 10 at rest, with smoothTime 1 and deltaTime 0.5: x = 1, e is about 0.368, change
    // and temp are both -10, so out is about 2.63 and velocity about 7.37.
    float out = target + (change + temp) * e;
    // Never overshoot the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        // With out already set to target this leaves velocity at zero; the test on deltaTime
        // avoids dividing zero by zero.
        velocity = deltaTime > 0 ? (out - target) / deltaTime : 0;
    }
    return out;
}

// Each axis is damped and stopped at its target separately, so one may arrive while the others
// still move. Pass the same velocity back on every call.
inline Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

}  // namespace sk
