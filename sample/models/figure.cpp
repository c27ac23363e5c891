// Turns lofts into triangles, a skin and frames.
#include "sample/models/figure.h"

#include <bit>
#include <numbers>
#include <stdexcept>

#include "sample/art/canvas.h"

namespace sample::shapes {
namespace {

// Figure gathers bones, lofts and stances, and Build turns them into one mesh. For each loft it
// makes a Surface, which tells where a corner or a point of the skin lies: Patch asks it about
// every texel, and Triangulate asks it for the corners. Both go by the same fractions around and
// along, so the paint and the texture coordinates agree. Corners come out unbent, and Place then
// bends them once for each stance. Bones must be added before frames, because a stance gets its
// size when it is made.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kPatchSize = 32;
constexpr int kPatchMargin = 2;  // Keeps filtering from reaching into the next patch.
constexpr int kPatchSpan = kPatchSize - 2 * kPatchMargin;

// Turns from the axis after `axis` towards the one after that: about z, 90 degrees take (1, 0, 0)
// to (0, 1, 0).
Vec3 TurnAbout(Vec3 point, int axis, float degrees) {
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    const float sine = std::sin(degrees * kPi / 180), cosine = std::cos(degrees * kPi / 180);
    Vec3 turned = point;
    turned[a] = point[a] * cosine - point[b] * sine;
    turned[b] = point[a] * sine + point[b] * cosine;
    return turned;
}

// Roll comes first, then pitch, then yaw. The order matters: a loft is tipped forward first, and
// its yaw then picks the direction in which it leans.
Vec3 Turn(Vec3 point, Vec3 angles) {
    return TurnAbout(TurnAbout(TurnAbout(point, 0, angles[kRoll]), 1, angles[kPitch]), 2, angles[kYaw]);
}

// A loft with its ends closed, as a grid of corners: one row a ring, and one column a side.
class Surface {
public:
    // Needs at least one ring. An open end gets a ring of no width at the same center, which
    // closes it. The caps and the handedness must be settled before the distances, since Corner
    // reads both.
    explicit Surface(const Loft& loft) : loft_(loft), rings_(loft.rings) {
        const int axis = static_cast<int>(loft.axis);
        handedness_ = rings_.back().center[axis] >= rings_.front().center[axis] ? 1 : -1;
        if (rings_.front().first > 0) rings_.insert(rings_.begin(), Ring{rings_.front().center});
        if (rings_.back().first > 0) rings_.push_back({rings_.back().center});

        // Lengths are measured down column 0, caps included. Two rings of half-width 2.6 that
        // stand 1.5 apart, with eight sides, give 0, 2.81, 4.31 and 7.13, so each cap gets its
        // share of the skin.
        for (int row = 1; row < rows(); ++row) {
            distances_.push_back(distances_.back() + VectorLength(Corner(row, 0) - Corner(row - 1, 0)));
        }
    }

    int rows() const { return static_cast<int>(rings_.size()); }
    bool IsPoint(int row) const { return rings_[row].first == 0; }
    float Along(int row) const { return distances_[row] / distances_.back(); }

    // Dividing by the cosine puts the middles of the sides, not the corners, at the half-widths.
    // With four sides the corners land exactly at plus and minus `first` and `second`. Column
    // `sides` is column 0 again after a whole turn.
    Vec3 Corner(int row, int column) const {
        const int axis = static_cast<int>(loft_.axis);
        const float half_side = kPi / static_cast<float>(loft_.sides);
        const float angle = kPi + handedness_ * half_side * static_cast<float>(2 * column + 1);
        Vec3 offset;
        offset[(axis + 1) % 3] = rings_[row].first * std::cos(angle);
        offset[(axis + 2) % 3] = rings_[row].second * std::sin(angle);
        return Turn(rings_[row].center + offset / std::cos(half_side), loft_.turn);
    }

