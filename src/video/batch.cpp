// Collects primitives into indexed arrays and hands them to the driver.
#include "video/batch.h"

#include <GL/gl.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "video/driver.h"

// Gathers primitives of the same kind and state into one vertex and one index array, so that many
// small shapes cost a single draw. OpenBatch::Take hands out room, and calls Restart when the
// state, the kind or the free space no longer fits; Restart flushes and may move the arrays, so a
// returned span is good only until the next primitive is added. Direct arrays and display lists
// flush first, which keeps everything in the order it was asked for.
OpenBatch open_batch;

namespace {

// Enough to make the cost of a call vanish, and little enough to stay in the processor's cache.
constexpr std::size_t kUsualVertices = 4096;
// No primitive here needs more than three indices a vertex, so at the usual sizes the vertices run
// out first.
constexpr std::size_t kUsualIndices = kUsualVertices * 3;

struct {
    std::vector<Vertex> vertices;
    std::vector<VertexIndex> indices;
    std::uint64_t draw_count = 0;
} store;

// With nothing to draw it leaves the driver's state and the count alone, so needless flushes are
// cheap.
void Draw(const DrawState& state, Primitive primitive, const Vertex* vertices, std::span<const VertexIndex> indices) {
    if (indices.empty()) return;
    Driver_Apply(state);
    Driver_Draw(primitive, vertices, indices);
    ++store.draw_count;
}

// Primitives that share no vertex.
std::span<Vertex> AddSeparate(Primitive primitive, std::size_t count) {
    const OpenBatch::Room room = open_batch.Take(primitive, count, count);
    std::iota(room.indices, room.indices + count, room.first);
    return {room.vertices, count};
}

}  // namespace

// The flush comes first, since the old batch still needs the old state, kind and arrays. It also
// empties the batch, so the arrays need only hold the new primitive: a full batch is drawn and
// refilled, and growth happens only for the first primitive or one larger than the whole array.
// The pointers are fetched again after a resize because the storage may have moved.
void OpenBatch::Restart(Primitive kind, std::size_t least_vertices, std::size_t least_indices) {
    Batch_Flush();
    state = gl_state;
    primitive = kind;
    if (least_vertices > vertex_capacity) {
        vertex_capacity = std::max(least_vertices, kUsualVertices);
        store.vertices.resize(vertex_capacity);
        vertices = store.vertices.data();
    }
    if (least_indices > index_capacity) {
        index_capacity = std::max(least_indices, kUsualIndices);
        store.indices.resize(index_capacity);
        indices = store.indices.data();
    }
}

void Batch_Flush() {
    Draw(open_batch.state, open_batch.primitive, open_batch.vertices, {open_batch.indices, open_batch.index_count});
    open_batch.vertex_count = 0;
    open_batch.index_count = 0;
}

std::span<Vertex> Batch_Strip(std::size_t count) {
    // Avoids wrapping below zero for fewer than three vertices, which still get their room but
    // draw nothing. Five vertices give the triangles 0 1 2, 2 1 3 and 2 3 4.
    const std::size_t triangles = count < 3 ? 0 : count - 2;
    const OpenBatch::Room room = open_batch.Take(Primitive::Triangles, count, triangles * 3);
    for (VertexIndex i = 0; i < triangles; ++i) {
        // Every other triangle has two corners exchanged, so that all face the same way.
        const VertexIndex odd = i & 1;
        room.indices[i * 3] = room.first + i + odd;
        room.indices[i * 3 + 1] = room.first + i + 1 - odd;
        room.indices[i * 3 + 2] = room.first + i + 2;
    }
    return {room.vertices, count};
}

std::span<Vertex> Batch_Triangles(std::size_t triangle_count) {
    return AddSeparate(Primitive::Triangles, triangle_count * 3);
}

std::span<Vertex, 2> Batch_Line() { return AddSeparate(Primitive::Lines, 2).first<2>(); }

std::span<Vertex> Batch_LineLoop(std::size_t count) {
    const OpenBatch::Room room = open_batch.Take(Primitive::Lines, count, count * 2);
    for (VertexIndex i = 0; i < count; ++i) {
        room.indices[i * 2] = room.first + i;
        // The last line returns to the first vertex: three vertices give 0-1, 1-2 and 2-0.
        room.indices[i * 2 + 1] = room.first + (i + 1 < count ? i + 1 : 0);
    }
    return {room.vertices, count};
}

std::span<Vertex> Batch_Points(std::size_t count) { return AddSeparate(Primitive::Points, count); }

// The indices count from the start of the caller's own array, not from the batch.
void Batch_DrawArrays(std::span<const Vertex> vertices, std::span<const VertexIndex> indices) {
    Batch_Flush();
    Draw(gl_state, Primitive::Triangles, vertices.data(), indices);
}

std::uint64_t Batch_DrawCount() { return store.draw_count; }

DisplayList::DisplayList(std::span<const Vertex> vertices, std::span<const VertexIndex> indices) {
    // The list stays 0, which makes drawing and destruction do nothing.
    if (indices.empty()) return;
    // State must change before the list is opened, or the change would be recorded instead of made.
    Batch_Flush();
    Driver_Apply({});
    list_ = glGenLists(1);
    glNewList(list_, GL_COMPILE);
    Driver_Draw(Primitive::Triangles, vertices.data(), indices);
    glEndList();
}

DisplayList::~DisplayList() {
    // A list may outlive the driver, and OpenGL must not be called without its context.
    if (list_ != 0 && Driver_IsReady()) glDeleteLists(list_, 1);
}

void DisplayList::Draw() const {
    if (list_ == 0) return;
    Batch_Flush();
    Driver_Apply(gl_state);
    glCallList(list_);
    ++store.draw_count;
}
