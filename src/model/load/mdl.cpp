// Loads MDL models, and makes the built-in one that stands in for pure effects.
#include "model/load/mdl.h"

#include <cmath>

#include "core/console.h"
#include "core/error.h"

namespace {

// Turns the bytes of an alias model into a cached mesh in two stages. MdlReader walks the data
// once, front to back, and fills an Mdl, checking sizes and vertex numbers on the way. Install
// then uploads the skins, joins the triangles into runs, lays out each pose in the order of those
// runs and stores the result. Skins and poses in an Mdl are views, so the bytes behind them must
// stay alive until Install returns. The built-in effect model fills an Mdl by hand and takes the
// same path from there.
constexpr int kVersion = 6;
constexpr int kMaxSkins = 1024;
constexpr int kSkinHeightLimit = 1024;
constexpr int kVertexLimit = 4096;
constexpr int kTriangleLimit = 8192;
constexpr int kFrameLimit = 2048;
constexpr int kSingle = 0;  // the type of a skin or a frame that is no group

struct Mdl {
    aliasheader_t header;
    Flags<ModelFlag> flags;
    SyncType synctype = SyncType::Together;
    std::vector<MdlSkin> skins;
    std::vector<MdlTexCoord> texcoords;
    std::vector<MdlTriangle> triangles;
    std::vector<AliasFrame> frames;
    std::vector<ByteSpan> poses;  // packed vertices, in the file's order
    Vec3 mins = Splat(255);       // in steps of the scale
    Vec3 maxs = Splat(-255);
};

class MdlReader {
public:
    MdlReader(const model_t& model, ByteSpan data) : name_(model.name.c_str()), in_(data) {}

    // The order of the loops is the file's own. The header comes first, as its skin size and
    // vertex count decide how much the later reads take. The result is moved out, so a reader
    // serves for one call.
    Mdl Read() {
        const auto [numskins, numframes] = ReadHeader();
        for (int i = 0; i < numskins; i++) mdl_.skins.push_back(ReadSkin());
        for (int i = 0; i < mdl_.header.numverts; i++) mdl_.texcoords.push_back({in_.I32() != 0, in_.I32(), in_.I32()});
        for (int i = 0; i < mdl_.header.numtris; i++) mdl_.triangles.push_back(ReadTriangle());
        for (int i = 0; i < numframes; i++) mdl_.frames.push_back(ReadFrame());
        return std::move(mdl_);
    }

private:
    struct Counts {
        int skins;
        int frames;
    };

    // Also fails when the file has ended.
    void Require(bool condition, const char* what) const {
        if (!in_.ok()) Host_Error("model %s is cut short", name_);
        if (!condition) Host_Error("model %s has an invalid %s", name_, what);
    }

    // The lower bound is allowed and the limit is not: with 1 and 2048, frame counts from 1 to
    // 2047 pass.
    void RequireInRange(int value, int low, int limit) const {
        if (value >= low && value < limit) return;
        Host_Error("model %s has an invalid VALUE (%d exceeds %d - %d)\n", name_, value, low, limit);
    }

    Counts ReadHeader() {
        in_.Skip(4);
        const int version = in_.I32();
        if (version != kVersion) Host_Error("%s has wrong version number (%i should be %i)", name_, version, kVersion);

        aliasheader_t& header = mdl_.header;
        header.scale = in_.Vector();
        header.scale_origin = in_.Vector();
        in_.F32();     // the bounding radius
        in_.Vector();  // the eye position
        const int numskins = in_.I32();
        header.skinwidth = in_.I32();
        header.skinheight = in_.I32();
        header.numverts = in_.I32();
        header.numtris = in_.I32();
        const int numframes = in_.I32();
        mdl_.synctype = in_.I32() == 0 ? SyncType::Together : SyncType::Random;
        mdl_.flags = Flags<ModelFlag>::FromBits(in_.U32());
        in_.F32();  // the mean triangle size

        // A packed coordinate goes up to 255. An infinity or NaN in either vector carries through
        // to this sum, so one test covers both.
        Require(IsFinite(header.scale_origin + header.scale * 255), "scale");
        RequireInRange(header.skinheight, 0, kSkinHeightLimit);
        RequireInRange(header.numverts, 0, kVertexLimit);
        RequireInRange(header.numtris, 0, kTriangleLimit);
        RequireInRange(numframes, 1, kFrameLimit);
        if (numskins < 1 || numskins > kMaxSkins) {
            Sys_Error("Mod_LoadAliasModel: Invalid # of skins: %d\nin %s", numskins, name_);
        }
        // A height of zero passes the range test above, but PlaceOnSkin divides by both sizes.
        Require(header.skinwidth > 0 && header.skinheight > 0, "skin size");
        return {numskins, numframes};
    }

