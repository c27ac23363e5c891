// Joins an MDL model's triangles into strips and fans, which send fewer vertices.
#include <algorithm>
#include <compare>

#include "model/load/mdl.h"

namespace {

// One side of a triangle, in its winding order. Sorted, the triangles that have a given side stand in file order.
struct Side {
    bool faces_front;
    int from;
    int to;
    int triangle;
    int corner;  // where `from` is in the triangle

    auto operator<=>(const Side&) const = default;
};

struct Candidate {
    TriangleRun run;
    std::vector<int> triangles;
};

class RunBuilder {
public:
    explicit RunBuilder(const std::vector<MdlTriangle>& triangles) : triangles_(triangles), used_(triangles.size()) {
        for (int triangle = 0; triangle < std::ssize(triangles); triangle++) {
            for (int corner = 0; corner < 3; corner++) {
                sides_.push_back({triangles[triangle].faces_front, Vertex(triangle, corner),
                                  Vertex(triangle, corner + 1), triangle, corner});
            }
        }
        std::sort(sides_.begin(), sides_.end());
    }

    bool IsUsed(int triangle) const { return used_[triangle]; }

    // The first of the longest runs that start with this triangle. Its triangles count as used from then on.
    TriangleRun TakeLongest(int triangle) {
        Candidate best;
        for (const bool fan : {true, false}) {
            for (int corner = 0; corner < 3; corner++) {
                Candidate candidate = Grow(triangle, corner, fan);
                if (candidate.triangles.size() > best.triangles.size()) best = std::move(candidate);
            }
        }
        for (const int member : best.triangles) used_[member] = true;
        return std::move(best.run);
    }

private:
    int Vertex(int triangle, int corner) const { return triangles_[triangle].vertices[corner % 3]; }

    // The side of the first triangle after `start` that can continue a run over this edge, unless that one is used.
    const Side* FindNeighbour(int start, int from, int to) const {
        const Side wanted = {triangles_[start].faces_front, from, to, start + 1, 0};
        const auto side = std::lower_bound(sides_.begin(), sides_.end(), wanted);
        if (side == sides_.end() || side->faces_front != wanted.faces_front) return nullptr;
        return side->from == from && side->to == to && !used_[side->triangle] ? &*side : nullptr;
    }

    Candidate Grow(int start, int corner, bool fan) {
        Candidate candidate = {{fan, triangles_[start].faces_front, {}}, {start}};
        std::vector<int>& vertices = candidate.run.vertices;
        vertices = {Vertex(start, corner), Vertex(start, corner + 1), Vertex(start, corner + 2)};

        int from = fan ? vertices[0] : vertices[2];
        int to = fan ? vertices[2] : vertices[1];
        while (const Side* const side = FindNeighbour(start, from, to)) {
            vertices.push_back(Vertex(side->triangle, side->corner + 2));
            // A fan keeps its hub; a strip replaces the ends of its open edge in turn.
            (fan || candidate.triangles.size() % 2 == 1 ? to : from) = vertices.back();
            candidate.triangles.push_back(side->triangle);
            used_[side->triangle] = true;
        }
        for (const int member : candidate.triangles) used_[member] = false;
        return candidate;
    }

    const std::vector<MdlTriangle>& triangles_;
    std::vector<bool> used_;
    std::vector<Side> sides_;
};

}  // namespace

std::vector<TriangleRun> BuildTriangleRuns(const std::vector<MdlTriangle>& triangles) {
    RunBuilder builder(triangles);
    std::vector<TriangleRun> runs;
    for (int triangle = 0; triangle < std::ssize(triangles); triangle++) {
        if (!builder.IsUsed(triangle)) runs.push_back(builder.TakeLongest(triangle));
    }
    return runs;
}
