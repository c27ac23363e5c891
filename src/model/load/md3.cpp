// Loads MD3 models: their surfaces, and the ".skin" files that give each surface further textures.
#include <algorithm>
#include <cmath>

#include "core/console.h"
#include "core/error.h"
#include "core/files.h"
#include "model/load/mesh_block.h"

namespace {

// Reads an MD3 file into arrays that all surfaces share, and hands them to StoreMesh. Load takes
// the frame count and bounds from the file header, lists the skin files, then reads the surfaces
// one by one, each giving the distance to the next. Every surface owns a run of skin slots, filled
// at first with the texture of its own shader. The skin files are read last, because they replace
// slots by surface name and so need all surfaces in place.
constexpr int kNameField = 64;
constexpr int kFrameSize = 56;
constexpr int kSurfaceHeaderSize = 108;
constexpr int kTriangleSize = 12;
constexpr int kTexCoordSize = 8;
constexpr int kVertexSize = 8;
constexpr float kStepsPerUnit = 64;
constexpr size_t kMaxSkinFiles = 16;

// A surface's counts and offsets, in their order in the file. The offsets count from the surface's start.
struct SurfaceHeader {
    int numframes, numshaders, numverts, numtris;
    int triangles_at, shaders_at, texcoords_at, vertices_at, end;
};

// In the order of their slots: the default one, then the others as the search path lists them.
std::vector<std::string> ListSkinFiles(const model_t& model) {
    const std::string stem(COM_StripExtension(model.name));
    std::vector<std::string> files = COM_ListFiles(stem + "*.skin");
    const auto standard = std::find_if(files.begin(), files.end(), [&](const std::string& file) {
        return EqualsNoCase(file, stem + "_default.skin");
    });
    // Moves the default file to the front and keeps the order of the rest: a, default, c becomes
    // default, a, c.
    if (standard != files.end()) std::rotate(files.begin(), standard, standard + 1);
    // Cut only after the default has been moved, so that it is never among the files dropped.
    files.resize(std::min(files.size(), kMaxSkinFiles));
    Con_DevPrintf("Found %zu skins files...\n", files.size());
    return files;
}

// A surface without a shader name gets the plain texture, and a name that leads to no image gives
// 0.
int FindShaderTexture(const std::string& shader) {
    if (shader.empty()) return Mod_Pictures().PlainTexture();

    Con_DevPrintf("Loading %s skin...\n", shader.c_str());
    const std::string file(COM_SkipPath(shader));
    // For "models/a/skin.tga" this tries "skin.tga", then the whole path, then "progs/skin.tga",
    // and the first hit wins.
    for (const std::string& name : {file, shader, "progs/" + file}) {
        if (const int texnum = Mod_Pictures().FindTexture(name, {.mipmap = true})) {
            Con_DevPrintf("Load texture OK!\n");
            return texnum;
        }
    }
    Con_DevPrintf("Load texture failed!\n");
    return 0;
}

class Md3Loader {
public:
    Md3Loader(model_t& model, ByteSpan data) : model_(model), file_(data) {}

    void Load() {
        ByteReader in = file_;
        // Fields that are not used must still be read or skipped, as each read takes up where the
        // last one ended.
        in.Skip(4 + 4 + kNameField + 4);  // magic, version, name, flags
        header_.numframes = in.I32();
        in.I32();  // the number of tags
        const int numsurfaces = in.I32();
        in.I32();  // the number of skins
        const int frames_at = in.I32();
        in.I32();  // where the tags are
        int64_t surface_at = in.I32();
        Require(in.ok() && header_.numframes > 0 && numsurfaces >= 0);

        // All frame records must lie within the file, but the bounds are those of the first frame
        // alone.
        ByteReader frames = Section(file_, frames_at, header_.numframes, kFrameSize);
        const Vec3 mins = frames.Vector();
        const Vec3 maxs = frames.Vector();
        Require(IsFinite(mins) && IsFinite(maxs));

        const std::vector<std::string> skin_files = ListSkinFiles(model_);
        // At least one slot, so that the shader's texture has a place when there are no skin
        // files. ReadSurface reserves this many slots per surface, so the number must be final
        // before the first call.
        header_.numskins = std::max(1, static_cast<int>(skin_files.size()));
        Con_DevPrintf("Procesing  %d meshes...\n", numsurfaces);
        // ReadSurface refuses a length below that of its header, so the offset moves forward each
        // time.
        for (int i = 0; i < numsurfaces; i++) surface_at += ReadSurface(surface_at);
        for (int slot = 0; slot < std::ssize(skin_files); slot++) ReadSkinFile(skin_files[slot], slot);

        StoreMesh(model_, header_, MeshArray{&Md3Header::surfaces, surfaces_}, MeshArray{&Md3Header::skins, skins_},
                  MeshArray{&Md3Header::indices, indices_}, MeshArray{&Md3Header::texcoords, texcoords_},
                  MeshArray{&Md3Header::positions, positions_});
        model_.type = ModelType::Md3;
        model_.numframes = header_.numframes;
        model_.mins = mins;
        model_.maxs = maxs;
    }

private:
    void Require(bool condition) const {
        if (!condition) Sys_Error("%s is not a valid model", model_.name.c_str());
    }

    ByteReader Section(const ByteReader& within, int64_t offset, int64_t count, int record_size) const {
        // An empty section is accepted without a look at its offset.
        if (count == 0) return {};
        // A record takes at least one byte, so there cannot be more records than bytes. The test
        // comes before the multiplication and keeps the product well within 64 bits, even for a
        // count that is itself a product of two numbers from the file.
        Require(count > 0 && count <= static_cast<int64_t>(within.size()));
        const ByteReader section = within.Slice(offset, count * record_size);
        Require(section.ok());
        return section;
    }