    MdlSkin ReadSkin() {
        MdlSkin skin;
        skin.group = in_.I32() != kSingle;
        const int64_t count = skin.group ? in_.I32() : 1;
        Require(count > 0, "skin group");
        if (skin.group) in_.Skip(count * 4);  // the intervals: skins always change ten times a second

        for (int64_t i = 0; i < count; i++) {
            // The product is 64-bit because the width has no upper limit. Testing after each
            // picture stops a false count at the first one that the file can't fill.
            skin.pictures.push_back(in_.Take(int64_t{mdl_.header.skinwidth} * mdl_.header.skinheight));
            Require(in_.ok(), "skin");
        }
        return skin;
    }

    // Rejecting numbers outside 0 to numverts - 1 here lets BuildDrawList index the texcoords, and
    // PosesInDrawOrder the poses, without tests of their own.
    MdlTriangle ReadTriangle() {
        const MdlTriangle triangle = {in_.I32() != 0, {in_.I32(), in_.I32(), in_.I32()}};
        for (const int vertex : triangle.vertices)
            Require(vertex >= 0 && vertex < mdl_.header.numverts, "vertex index");
        return triangle;
    }

    // The low corner is stored before the high one. The box grows to hold the bounds of every
    // frame, not just the first.
    void ReadBounds() {
        mdl_.mins = Min(mdl_.mins, ReadPackedVertex(in_).Position());
        mdl_.maxs = Max(mdl_.maxs, ReadPackedVertex(in_).Position());
    }

    // Returns its name.
    std::string_view ReadPose() {
        const std::string_view name = in_.Name(kFrameNameField);
        mdl_.poses.push_back(in_.Take(mdl_.header.numverts * kPackedVertexSize));
        Require(in_.ok(), "frame");
        return name;
    }

    AliasFrame ReadFrame() {
        AliasFrame frame;
        // Counts the poses before this frame, not the frames: a single frame, a group of three and
        // another single start at poses 0, 1 and 4.
        frame.firstpose = static_cast<int>(mdl_.poses.size());
        if (in_.I32() == kSingle) {
            ReadBounds();
            ReadPose().copy(frame.name, kFrameNameField);
            return frame;
        }
        frame.numposes = in_.I32();
        Require(frame.numposes > 0, "frame group");
        ReadBounds();
        // Takes the whole row of intervals, to leave the reader at the first member, but uses the
        // first one for the entire group. If that is zero, negative or not finite, the default
        // stays.
        const float interval = ByteReader(in_.Take(int64_t{frame.numposes} * 4)).F32();
        if (interval > 0 && std::isfinite(interval)) frame.interval = interval;
        for (int i = 0; i < frame.numposes; i++) {
            in_.Skip(2 * kPackedVertexSize);  // the group's bounds hold for its members
            ReadPose();
        }
        return frame;
    }

