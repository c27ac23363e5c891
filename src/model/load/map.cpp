// Loads a map, version 29 or 30: its header, its light, its own pack and its submodels.
#include <algorithm>
#include <vector>

#include "core/console.h"
#include "core/error.h"
#include "core/files.h"
#include "core/text.h"
#include "model/load/map_file.h"

namespace {

// Turns the bytes of a map file into a model record whose arrays live on the hunk.
// Mod_LoadBrushModel fills a MapFile with the lumps and runs the steps in an order where later
// ones check their numbers against arrays that earlier ones stored in the record. The record first
// holds the whole map; LoadSubmodels then narrows it to submodel 0 and, for the world, gives
// further records the same arrays with their own ranges. Bad numbers end the load through
// MapFile::Require, while an unknown version returns false.
constexpr int kVersion29 = 29;
constexpr int kVersion30 = 30;
constexpr int kLitVersion = 1;
constexpr size_t kSubmodelSize = 64;

struct HullBox {
    Vec3 mins;
    Vec3 maxs;
};

constexpr HullBox kHullBoxes29[kNumHulls] = {
    {}, {{-16, -16, -24}, {16, 16, 32}}, {{-32, -32, -24}, {32, 32, 64}}, {{-16, -16, -24}, {16, 16, 32}}};
constexpr HullBox kHullBoxes30[kNumHulls] = {
    {}, {{-16, -16, -36}, {16, 16, 36}}, {{-32, -32, -32}, {32, 32, 32}}, {{-16, -16, -18}, {16, 16, 18}}};

struct Submodel {
    Vec3 mins;
    Vec3 maxs;
    BspElement* headnode = nullptr;
    // The file's numbers until ResolveHeads has run; from then on a negative entry is a Contents
    // value.
    std::array<int, kNumHulls> heads = {};
    int visleafs = 0;
    int firstface = 0;
    int numfaces = 0;
};

// The bytes that the next offset and length name.
ByteSpan ReadPart(const MapFile& map, ByteReader& header, ByteSpan file, const char* what) {
    const int offset = header.I32();
    const int length = header.I32();
    map.Require(header.ok(), "header");
    // An empty part skips the range check, so its offset may be anything.
    return length == 0 ? ByteSpan() : map.Run(file, offset, length, what);
}

void AddEmbeddedPack(const MapFile& map, ByteReader& header, ByteSpan file) {
    // The tag would sit right behind the lump table, so this must run once the lumps have been
    // read from the same header.
    if (header.Name(4) != "PACK") return;
    const ByteSpan directory = ReadPart(map, header, file, "pack directory");
    map.Require(COM_AddEmbeddedPack(map.model.name, file, directory), "pack directory");
}

// The colours of the ".lit" file beside the map; none when there is no usable one.
std::span<const uint8_t> LoadColoredLight(const MapFile& map, size_t samples) {
    const std::string name = NameBeforeDot(map.model) + ".lit";
    const std::optional<Bytes> file = COM_LoadFile(name);
    if (!file) return {};

    ByteReader reader(*file);
    const bool has_magic = reader.Name(4) == "ZLIT";
    const int version = reader.I32();
    // Worked out before the colours are taken, so that a file too short for them is still reported
    // by its version, and one too short for a version counts as corrupt.
    const bool other_version = has_magic && reader.ok() && version != kLitVersion;
    const ByteSpan colors = reader.Take(samples * 3);
    if (other_version) {
        Con_Printf("Unknown .lit file version (%d)\n", version);
    } else if (!has_magic || !reader.ok()) {
        Con_Printf("Corrupt .lit file (old version?), ignoring\n");
    } else {
        Con_DevPrintf("%s loaded\n", name.c_str());
        return Hunk_Copy(colors, map.HunkName());
    }
    Con_Printf("Couldn't load %s\n", name.c_str());
    return {};
}

// The result has three bytes for each light sample, which FindSamples relies on. A version-30 lump
// is copied as it is; a version-29 lump has one byte a sample and needs the colours from beside
// the map or the grey below.
std::span<const uint8_t> LoadLighting(const MapFile& map) {
    const ByteSpan lump = map[Lump::Lighting];
    if (lump.empty()) return {};
    if (map.model.version30) return Hunk_Copy(lump, std::string(map.HunkName()) + " lightmaps");
    if (const auto colored = LoadColoredLight(map, lump.size()); !colored.empty()) return colored;

    const auto grey = Hunk_AllocArray<uint8_t>(lump.size() * 3, map.HunkName());
    // Samples 7 and 9 become 7 7 7 9 9 9.
    for (size_t i = 0; i < grey.size(); i++) grey[i] = lump[i / 3];
    return grey;
}

// Turns the head numbers of the file into ones that the hulls can start from: a node, or contents.
void ResolveHeads(const MapFile& map, Submodel& submodel) {
    const model_t& model = map.model;
    std::array<int, kNumHulls>& heads = submodel.heads;

    submodel.headnode = &MapElement(map, heads[kPointHull]);
    // The file gives a leaf's number here, but a hull reads a negative head as contents.
    if (submodel.headnode->IsLeaf()) heads[kPointHull] = static_cast<int>(submodel.headnode->contents);

    // A version-29 map may have only three hulls and leave the fourth head at 0, where the world's tree begins.
    const int crouching = heads[kCrouchingHull];
    // With 100 clipnodes, a head of 0, -1 or 100 is replaced by the standing one.
    if (!model.version30 && (crouching <= 0 || crouching >= std::ssize(model.clipnodes))) {
        heads[kCrouchingHull] = heads[kStandingHull];
    }
    // The point hull is left out because its head counts nodes, not clipnodes.
    for (int& head : std::span(heads).subspan(kStandingHull)) {
        if (head == 0 && model.clipnodes.empty()) head = static_cast<int>(Contents::Empty);
        map.Require(head < std::ssize(model.clipnodes), "head node");
    }
}

Submodel ReadSubmodel(const MapFile& map, ByteReader& in) {
    Submodel submodel;
    // Grown, so that what only touches the model still overlaps its box.
    submodel.mins = in.Vector() - Splat(1);
    submodel.maxs = in.Vector() + Splat(1);
    in.Vector();  // the origin
    for (int& head : submodel.heads) head = in.I32();
    submodel.visleafs = in.I32();
    submodel.firstface = in.I32();
    submodel.numfaces = in.I32();

    map.Require(IsFinite(submodel.mins) && IsFinite(submodel.maxs), "submodel bounds");
    // Keeps a row of visibility bits within the fixed buffer of Mod_GetLeafVis: 32768 leaves take
    // 4096 bytes.
    map.Require(submodel.visleafs <= kMaxMapLeafs, "leaf count");
    // Leaf 0 is not in the count, so 10 visible leaves need an array of at least 11.
    map.Run(map.model.leafs, 1, submodel.visleafs, "leaf count");
    map.Run(map.model.surfaces, submodel.firstface, submodel.numfaces, "submodel faces");
    ResolveHeads(map, submodel);
    return submodel;
}

std::vector<Submodel> ReadSubmodels(const MapFile& map) {
    std::vector<Submodel> submodels(map.CountRecords(Lump::Models, kSubmodelSize));
    map.Require(!submodels.empty(), "submodel count");
    ByteReader reader(map[Lump::Models]);
    for (Submodel& submodel : submodels) submodel = ReadSubmodel(map, reader);
    return submodels;
}

// Goes down to the leaves by recursion, so the elements must form a tree: a loop would never end.
void SetParents(BspElement& element, bspnode_t* parent) {
    element.parent = parent;
    if (element.IsLeaf()) return;
    for (BspElement* child : element.AsNode().children) SetParents(*child, &element.AsNode());
}

// Narrows a record that holds the map's arrays to one of its submodels.
void BecomeSubmodel(model_t& model, const Submodel& submodel) {
    model.type = ModelType::Brush;
    model.numframes = 2;  // the normal textures and the alternate ones
    model.headnode = submodel.headnode;
    model.firstmodelsurface = submodel.firstface;
    model.nummodelsurfaces = submodel.numfaces;
    model.numleafs = submodel.visleafs;
    model.mins = submodel.mins;
    model.maxs = submodel.maxs;
    // Takes the farther side on each axis, so the sphere around the model's origin holds the whole
    // box: x from -40 to 24 counts as 40.
    model.radius = VectorLength(Max(Max(model.mins, -model.mins), Max(model.maxs, -model.maxs)));
    for (int i = 0; i < kNumHulls; i++) {
        const HullBox& box = (model.version30 ? kHullBoxes30 : kHullBoxes29)[i];
        model.hulls[i].firstclipnode = submodel.heads[i];
        model.hulls[i].clip_mins = box.mins;
        model.hulls[i].clip_maxs = box.maxs;
    }
}

void LoadSubmodels(const MapFile& map) {
    const std::vector<Submodel> submodels = ReadSubmodels(map);
    map.model.numsubmodels = static_cast<int>(submodels.size());
    SetParents(*submodels[0].headnode, nullptr);
    BecomeSubmodel(map.model, submodels[0]);

    // The names "*1", "*2", ... are the world's: another brush model must not take over its doors.
    if (map.role != MapRole::World) return;
    // A world named "*1" would be found as its own submodel's record and unloaded while its arrays
    // are still being handed out.
    map.Require(!map.model.name.starts_with('*'), "name");
    for (size_t i = 1; i < submodels.size(); i++) {
        model_t& record = Mod_RecordFor("*" + std::to_string(i));
        Mod_Unload(record);
        // Copies the spans and pointers, not what they point at, so the records share one set of
        // nodes and surfaces. The ranges of submodel 0 that come along are overwritten next.
        static_cast<BrushData&>(record) = map.model;
        BecomeSubmodel(record, submodels[i]);
        record.needload = false;
    }
}

}  // namespace