    Spot SpotAt(float around, float along) const {
        const float sides = around * static_cast<float>(loft_.sides), distance = along * distances_.back();
        // At `around` 1 the last side is used at its far edge, as there is no side after it.
        const int column = std::min(static_cast<int>(sides), loft_.sides - 1);
        int row = 0;
        while (row < rows() - 2 && distances_[row + 1] < distance) ++row;

        const Vec3 a = Corner(row, column), b = Corner(row, column + 1);
        const Vec3 c = Corner(row + 1, column + 1), d = Corner(row + 1, column);
        const float across = sides - static_cast<float>(column);
        const float past = distance - distances_[row], ahead = distances_[row + 1] - distance;
        // The normal comes from the diagonals, which still span the face when one of its edges has
        // shrunk to a point. It is the same all over a face.
        return {.at = Lerp(Lerp(a, b, across), Lerp(d, c, across), past / (past + ahead)),
                .normal = Normalized(Cross(c - a, d - b)),
                .around = around,
                .along = along,
                .edge = std::min(past, ahead)};
    }

private:
    // Only a reference, so the loft must outlive the surface. The rings are a copy, because the
    // caps are added to them.
    const Loft& loft_;
    std::vector<Ring> rings_;
    std::vector<float> distances_{0};
    float handedness_;  // Rings may run against the axis, and the faces must still look outward.
};

// A loft's square of the skin.
struct Patch {
    kit::IndexedImage& skin;
    int left;
    int top;

    kit::TexCoord At(float around, float along) const {
        return {(static_cast<float>(left + kPatchMargin) + around * kPatchSpan) / static_cast<float>(skin.width),
                (static_cast<float>(top + kPatchMargin) + along * kPatchSpan) / static_cast<float>(skin.height)};
    }

