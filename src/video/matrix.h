// 4 x 4 transformations, laid out column by column as OpenGL takes them.
#pragma once

#include <array>

#include "core/vec3.h"

struct Matrix {
    std::array<float, 16> m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    bool operator==(const Matrix&) const = default;

    static Matrix Translation(Vec3 offset);
    // Anticlockwise, seen from where the axis points.
    static Matrix Rotation(float degrees, Vec3 axis);
    static Matrix Scale(Vec3 factors);
    static Matrix Ortho(float left, float right, float bottom, float top, float z_near, float z_far);
    static Matrix Frustum(float left, float right, float bottom, float top, float z_near, float z_far);

    // For placements and views; a projection's divide is left out.
    Vec3 Transform(Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
};

// The right-hand transformation is applied first.
Matrix operator*(const Matrix& a, const Matrix& b);
