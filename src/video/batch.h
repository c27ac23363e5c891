// The batcher, through which everything is drawn.
//
// Each Batch_ function makes room for a primitive under the present gl_state and returns its vertices for the caller to
// assign, every one of them, before anything else is drawn. Primitives are drawn in the order they were added, as one
// array for as long as the state stays the same.
//
//     const std::span<Vertex, 4> quad = Batch_Quad();
//     quad[0] = {corner, {0, 0}, color};
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/texcoord.h"
#include "video/gl_state.h"

struct Vertex {
    Vec3 position;
    TexCoord uv;
    Color color = kWhite;
    TexCoord uv2;
};

using VertexIndex = std::uint32_t;

enum class Primitive : std::uint8_t { Triangles, Lines, Points };

// The batch being filled. It is in this header only so that adding to it can be inline.
struct OpenBatch {
    DrawState state;
    Primitive primitive = Primitive::Triangles;
    Vertex* vertices = nullptr;
    VertexIndex* indices = nullptr;
    std::size_t vertex_count = 0;
    std::size_t index_count = 0;
    std::size_t vertex_capacity = 0;
    std::size_t index_capacity = 0;

    struct Room {
        Vertex* vertices;
        VertexIndex* indices;
        VertexIndex first;
    };

    Room Take(Primitive kind, std::size_t more_vertices, std::size_t more_indices) {
        if (state != gl_state || primitive != kind || vertex_count + more_vertices > vertex_capacity ||
            index_count + more_indices > index_capacity) [[unlikely]] {
            Restart(kind, more_vertices, more_indices);
        }
        const Room room = {vertices + vertex_count, indices + index_count, static_cast<VertexIndex>(vertex_count)};
        vertex_count += more_vertices;
        index_count += more_indices;
        return room;
    }

    void Restart(Primitive kind, std::size_t least_vertices, std::size_t least_indices);
};

extern OpenBatch open_batch;

// A convex polygon, or a fan round its first vertex.
inline std::span<Vertex> Batch_Fan(std::size_t count) {
    const std::size_t triangles = count < 3 ? 0 : count - 2;
    const auto [vertices, indices, first] = open_batch.Take(Primitive::Triangles, count, triangles * 3);
    for (VertexIndex i = 0; i < triangles; ++i) {
        indices[i * 3] = first;
        indices[i * 3 + 1] = first + i + 1;
        indices[i * 3 + 2] = first + i + 2;
    }
    return {vertices, count};
}

inline std::span<Vertex, 4> Batch_Quad() { return Batch_Fan(4).first<4>(); }

std::span<Vertex> Batch_Strip(std::size_t count);

// Three vertices a triangle.
std::span<Vertex> Batch_Triangles(std::size_t triangle_count);

// Lines are two pixels wide.
std::span<Vertex, 2> Batch_Line();
std::span<Vertex> Batch_LineLoop(std::size_t count);

std::span<Vertex> Batch_Points(std::size_t count);

// Draws triangles straight from the caller's arrays, under the present gl_state and after what is batched.
void Batch_DrawArrays(std::span<const Vertex> vertices, std::span<const VertexIndex> indices);

// Draws what is batched. Whatever needs that, such as presenting or reading the frame, calls it by itself.
void Batch_Flush();

// Triangles that the driver keeps, for a large mesh that never changes.
class DisplayList {
public:
    DisplayList(std::span<const Vertex> vertices, std::span<const VertexIndex> indices);
    DisplayList(const DisplayList&) = delete;
    DisplayList& operator=(const DisplayList&) = delete;
    ~DisplayList();

    // Under the present gl_state, with one texture.
    void Draw() const;

private:
    unsigned list_ = 0;
};

// How many arrays have gone to the driver since the start.
std::uint64_t Batch_DrawCount();
