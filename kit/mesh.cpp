// Writers of the three mesh formats and of sprites.
#include "kit/mesh.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

#include "model/normals.h"

namespace kit {
namespace {

// Turns meshes and sprites into the bytes of model files, and builds a simple box mesh. The mesh
// writers first pass a mesh through PosesOf, which checks it and flattens its frames into a list
// of poses. An Extent then measures poses and, for MDL and MD2, packs positions into bytes, while
// Normals works out the shading from the triangles. WithSections lays out the formats whose
// headers hold offsets. Mistakes in the input are thrown as std::invalid_argument, so no partial
// file is returned.
constexpr size_t kPoseNameWidth = 16;
constexpr size_t kPathWidth = 64;

using Poses = std::vector<const Pose*>;

void Require(bool condition, const char* complaint) {
    if (!condition) throw std::invalid_argument(complaint);
}

Poses PosesOf(const Cycle<Pose>& frame) {
    // The list points into the frame, which must outlive it.
    Poses poses;
    for (const Pose& pose : frame.members) poses.push_back(&pose);
    return poses;
}

// Every writer starts here, so this is where a mesh is checked.
Poses PosesOf(const Mesh& mesh) {
    // A triangle whose vertices exist means that there is at least one vertex, and so a first
    // position in each pose. The constructor of Extent depends on that.
    Require(!mesh.frames.empty() && !mesh.triangles.empty(), "a mesh needs a frame and a triangle");
    for (const auto& triangle : mesh.triangles) {
        for (const int vertex : triangle) {
            Require(vertex >= 0 && vertex < std::ssize(mesh.vertices), "a triangle names a missing vertex");
        }
    }
    Poses poses;
    for (const Cycle<Pose>& frame : mesh.frames) {
        Require(!frame.members.empty(), "a frame needs a pose");
        for (const Pose* pose : PosesOf(frame)) {
            Require(pose->positions.size() == mesh.vertices.size(), "a pose needs a position for each vertex");
            poses.push_back(pose);
        }
    }
    // The poses come out in playing order, with the members of a group side by side.
    return poses;
}

// The files wind their triangles clockwise.
std::array<int, 3> Clockwise(const std::array<int, 3>& triangle) { return {triangle[0], triangle[2], triangle[1]}; }

std::vector<Vec3> Normals(const Mesh& mesh, const Pose& pose) {
    const std::vector<Vec3>& at = pose.positions;
    std::vector<Vec3> normals(at.size());
    for (const auto& [a, b, c] : mesh.triangles) {
        // The length of the cross product grows with the triangle's area, so large triangles sway
        // a shared normal more. With corners anticlockwise from outside, the sum points outward.
        for (const int vertex : {a, b, c}) normals[vertex] += Cross(at[b] - at[a], at[c] - at[a]);
    }
    for (Vec3& normal : normals) VectorNormalize(normal);
    return normals;
}

// The box around some poses, divided into 255 steps along each axis.
struct Extent {
    Vec3 mins;
    Vec3 maxs;

    // The box starts from a real position, not from zero, so it need not contain the origin. The
    // member mins is declared before maxs, which lets maxs copy it here.
    explicit Extent(const Poses& poses) : mins(poses.front()->positions.front()), maxs(mins) {
        for (const Pose* pose : poses) {
            for (const Vec3 position : pose->positions) {
                mins = Min(mins, position);
                maxs = Max(maxs, position);
            }
        }
    }

    // The radius of a sphere around the origin that holds the whole box. For mins (-16, -16, -24)
    // and maxs (16, 16, 32) it is the length of (16, 16, 32), about 39.2.
    float Radius() const { return VectorLength(Max(-mins, maxs)); }
    // The tiny lower bound keeps Write from dividing by zero on an axis where the poses are flat.
    Vec3 Step() const { return Max((maxs - mins) / 255, Splat(1e-6f)); }

