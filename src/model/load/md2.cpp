// Loads MD2 models, whose files bring their own strips and fans.
#include <cmath>

#include "core/error.h"
#include "model/load/mesh_block.h"

namespace {

// Checks an MD2 file and gathers its parts in vectors, which StoreMesh then puts into the model.
// Load reads the header first, because it narrows the file to its stated length and sets the
// counts and offsets that the later steps use. Frames, drawing commands and skins follow, and the
// model's own fields are set last. Geometry that does not hold together ends in Sys_Error, while a
// skin that is not found does not.
constexpr int kVersion = 8;
constexpr int kMaxFileSize = 4296635;
constexpr int kMaxTriangles = 4096;
constexpr int kMaxVertices = 2048;
constexpr int kMaxFrames = 1024;
constexpr int kMaxSkins = 32;
constexpr int kSkinNameField = 64;
constexpr int kTriangleSize = 12;
constexpr int kDrawVertexSize = 12;

// The header's words after the version, in their order.
struct FileHeader {
    int skin_width, skin_height, frame_size;
    int numskins, numverts, numtexcoords, numtris, numcommandwords, numframes;
    int skins_at, texcoords_at, triangles_at, frames_at, commands_at, end;
};

// Rounds towards zero, so -24.7 becomes -24 and 24.7 becomes 24.
Vec3 Truncated(Vec3 v) { return {std::trunc(v.x), std::trunc(v.y), std::trunc(v.z)}; }

class Md2Loader {
public:
    // Keeps a pointer into the model's name for messages, so the name must not change while the
    // loader is at work.
    Md2Loader(model_t& model, ByteSpan data) : model_(model), name_(model.name.c_str()), file_(data) {}

    void Load() {
        ReadHeader();
        CheckTriangles();
        for (int frame = 0; frame < header_.numframes; frame++) ReadFrame(frame);
        ReadCommands();
        // Textures are looked up only after all the geometry has passed its checks.
        const std::vector<int> skins = FindSkins();

        Md2Header stored;
        stored.numverts = header_.numverts;
        stored.numtris = header_.numtris;
        StoreMesh(model_, stored, MeshArray{&Md2Header::skins, skins}, MeshArray{&Md2Header::frames, frames_},
                  MeshArray{&Md2Header::commands, commands_}, MeshArray{&Md2Header::draw_vertices, draw_vertices_},
                  MeshArray{&Md2Header::vertices, vertices_});

        model_.type = ModelType::Alias;
        model_.alias_kind = AliasKind::Md2;
        model_.synctype = SyncType::Random;
        model_.numframes = header_.numframes;
        model_.mins = Truncated(mins_);
        model_.maxs = Truncated(maxs_);
    }

private:
    void Require(bool condition) const {
        if (!condition) Sys_Error("%s is not a valid model", name_);
    }

    void RequireCount(int count, int low, int high, const char* what) const {
        if (count < low || count > high) Sys_Error("%s has invalid number of %s: %i", name_, what, count);
    }

    void RequireIndex(int index, int count) const {
        if (index < 0 || index >= count) Sys_Error("%s has invalid vertex indices", name_);
    }

    ByteReader Section(int64_t offset, int64_t count, int64_t record_size) const {
        // The product is formed in 64 bits, so large counts from the file do not wrap round before
        // the range is tested.
        const ByteReader section = file_.Slice(offset, count * record_size);
        Require(section.ok());
        return section;
    }

    void ReadHeader() {
        ByteReader in = file_;
        in.Skip(4);
        const int version = in.I32();
        if (version != kVersion) Sys_Error("%s has wrong version number (%i should be %i)", name_, version, kVersion);
        // The braces are evaluated from left to right, so the fifteen words land in the struct in
        // file order. A field that is moved in FileHeader would silently get another word.
        header_ = {in.I32(), in.I32(), in.I32(), in.I32(), in.I32(), in.I32(), in.I32(), in.I32(),
                   in.I32(), in.I32(), in.I32(), in.I32(), in.I32(), in.I32(), in.I32()};
        Require(in.ok() && header_.end <= kMaxFileSize);
        // From here on every section is cut from this shorter view, so nothing past the stated end
        // can be read. It also fails when the data is shorter than the header claims.
        file_ = Section(0, header_.end, 1);
        for (const int offset :
             {header_.skins_at, header_.texcoords_at, header_.triangles_at, header_.frames_at, header_.commands_at}) {
            // Holds for every section, even for the skins of a model that has none.
            Require(offset > 0 && offset < header_.end);
        }
        // The number of texture coordinates needs no test of its own: with a count of 0 or less,
        // RequireIndex refuses every index into them.
        RequireCount(header_.numtris, 1, kMaxTriangles, "triangles");
        RequireCount(header_.numverts, 1, kMaxVertices, "vertices");
        RequireCount(header_.numframes, 1, kMaxFrames, "frames");
        RequireCount(header_.numskins, 0, kMaxSkins, "skins");
    }

