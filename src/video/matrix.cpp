// Building and multiplying transformations.
#include "video/matrix.h"

#include "core/math.h"

// Builds each transformation as a plain value, with no shared state. An element sits at column * 4
// + row and points are columns on the right, so an offset lands in elements 12 to 14. Ortho is
// composed from Scale and Translation through the product at the end.
Matrix Matrix::Translation(Vec3 offset) {
    return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, offset.x, offset.y, offset.z, 1}};
}

Matrix Matrix::Scale(Vec3 factors) {
    return {{factors.x, 0, 0, 0, 0, factors.y, 0, 0, 0, 0, factors.z, 0, 0, 0, 0, 1}};
}

Matrix Matrix::Rotation(float degrees, Vec3 axis) {
    Matrix rotation;
    // No angle or an axis without length gives the identity. The axis is a copy, and the formula
    // below needs it at length 1.
    if (degrees == 0 || VectorNormalize(axis) == 0) return rotation;
    const float sine = std::sin(degrees * kDegreesToRadians);
    const float cosine = std::cos(degrees * kDegreesToRadians);
    for (int column = 0; column < 3; ++column) {
        Vec3 unit;
        unit[column] = 1;
        // Each column is where a unit vector ends up: 90 degrees about z turns (1, 0, 0) into (0,
        // 1, 0).
        const Vec3 turned = unit * cosine + Cross(axis, unit) * sine + axis * (axis[column] * (1 - cosine));
        for (int row = 0; row < 3; ++row) rotation.m[column * 4 + row] = turned[row];
    }
    return rotation;
}

Matrix Matrix::Ortho(float left, float right, float bottom, float top, float z_near, float z_far) {
    // The view looks down negative z, hence the sign: z = -z_near comes out as -1 and z = -z_far
    // as 1. Opposite sides must differ, or Scale gets a division by zero.
    const Vec3 centre = {(left + right) / 2, (bottom + top) / 2, -(z_near + z_far) / 2};
    return Scale({2 / (right - left), 2 / (top - bottom), -2 / (z_far - z_near)}) * Translation(-centre);
}

Matrix Matrix::Frustum(float left, float right, float bottom, float top, float z_near, float z_far) {
    const float width = right - left;
    const float height = top - bottom;
    const float depth = z_far - z_near;
    // The -1 copies -z into w for the later divide.
    return {{2 * z_near / width, 0, 0, 0,                                                     //
             0, 2 * z_near / height, 0, 0,                                                    //
             (right + left) / width, (top + bottom) / height, -(z_far + z_near) / depth, -1,  //
             0, 0, -2 * z_far * z_near / depth, 0}};
}

Matrix operator*(const Matrix& a, const Matrix& b) {
    Matrix product;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[column * 4 + k];
            product.m[column * 4 + row] = sum;
        }
    }
    return product;
}
