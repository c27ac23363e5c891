// The 162 directions that a model vertex names by one byte, and the shading table derived from them.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "core/vec3.h"

inline constexpr int kNumVertexNormals = 162;

// Unit vectors on a spiral from pole to pole. Equal steps in height and the golden angle between turns spread them
// evenly over the sphere.
inline const std::array<Vec3, kNumVertexNormals>& VertexNormals() {
    static const auto normals = [] {
        constexpr double kGoldenAngle = 2.39996322972865332;
        std::array<Vec3, kNumVertexNormals> table;
        for (int i = 0; i < kNumVertexNormals; i++) {
            const double z = 1 - (2 * i + 1.0) / kNumVertexNormals;
            const double radius = std::sqrt(1 - z * z);
            table[i] = {static_cast<float>(radius * std::cos(i * kGoldenAngle)),
                        static_cast<float>(radius * std::sin(i * kGoldenAngle)), static_cast<float>(z)};
        }
        return table;
    }();
    return normals;
}

inline uint8_t NearestVertexNormal(Vec3 direction) {
    const auto& normals = VertexNormals();
    int best = 0;
    for (int i = 1; i < kNumVertexNormals; i++) {
        if (Dot(normals[i], direction) > Dot(normals[best], direction)) best = i;
    }
    return static_cast<uint8_t>(best);
}

inline constexpr int kNumShadeRows = 16;

// Brightness by normal index, from 0.7 (facing away) to 2 (facing the light). Any byte may index it: those that name
// no direction give 1.
using ShadeRow = std::array<float, 256>;

// Row n is for a model turned to a yaw of n * 22.5 degrees, lit from 45 degrees above the world's x axis.
inline const std::array<ShadeRow, kNumShadeRows>& ShadeRows() {
    static const auto rows = [] {
        constexpr float kRadiansPerRow = 6.28318531f / kNumShadeRows;
        constexpr float kShadowDepth = 0.3f;
        std::array<ShadeRow, kNumShadeRows> table;
        for (int row = 0; row < kNumShadeRows; row++) {
            const float yaw = kRadiansPerRow * static_cast<float>(row);
            const Vec3 light = Normalized({std::cos(yaw), -std::sin(yaw), 1});
            table[row].fill(1);
            for (int i = 0; i < kNumVertexNormals; i++) {
                const float facing = Dot(VertexNormals()[i], light);
                table[row][i] += facing > 0 ? facing : facing * kShadowDepth;
            }
        }
        return table;
    }();
    return rows;
}