    // The commands are what is drawn, but a file with bad triangles is not to be trusted.
    void CheckTriangles() const {
        ByteReader in = Section(header_.triangles_at, header_.numtris, kTriangleSize);
        // The triangles are only checked, not stored. Each is six 16-bit numbers: three vertices,
        // then three texture coordinates.
        while (in.remaining() > 0) {
            for (int corner = 0; corner < 3; corner++) RequireIndex(in.I16(), header_.numverts);
            for (int corner = 0; corner < 3; corner++) RequireIndex(in.I16(), header_.numtexcoords);
        }
    }

    void ReadFrame(int64_t number) {
        // The step between frames is the header's frame size, not one worked out from the vertex
        // count. As the frame number is 64 bits wide, the offset is too.
        ByteReader in = Section(header_.frames_at + number * header_.frame_size, 1, header_.frame_size);
        Md2Frame& frame = frames_.emplace_back(Md2Frame{in.Vector(), in.Vector()});
        in.Name(kFrameNameField).copy(frame.name, kFrameNameField);
        for (int i = 0; i < header_.numverts; i++) {
            // All frames go into one array, one after another. With 100 vertices a frame, vertex 5
            // of frame 2 is element 205.
            vertices_.push_back(ReadPackedVertex(in));
            const Vec3 position = Multiply(vertices_.back().Position(), frame.scale) + frame.translate;
            // The reader fails here if the frame size is too small for the number of vertices.
            Require(in.ok() && IsFinite(position));
            // The box grows over all frames, so one box holds the model in any pose.
            mins_ = Min(mins_, position);
            maxs_ = Max(maxs_, position);
        }
    }

    void ReadCommands() {
        ByteReader in = Section(header_.commands_at, header_.numcommandwords, 4);
        // The end of the section reads as the closing 0.
        while (const int64_t word = in.I32()) {
            // The size of the word is the number of vertices, and its sign tells a strip from a
            // fan. A word of -5 is a fan of five vertices, which take 60 bytes. In 64 bits even
            // the lowest 32-bit value has a valid absolute value.
            ByteReader vertices(in.Take(std::abs(word) * kDrawVertexSize));
            Require(in.ok() && std::abs(word) >= 3);
            // Stored before its vertices are added, so that the current length of the array is the
            // index of its first vertex.
            commands_.push_back({word < 0, static_cast<int>(draw_vertices_.size()), static_cast<int>(std::abs(word))});
            while (vertices.remaining() > 0) {
                const Md2DrawVertex vertex = {{vertices.F32(), vertices.F32()}, vertices.I32()};
                Require(std::isfinite(vertex.texcoord.s) && std::isfinite(vertex.texcoord.t));
                RequireIndex(vertex.index, header_.numverts);
                draw_vertices_.push_back(vertex);
            }
        }
    }

    // Tries the name in the file, then the model's name with ".pcx" added, then its name before
    // the dot. Only the first search complains, and the result is 0 if the last one finds nothing.
    int FindSkin(std::string_view name) const {
        ModelPictures& pictures = Mod_Pictures();
        if (const int texnum = pictures.FindTexture(name, {.mipmap = true, .complain = true})) return texnum;
        if (const int texnum = pictures.FindTexture(model_.name + ".pcx", {.mipmap = true})) return texnum;
        return pictures.FindTexture(NameBeforeDot(model_), {.mipmap = true});
    }

    std::vector<int> FindSkins() const {
        // Every name gives one entry, found or not, so an entry's place matches the skin number in
        // the file.
        ByteReader in = Section(header_.skins_at, header_.numskins, kSkinNameField);
        std::vector<int> skins;
        while (in.remaining() > 0) skins.push_back(FindSkin(in.Name(kSkinNameField)));
        return skins;
    }

    model_t& model_;
    const char* name_;
    ByteReader file_;
    FileHeader header_ = {};
    std::vector<Md2Frame> frames_;
    std::vector<PackedVertex> vertices_;
    std::vector<MeshCommand> commands_;
    std::vector<Md2DrawVertex> draw_vertices_;
    // The box starts inside out, so the first vertex sets both corners.
    Vec3 mins_ = Splat(INFINITY);
    Vec3 maxs_ = Splat(-INFINITY);
};

}  // namespace

void Mod_LoadMd2Model(model_t& model, ByteSpan data) { Md2Loader(model, data).Load(); }