    void Paint(const Surface& surface, const Material& material) const {
        const auto fraction = [](int texel) {
            // Takes the middle of the texel, and is the inverse of At. Texels 2 to 29 cover the
            // loft, while the margins clamp to 0 or 1 and so repeat its border.
            return std::clamp((static_cast<float>(texel - kPatchMargin) + 0.5f) / kPatchSpan, 0.0f, 1.0f);
        };
        for (int y = 0; y < kPatchSize; ++y) {
            for (int x = 0; x < kPatchSize; ++x) {
                Spot spot = surface.SpotAt(fraction(x), fraction(y));
                // The noise has two coordinates, so y is mixed into both. A face square to any one
                // axis then still varies in both directions. Going by place, not by texel, lets
                // the pattern run on across the seam.
                spot.mottle = 2 * Noise((spot.at.x + spot.at.y * 0.8f) / 4, (spot.at.z - spot.at.y * 0.6f) / 4, 2) - 1;
                spot.grain = 2 * Hash(left + x, top + y) - 1;
                skin.at(left + x, top + y) = material(spot);
            }
        }
    }
};

// Adds the loft's vertices and triangles to the mesh, and returns where the new vertices stand.
std::vector<Vec3> Triangulate(const Loft& loft, const Surface& surface, const Patch& patch, kit::Mesh& mesh) {
    std::vector<Vec3> positions;
    // One column more than there are sides: the seam's corners coincide, but need `around` 0 on
    // one side and 1 on the other.
    std::vector<int> shared(surface.rows() * (loft.sides + 1), -1);
    const auto vertex = [&](int row, int column) {
        int& index = shared[row * (loft.sides + 1) + column];
        // A faceted loft gets new vertices for each face, so no normal is shared between
        // neighbours. The two triangles of a face still share `a` and `c`.
        if (index < 0 || loft.faceted) {
            index = static_cast<int>(mesh.vertices.size());
            const float around = static_cast<float>(column) / static_cast<float>(loft.sides);
            mesh.vertices.push_back(patch.At(around, surface.Along(row)));
            positions.push_back(surface.Corner(row, column));
        }
        return index;
    };
    for (int row = 0; row + 1 < surface.rows(); ++row) {
        for (int column = 0; column < loft.sides; ++column) {
            const int a = vertex(row, column), c = vertex(row + 1, column + 1);
            // Where a row is a point, one triangle of each face has no area and is left out.
            if (!surface.IsPoint(row)) mesh.triangles.push_back({a, vertex(row, column + 1), c});
            if (!surface.IsPoint(row + 1)) mesh.triangles.push_back({a, c, vertex(row + 1, column)});
        }
    }
    return positions;
}

// Both sides are powers of two, so that nothing is resampled.
kit::IndexedImage BlankSkin(size_t patches) {
    const size_t columns = std::min<size_t>(std::bit_ceil(patches), 8);
    // Rounds up twice: 17 patches need 3 rows of 8, which become 4, for a skin of 256 by 128.
    const size_t rows = std::bit_ceil((patches + columns - 1) / columns);
    return {static_cast<int>(columns) * kPatchSize, static_cast<int>(rows) * kPatchSize};
}

}  // namespace

float Track(float t, std::initializer_list<float> keys) {
    const float position = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(keys.size() - 1);
    // Needs two keys or more. At `t` 1 the last pair is used at its end. With keys 0, 8 and 2, a
    // `t` of 0.75 gives position 1.5 and the value 5.
    const size_t key = std::min(static_cast<size_t>(position), keys.size() - 2);
    return std::lerp(keys.begin()[key], keys.begin()[key + 1], position - static_cast<float>(key));
}

float Wave(float turns) { return std::sin(2 * kPi * turns); }

int Figure::AddBone(int parent, Vec3 pivot) {
    bones_.push_back({parent, pivot});
    return static_cast<int>(bones_.size()) - 1;
}

void Figure::Add(int bone, Loft loft) { pieces_.push_back({bone, std::move(loft)}); }

void Figure::AddFrames(Clip clip, int steps, const Bend& bend) {
    if (clip.first != std::ssize(frames_)) throw std::logic_error("a figure's clips must be added in their order");
    for (int frame = 0; frame < clip.count; ++frame) {
        // Eight looped frames run from 0 to 7/8, since the next would equal the first. A single
        // frame played once has no steps, and the maximum avoids dividing by zero.
        bend(frames_.emplace_back(bones_.size()), static_cast<float>(frame) / static_cast<float>(std::max(steps, 1)));
    }
}

// Goes from the bone up to the root. Pivots are given for the unbent figure, so a child's joint
// must be applied before its parent's.
Vec3 Figure::Place(Vec3 point, int bone, const Stance& stance) const {
    for (; bone >= 0; bone = bones_[bone].parent) {
        const Joint& joint = stance[bone];
        point = bones_[bone].pivot + joint.shift + Turn(point - bones_[bone].pivot, joint.angles) * joint.scale;
    }
    return point;
}

kit::Mesh Figure::Build() const {
    const std::vector<Stance> stances = frames_.empty() ? std::vector<Stance>(1, Stance(bones_.size())) : frames_;
    std::vector<kit::Pose> poses(stances.size());
    kit::IndexedImage skin = BlankSkin(pieces_.size());
    kit::Mesh mesh;

    int offset = 0;
    for (const auto& [bone, loft] : pieces_) {
        const Surface surface(loft);
        const Patch patch{skin, offset % skin.width, offset / skin.width * kPatchSize};
        offset += kPatchSize;
        patch.Paint(surface, loft.material);
        for (const Vec3 position : Triangulate(loft, surface, patch, mesh)) {
            // Every pose gets its positions in the order of the mesh's vertices, which ties the
            // two together.
            for (size_t i = 0; i < poses.size(); ++i) poses[i].positions.push_back(Place(position, bone, stances[i]));
        }
    }

    for (kit::Pose& pose : poses) {
        pose.name = "frame" + std::to_string(mesh.frames.size());
        mesh.frames.emplace_back(std::move(pose));
    }
    // The engine takes the first texel for the background, and floods whatever is joined to it.
    skin.at(0, 0) = kit::kTransparent;
    mesh.skins.emplace_back(std::move(skin));
    return mesh;
}

}  // namespace sample::shapes