    const char* name_;
    ByteReader in_;
    Mdl mdl_;
};

// The triangles as strips and fans, and for each of their vertices its place on the skin and its number in the file.
struct DrawList {
    std::vector<MeshCommand> commands;
    std::vector<TexCoord> texcoords;
    std::vector<int> order;
};

// Half a texel is added to aim at the texel's centre. On a skin 8 wide, a seam vertex with s = 2
// lands at 2.5 / 8 = 0.3125 in a front-facing run and at 6.5 / 8 = 0.8125 in a back-facing one.
TexCoord PlaceOnSkin(const aliasheader_t& header, MdlTexCoord texel, bool faces_front) {
    const int shift = texel.on_seam && !faces_front ? header.skinwidth / 2 : 0;
    return {static_cast<float>((texel.s + 0.5 + shift) / header.skinwidth),
            static_cast<float>((texel.t + 0.5) / header.skinheight)};
}

DrawList BuildDrawList(const Mdl& mdl) {
    DrawList list;
    for (const TriangleRun& run : BuildTriangleRuns(mdl.triangles)) {
        // A run starts where the order ends so far, so runs of 5 and 4 vertices start at 0 and 5.
        list.commands.push_back({run.fan, static_cast<int>(list.order.size()), static_cast<int>(run.vertices.size())});
        for (const int vertex : run.vertices) {
            // A vertex shared by several runs is listed again for each, since its place on the
            // skin depends on the way the run faces. `order` and `texcoords` stay the same length.
            list.order.push_back(vertex);
            list.texcoords.push_back(PlaceOnSkin(mdl.header, mdl.texcoords[vertex], run.faces_front));
        }
    }
    const size_t words = list.commands.size() + 2 * list.order.size() + 1;
    Con_DevPrintf("%3i tri %3zu vert %3zu cmd\n", mdl.header.numtris, list.order.size(), words);
    return list;
}

std::vector<PackedVertex> PosesInDrawOrder(const model_t& model, const Mdl& mdl, const std::vector<int>& order) {
    // A small file can name few vertices very often.
    const int64_t count = std::ssize(mdl.poses) * std::ssize(order);
    // Tested before anything is reserved. With 3 vertices a pose takes 12 bytes in the file, but
    // 1000 triangles can stretch it to 3000 vertices, or 12000 bytes.
    if (count * kPackedVertexSize > Hunk_Available()) Host_Error("model %s is too large", model.name.c_str());

    std::vector<PackedVertex> posedata;
    posedata.reserve(count);
    // Poses follow one another whole, so vertex k of pose p is element p * order.size() + k.
    for (const ByteSpan pose : mdl.poses) {
        for (const int vertex : order) {
            ByteReader in(pose.subspan(vertex * kPackedVertexSize));
            posedata.push_back(ReadPackedVertex(in));
        }
    }
    return posedata;
}

void Install(model_t& model, const Mdl& mdl) {
    aliasheader_t header = mdl.header;
    const MdlSkins skins = UploadMdlSkins(model, mdl.skins, header.skinwidth, header.skinheight);
    // Must be set before StoreMesh, which copies this header into the cache.
    header.external_skin = skins.external;
    const DrawList list = BuildDrawList(mdl);
    const std::vector<PackedVertex> posedata = PosesInDrawOrder(model, mdl, list.order);

    StoreMesh(model, header, MeshArray{&aliasheader_t::skins, skins.textures},
              MeshArray{&aliasheader_t::skinpixels, skins.pixels}, MeshArray{&aliasheader_t::frames, mdl.frames},
              MeshArray{&aliasheader_t::commands, list.commands}, MeshArray{&aliasheader_t::texcoords, list.texcoords},
              MeshArray{&aliasheader_t::posedata, posedata});

    model.type = ModelType::Alias;
    model.alias_kind = AliasKind::Mdl;
    model.flags = mdl.flags;
    model.synctype = mdl.synctype;
    // A group counts as one frame here, however many poses it has.
    model.numframes = static_cast<int>(mdl.frames.size());
    model.mins = header.scale_origin + Multiply(mdl.mins, header.scale);
    model.maxs = header.scale_origin + Multiply(mdl.maxs, header.scale);
}

}  // namespace

void Mod_LoadAliasModel(model_t& model, ByteSpan data) { Install(model, MdlReader(model, data).Read()); }

// One tiny black triangle, which is never drawn: it only gives the effects a place.
void Mod_LoadEffectModel(model_t& model) {
    constexpr int kSkinSize = 8;
    static constexpr uint8_t kSkin[kSkinSize * kSkinSize] = {};
    static constexpr uint8_t kPose[] = {0, 0, 0, 0, 255, 0, 255, 0, 0, 255, 255, 0};

    Mdl mdl;
    mdl.header.scale = {0.0024f, 0.0016f, 0.0004f};
    mdl.header.scale_origin = {-0.5f, -0.2f, 0.198f};
    mdl.header.skinwidth = mdl.header.skinheight = kSkinSize;
    mdl.header.numverts = 3;
    mdl.header.numtris = 1;
    mdl.skins = {{.pictures = {ByteSpan(kSkin)}}};
    mdl.texcoords.resize(3);
    mdl.triangles = {{.vertices = {0, 1, 2}}};
    mdl.frames = {{.name = "frame1"}};
    mdl.poses = {ByteSpan(kPose)};
    // Set by hand, as ReadBounds plays no part here. With the scale and origin above, the box
    // spans -0.5 to 0.112 along the first axis; the defaults would turn it inside out.
    mdl.mins = Splat(0);
    mdl.maxs = Splat(255);
    Install(model, mdl);
}