    void Write(Writer& out, Vec3 position, int normal = 0) const {
        // The position must lie inside the box to give 0 to 255. On an axis from 0 to 51 a step is
        // 0.2, so 10 is stored as 50.
        for (int axis = 0; axis < 3; ++axis) out.U8(std::lround((position[axis] - mins[axis]) / Step()[axis]));
        out.U8(normal);
    }
};

void WritePose(Writer& out, const Mesh& mesh, const Pose& pose, const Extent& grid) {
    // Cutting the name to fifteen characters leaves the last byte of the field for the ending
    // zero.
    out.Name(pose.name.substr(0, kPoseNameWidth - 1), kPoseNameWidth);
    const std::vector<Vec3> normals = Normals(mesh, pose);
    for (size_t i = 0; i < normals.size(); ++i) grid.Write(out, pose.positions[i], NearestVertexNormal(normals[i]));
}

// The times at which the members of a group end.
template <typename Member>
void WriteIntervals(Writer& out, const Cycle<Member>& group) {
    // Times add up from the start of the group: three members at 0.1 seconds give 0.1, 0.2 and
    // 0.3.
    for (size_t i = 1; i <= group.members.size(); ++i) out.F32(group.interval * i);
}

// The type word of a skin or a sprite frame, and for a group its count and times.
void WriteCycleHeader(Writer& out, const Cycle<IndexedImage>& cycle) {
    Require(!cycle.members.empty(), "a group needs a picture");
    const bool is_group = cycle.members.size() > 1;
    out.I32(is_group);
    // A lone picture has neither count nor times, only the zero written above.
    if (is_group) WriteIntervals(out.I32(cycle.members.size()), cycle);
}

void WriteMdlFrame(Writer& out, const Mesh& mesh, const Cycle<Pose>& frame, const Extent& grid) {
    // Boxes are stored in steps of the grid for the whole mesh, like the vertices, so the grid
    // must cover every pose of the mesh.
    const auto write_box = [&](const Extent& box) {
        grid.Write(out, box.mins);
        grid.Write(out, box.maxs);
    };
    const bool is_group = frame.members.size() > 1;
    out.I32(is_group);
    if (is_group) {
        out.I32(frame.members.size());
        // A group has a box around all its members, ahead of the box that each member has of its
        // own.
        write_box(Extent(PosesOf(frame)));
        WriteIntervals(out, frame);
    }
    for (const Pose& pose : frame.members) {
        write_box(Extent({&pose}));
        WritePose(out, mesh, pose, grid);
    }
}

// A coordinate of 1 would land one past the last texel, so with a size of 256 it becomes 255 and
// not 256.
int Texel(float coordinate, int size) { return std::clamp(static_cast<int>(coordinate * size), 0, size - 1); }

// Ends a header with the offsets of the sections and of their end, then appends the sections.
Bytes WithSections(Writer header, std::initializer_list<Writer> sections) {
    // The offsets belong to the header too: one for each section and one for the end. A header of
    // 92 bytes with three sections puts the first at 92 + 16 = 108. The header must be otherwise
    // complete when it is passed in.
    size_t offset = header.size() + 4 * (sections.size() + 1);
    for (const Writer& section : sections) {
        header.I32(offset);
        offset += section.size();
    }
    header.I32(offset);
    for (const Writer& section : sections) header.Raw(section.bytes());
    return header.bytes();
}

Bytes Md3Surface(const Mesh& mesh) {
    constexpr float kStepsPerUnit = 64;
    constexpr float kStepsPerRadian = 255 / (2 * std::numbers::pi_v<float>);
    const Poses poses = PosesOf(mesh);
    // Positions are stored as signed 16-bit numbers in steps of 1/64, which reach just under 512
    // units. No coordinate exceeds the radius, so this one test covers them all.
    Require(Extent(poses).Radius() * kStepsPerUnit < 32767, "a mesh is too large for MD3");

    Writer triangles, shaders, coordinates, vertices;
    for (const auto& triangle : mesh.triangles) {
        for (const int vertex : Clockwise(triangle)) triangles.I32(vertex);
    }
    for (const std::string& name : mesh.skin_names) shaders.Name(name, kPathWidth).I32(0);
    for (const TexCoord& vertex : mesh.vertices) coordinates.F32(vertex.s).F32(vertex.t);
    for (const Pose* pose : poses) {
        const std::vector<Vec3> normals = Normals(mesh, *pose);
        for (size_t i = 0; i < normals.size(); ++i) {
            for (int axis = 0; axis < 3; ++axis) vertices.I16(std::lround(pose->positions[i][axis] * kStepsPerUnit));
            // A normal is stored as two angles, the first down from the z axis and the second
            // around it. Rounding can push z slightly past 1, where acos has no value, hence the
            // clamp.
            vertices.U8(std::lround(std::acos(std::clamp(normals[i].z, -1.0f, 1.0f)) * kStepsPerRadian));
            vertices.U8(std::lround(std::atan2(normals[i].y, normals[i].x) * kStepsPerRadian));
        }
    }

    Writer header;
    header.Text("VXP3").Name(mesh.name, kPathWidth).I32(0).I32(poses.size()).I32(mesh.skin_names.size());
    header.I32(mesh.vertices.size()).I32(mesh.triangles.size());
    return WithSections(header, {triangles, shaders, coordinates, vertices});
}

}  // namespace

Mesh BoxMesh(Vec3 mins, Vec3 maxs, uint8_t color) {
    Mesh mesh;
    Pose pose{"box"};
    for (int side = 0; side < 6; ++side) {
        // Sides have four vertices of their own, which keeps the normals flat instead of smoothing
        // them round the box's edges.
        const int axis = side / 2, first = 4 * side;
        const bool is_far = side % 2;
        // The near and far sides swap the two remaining axes, so that both wind anticlockwise when
        // seen from outside.
        const int across = (axis + (is_far ? 1 : 2)) % 3, along = 3 - axis - across;
        for (const TexCoord corner : {TexCoord{0, 1}, TexCoord{1, 1}, TexCoord{1, 0}, TexCoord{0, 0}}) {
            Vec3 position;
            position[axis] = (is_far ? maxs : mins)[axis];
            position[across] = (corner.s == 1 ? maxs : mins)[across];
            // The coordinate t runs down the skin, so its zero is at the high end of the box.
            position[along] = (corner.t == 0 ? maxs : mins)[along];
            mesh.vertices.push_back(corner);
            pose.positions.push_back(position);
        }
        mesh.triangles.push_back({first, first + 1, first + 2});
        mesh.triangles.push_back({first, first + 2, first + 3});
    }
    mesh.frames.emplace_back(pose);
    mesh.skins.emplace_back(IndexedImage(8, 8, color));
    return mesh;
}

Bytes MdlFile(const Mesh& mesh) {
    // One grid serves all the frames, because the header has a single step and origin. Building it
    // also checks the mesh.
    const Extent grid(PosesOf(mesh));
    Require(!mesh.skins.empty() && !mesh.skins[0].members.empty(), "an MDL model needs a skin");
    const int width = mesh.skins[0].members[0].width, height = mesh.skins[0].members[0].height;

    Writer out;
    out.Text("VXPO").I32(6).Vector(grid.Step()).Vector(grid.mins).F32(grid.Radius()).Vector({});
    out.I32(mesh.skins.size()).I32(width).I32(height).I32(mesh.vertices.size()).I32(mesh.triangles.size());
    out.I32(mesh.frames.size()).I32(mesh.random_sync).I32(mesh.flags).F32(1);
    for (const Cycle<IndexedImage>& skin : mesh.skins) {
        WriteCycleHeader(out, skin);
        for (const IndexedImage& picture : skin.members) {
            // Pictures are stored as bare pixels, and only the header gives their size.
            Require(picture.width == width && picture.height == height, "the skins of an MDL model differ in size");
            out.Raw(picture.pixels);
        }
    }
    // No vertex is on the seam, and every triangle faces the front.
    for (const TexCoord& vertex : mesh.vertices) out.I32(0).I32(Texel(vertex.s, width)).I32(Texel(vertex.t, height));
    for (const auto& triangle : mesh.triangles) {
        out.I32(1);
        for (const int vertex : Clockwise(triangle)) out.I32(vertex);
    }
    for (const Cycle<Pose>& frame : mesh.frames) WriteMdlFrame(out, mesh, frame, grid);
    return out.bytes();
}

Bytes Md2File(const Mesh& mesh) {
    constexpr int kSkinSize = 256;  // Nominal: the commands hold the coordinates that are drawn with.
    // MD2 has no groups, so their members become ordinary frames and the intervals are dropped.
    const Poses poses = PosesOf(mesh);

    Writer skins, coordinates, triangles, frames, commands;
    for (const std::string& name : mesh.skin_names) skins.Name(name, kPathWidth);
    for (const TexCoord& vertex : mesh.vertices) {
        coordinates.I16(Texel(vertex.s, kSkinSize)).I16(Texel(vertex.t, kSkinSize));
    }
    for (const auto& triangle : mesh.triangles) {
        const auto [a, b, c] = Clockwise(triangle);
        // Each vertex has just one texture coordinate, so the same three numbers serve for both
        // lists.
        triangles.I16(a).I16(b).I16(c).I16(a).I16(b).I16(c);
        // A positive count starts a strip, here of a single triangle. The zero after the loop ends
        // the list.
        commands.I32(3);
        for (const int vertex : {a, b, c})
            commands.F32(mesh.vertices[vertex].s).F32(mesh.vertices[vertex].t).I32(vertex);
    }
    commands.I32(0);
    for (const Pose* pose : poses) {
        // Unlike in MDL, each frame has a grid of its own, so a small pose gets finer steps.
        const Extent grid({pose});
        WritePose(frames.Vector(grid.Step()).Vector(grid.mins), mesh, *pose, grid);
    }

    Writer header;
    // Frames are equally long, 40 bytes plus 4 for each vertex, so a division gives the size of
    // one.
    header.Text("VXP2").I32(8).I32(kSkinSize).I32(kSkinSize).I32(frames.size() / poses.size());
    header.I32(mesh.skin_names.size()).I32(mesh.vertices.size()).I32(mesh.vertices.size()).I32(mesh.triangles.size());
    header.I32(commands.size() / 4).I32(poses.size());
    return WithSections(header, {skins, coordinates, triangles, frames, commands});
}

Bytes Md3File(const std::vector<Mesh>& surfaces) {
    Require(!surfaces.empty(), "an MD3 model needs a surface");
    std::vector<Poses> by_frame(PosesOf(surfaces.front()).size());
    Writer frames, bodies;
    for (const Mesh& surface : surfaces) {
        const Poses poses = PosesOf(surface);
        Require(poses.size() == by_frame.size(), "the surfaces of an MD3 model differ in their number of poses");
        // Entry i gathers pose i of every surface, so that the frame's box covers the whole model.
        for (size_t i = 0; i < poses.size(); ++i) by_frame[i].push_back(poses[i]);
        // The offsets in a surface count from its own start, so it can be appended without change.
        bodies.Raw(Md3Surface(surface));
    }
    for (const Poses& poses : by_frame) {
        const Extent box(poses);
        frames.Vector(box.mins).Vector(box.maxs).Vector({}).F32(box.Radius());
        // The frame takes its name from the first surface, whatever the others call that pose.
        frames.Name(poses.front()->name.substr(0, kPoseNameWidth - 1), kPoseNameWidth);
    }

    Writer header;
    header.Text("VXP3").I32(15).Zeros(kPathWidth).I32(0).I32(by_frame.size()).I32(0).I32(surfaces.size()).I32(0);
    return WithSections(header, {frames, Writer() /* No tags. */, bodies});
}

Bytes SpriteFile(const Sprite& sprite) {
    Require(!sprite.frames.empty(), "a sprite needs a frame");
    // The frames are written first because the header needs the largest width and height among
    // them.
    Writer frames;
    int width = 0, height = 0;
    for (const Cycle<IndexedImage>& frame : sprite.frames) {
        WriteCycleHeader(frames, frame);
        for (const IndexedImage& picture : frame.members) {
            // The picture's left and top edges, measured from its centre. Division drops the half,
            // so a width of 9 gives -4.
            frames.I32(-picture.width / 2).I32(picture.height / 2).Raw(LmpFile(picture));
            width = std::max(width, picture.width);
            height = std::max(height, picture.height);
        }
    }
    Writer out;
    // Half the diagonal of the largest width and height: 64 by 48 gives 40.
    out.Text("VXSP").I32(1).I32(static_cast<int>(sprite.kind)).F32(std::hypot(width / 2.0f, height / 2.0f));
    out.I32(width).I32(height).I32(sprite.frames.size()).F32(0).I32(sprite.random_sync);
    return out.Raw(frames.bytes()).bytes();
}

}  // namespace kit
