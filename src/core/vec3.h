// Points, directions and Euler angles, as values.
#pragma once

#include <cmath>

// As angles, the components are pitch, yaw and roll in degrees.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    // Any axis other than 0 or 1 selects z, so an index outside 0 to 2 goes unnoticed.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    // Exact comparison with no tolerance: a vector holding a NaN differs even from itself, and -0
    // equals 0.
    constexpr bool operator==(const Vec3&) const = default;

    // The operand is a copy and the whole sum is built before it is assigned, so adding a vector
    // to itself works.
    constexpr Vec3& operator+=(Vec3 v) { return *this = {x + v.x, y + v.y, z + v.z}; }
    constexpr Vec3& operator-=(Vec3 v) { return *this = {x - v.x, y - v.y, z - v.z}; }
    constexpr Vec3& operator*=(float s) { return *this = {x * s, y * s, z * s}; }
    constexpr Vec3& operator/=(float s) { return *this = {x / s, y / s, z / s}; }
};

// Indices into a Vec3 of angles.
inline constexpr int kPitch = 0;
inline constexpr int kYaw = 1;
inline constexpr int kRoll = 2;

// Both operands arrive by value, so the compound operator changes a local copy and the caller's
// vector stays as it was.
constexpr Vec3 operator+(Vec3 a, Vec3 b) { return a += b; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return a -= b; }
constexpr Vec3 operator-(Vec3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Vec3 operator*(Vec3 v, float s) { return v *= s; }
constexpr Vec3 operator*(float s, Vec3 v) { return v *= s; }
constexpr Vec3 operator/(Vec3 v, float s) { return v /= s; }

constexpr Vec3 Splat(float value) { return {value, value, value}; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters, since swapping the operands flips the sign: {1, 0, 0} with {0, 1, 0} gives {0, 0,
// 1}.
constexpr Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// The fraction is not clamped, so values outside 0 to 1 extrapolate.
constexpr Vec3 Lerp(Vec3 from, Vec3 to, float fraction) { return from + (to - from) * fraction; }

// Component by component.
constexpr Vec3 Multiply(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr Vec3 Min(Vec3 a, Vec3 b) { return {b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y, b.z < a.z ? b.z : a.z}; }
constexpr Vec3 Max(Vec3 a, Vec3 b) { return {b.x > a.x ? b.x : a.x, b.y > a.y ? b.y : a.y, b.z > a.z ? b.z : a.z}; }

inline bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline float VectorLength(Vec3 v) { return std::sqrt(Dot(v, v)); }

// Scales to unit length and returns the former length. The zero vector stays as it is.
inline float VectorNormalize(Vec3& v) {
    const float length = VectorLength(v);
    // For example, {3, 0, 4} returns 5 and becomes about {0.6, 0, 0.8}.
    if (length != 0) v *= 1 / length;
    return length;
}

inline Vec3 Normalized(Vec3 v) {
    VectorNormalize(v);
    return v;
}