    // Returns the distance to the next surface.
    int ReadSurface(int64_t offset) {
        ByteReader in = Section(file_, offset, 1, kSurfaceHeaderSize);
        in.Skip(4);  // the magic
        const std::string name(in.Name(kNameField));
        in.Skip(4);  // the flags
        const SurfaceHeader header = {in.I32(), in.I32(), in.I32(), in.I32(), in.I32(),
                                      in.I32(), in.I32(), in.I32(), in.I32()};
        if (header.numshaders != 0 && header.numshaders != 1) {
            Sys_Error("Unexpected number of skins (%i) in %s of %s", header.numshaders, name.c_str(),
                      model_.name.c_str());
        }
        // A surface may have more frames than the model, in which case only the model's number of
        // them is read. One with fewer is refused, as its positions would run out.
        Require(header.numframes >= header_.numframes && header.end >= kSurfaceHeaderSize);
        // The surface's own arrays are cut from this view, so they cannot reach past its end.
        const ByteReader data = Section(file_, offset, header.end, 1);

        // The first numbers are the lengths of the shared arrays before this surface is added, so
        // they have to be taken before the reads below.
        Md3Surface surface = {.numverts = header.numverts,
                              .first_skin = static_cast<int>(skins_.size()),
                              .first_index = static_cast<int>(indices_.size()),
                              .first_texcoord = static_cast<int>(texcoords_.size()),
                              .first_position = static_cast<int>(positions_.size())};
        // Indices count from the surface's own first vertex and are checked against its own vertex
        // count. They are stored as they are, so first_position and first_texcoord are needed to
        // use them.
        ReadIndices(Section(data, header.triangles_at, header.numtris, kTriangleSize), header.numverts);
        ReadTexCoords(Section(data, header.texcoords_at, header.numverts, kTexCoordSize));
        // Positions are stored frame after frame, with a full set of the surface's vertices in
        // each.
        ReadPositions(Section(data, header.vertices_at, int64_t{header.numverts} * header_.numframes, kVertexSize));
        surface.numindices = header.numtris * 3;

        const std::string shader(Section(data, header.shaders_at, header.numshaders, kNameField).Name(kNameField));
        // Every slot starts with the same texture, so a skin file that does not mention this
        // surface leaves its own look in place. With three slots each, the third surface begins at
        // 6.
        skins_.insert(skins_.end(), header_.numskins, FindShaderTexture(shader));
        surfaces_.push_back(surface);
        surface_names_.push_back(name);
        return header.end;
    }

    void ReadIndices(ByteReader in, int numverts) {
        while (in.remaining() > 0) {
            indices_.push_back(in.I32());
            Require(indices_.back() >= 0 && indices_.back() < numverts);
        }
    }

    void ReadTexCoords(ByteReader in) {
        while (in.remaining() > 0) {
            texcoords_.push_back({in.F32(), in.F32()});
            Require(std::isfinite(texcoords_.back().s) && std::isfinite(texcoords_.back().t));
        }
    }

    void ReadPositions(ByteReader in) {
        while (in.remaining() > 0) {
            // The file stores positions in 64ths of a unit: 96 becomes 1.5.
            positions_.push_back(ReadShortVector(in) / kStepsPerUnit);
            in.I16();  // the normal: these models are not lit
        }
    }

    // Each line is "surface,image".
    void ReadSkinFile(const std::string& name, int slot) {
        Con_DevPrintf("Loading new skin...\n");
        // A file that cannot be loaded counts as empty and changes no slot.
        const std::string file = COM_LoadTextFile(name).value_or("");
        for (std::string_view text = file; !text.empty();) {
            std::string_view line = text.substr(0, text.find('\n'));
            // The last line may lack a line break, and then there is no character after it to
            // remove.
            text.remove_prefix(std::min(line.size() + 1, text.size()));

            // The last character is taken for a carriage return. If it is not, it is part of an extension, which the
            // image search drops anyway.
            if (!line.empty()) line.remove_suffix(1);
            const size_t comma = line.find(',');
            // A line without a comma, or with nothing after it, is passed over. "h_head,red.tga"
            // with its carriage return gives the surface "h_head" and the image "red.tga", while
            // "tag_head," sets nothing.
            if (comma == std::string_view::npos || comma + 1 == line.size()) continue;
            SetSkin(line.substr(0, comma), slot, line.substr(comma + 1));
        }
    }

    void SetSkin(std::string_view surface_name, int slot, std::string_view image) {
        for (size_t i = 0; i < surfaces_.size(); i++) {
            // Names must match exactly, in case too. The loop goes on after a match, so all
            // surfaces with the same name are changed.
            if (surface_names_[i] != surface_name) continue;
            // The slot is the file's place in the list from which numskins was taken, so it stays
            // within the surface's own run.
            skins_[surfaces_[i].first_skin + slot] = Mod_Pictures().FindTexture(image, {.mipmap = true});
        }
    }

    model_t& model_;
    ByteReader file_;
    Md3Header header_;
    std::vector<Md3Surface> surfaces_;
    // Runs parallel to surfaces_ and is used only to match skin files. The names are not passed on
    // to StoreMesh.
    std::vector<std::string> surface_names_;
    std::vector<int> skins_;
    std::vector<int> indices_;
    std::vector<TexCoord> texcoords_;
    std::vector<Vec3> positions_;
};

}  // namespace

void Mod_LoadMd3Model(model_t& model, ByteSpan data) { Md3Loader(model, data).Load(); }