std::string_view MapFile::HunkName() const { return COM_FileBase(model.name); }

void MapFile::Require(bool condition, const char* what) const {
    if (!condition) Sys_Error("MOD_LoadBmodel: bad %s in %s", what, model.name.c_str());
}

size_t MapFile::CountRecords(Lump lump, size_t record_size) const {
    const size_t size = (*this)[lump].size();
    if (size % record_size != 0) Sys_Error("MOD_LoadBmodel: funny lump size in %s", model.name.c_str());
    return size / record_size;
}

bool Mod_LoadBrushModel(model_t& model, ByteSpan data, MapRole role) {
    ByteReader header(data);
    const int version = header.I32();
    if (version != kVersion29 && version != kVersion30) {
        Con_Printf("Mod_LoadBrushModel: %s has wrong version number (%i should be %i (Z1) or %i (V30))\n",
                   model.name.c_str(), version, kVersion29, kVersion30);
        return false;
    }
    model.version30 = version == kVersion30;

    MapFile map{model, role};
    // Reads the table in the order of the Lump enum, which therefore must match the file's.
    for (ByteSpan& lump : map.lumps) lump = ReadPart(map, header, data, "lump");
    AddEmbeddedPack(map, header, data);
    if (role == MapRole::World) Mod_Pictures().BeginWorld(map.HunkName());

    const std::string_view entities = AsText(map[Lump::Entities]);
    model.entities = Hunk_CopyText(entities.substr(0, entities.find('\0')), map.HunkName());
    CL_ParseWorldspawnKeys(model.entities, role);

    LoadMapTextures(map);
    // Comes before the surfaces because they keep pointers into the light data.
    model.lightdata = LoadLighting(map);
    LoadMapSurfaces(map);
    LoadMapTrees(map);
    LoadSubmodels(map);
    return true;
}
