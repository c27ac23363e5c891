// Lays compiled models out as a BSP file.
#include <algorithm>
#include <map>
#include <stdexcept>

#include "kit/map/stages.h"

namespace kit::bsp {
namespace {

// Turns compiled models into the bytes of a BSP file, plus a separate file of coloured light for
// version 29. WriteMap hands the models one by one to a MapWriter, which appends their records to
// tables shared by the whole map, and Finish then joins the lumps behind a directory. Records
// refer to each other by number, so table counts are read before a model's records go in and are
// added to its local indices. The world has to come first, as it alone has visibility.
constexpr int kLargestIndex = 32767;
constexpr int kLargestUnsignedIndex = 65535;
constexpr int kNone = -1;

// A lump of records of one size.
struct Table : Writer {
    const char* name;
    // Has to match the bytes written for one record, since count() divides by it.
    size_t record_size;
    int limit;

    Table(const char* plural, size_t size, int most = kLargestIndex) : name(plural), record_size(size), limit(most) {}
    int count() const { return static_cast<int>(size() / record_size); }

    // The number of a record, which is added unless an equal one is there.
    int Share(const Writer& record) {
        // The count is read before the record goes in, so it is the new record's own number.
        // Records are equal only if their bytes are.
        const auto [entry, is_new] = shared_.try_emplace(record.bytes(), count());
        if (is_new) Raw(record.bytes());
        return entry->second;
    }

    const Bytes& Checked() const {
        if (count() > limit) throw std::invalid_argument(std::string("the map has too many ") + name);
        return bytes();
    }

private:
    std::map<Bytes, int> shared_;
};

void WriteBounds(Writer& out, const Bounds& bounds) {
    // Bounds round outward to whole units, but one that passes a whole number by less than
    // kEpsilon snaps back to it.
    for (int axis = 0; axis < 3; ++axis) out.I16(bounds.IsEmpty() ? 0 : std::floor(bounds.mins[axis] + kEpsilon));
    for (int axis = 0; axis < 3; ++axis) out.I16(bounds.IsEmpty() ? 0 : std::ceil(bounds.maxs[axis] - kEpsilon));
}

// A run of zero bytes is stored as a zero and its length.
Bytes CompressRow(const Bytes& row) {
    Bytes packed;
    for (size_t i = 0; i < row.size();) {
        packed.push_back(row[i++]);
        if (packed.back() != 0) continue;
        uint8_t run = 1;
        // The zero already stored counts as the first of its run. A length must fit in a byte, so
        // 5, 0, 0, 0, 7 becomes 5, 0, 3, 7, and 300 zeros become 0, 255, 0, 45.
        for (; i < row.size() && row[i] == 0 && run < 255; ++i) ++run;
        packed.push_back(run);
    }
    return packed;
}

// Fills in for a texture that a face names but the map does not hold. Squares are 16 pixels wide:
// pixel (0, 0) gets colour 11 and pixel (16, 0) colour 7.
Texture Chequer(const std::string& name) {
    const bool is_sky = name.starts_with("sky");
    const auto square = [](int x, int y) { return static_cast<uint8_t>((x / 16 + y / 16) % 2 ? 7 : 11); };
    return {name, IndexedImage::Painted(is_sky ? 256 : 32, is_sky ? 128 : 32, square)};
}

Bytes EntityText(const Map& map) {
    std::string text;
    const auto add = [&](const std::vector<Key>& keys) {
        text += "{\n";
        for (const Key& key : keys) text += '"' + key.name + "\" \"" + key.value + "\"\n";
        text += "}\n";
    };
    std::vector<Key> keys = map.keys;
    keys.insert(keys.begin(), {"classname", "worldspawn"});
    add(keys);
    int models = 0;
    for (const Entity& entity : map.entities) {
        keys = entity.keys;
        if (entity.origin) keys.emplace_back("origin", *entity.origin);
        // Model 0 is the world, so the first entity with brushes gets "*1". The models given to
        // WriteMap must follow the order of these entities.
        if (!entity.brushes.empty()) keys.emplace_back("model", "*" + std::to_string(++models));
        add(keys);
    }
    return Writer().Text(text).U8(0).bytes();
}

class MapWriter {
public:
    // The map is held by reference and must outlive the writer. The textures are copied because
    // faces may add to them.
    explicit MapWriter(const Map& map) : map_(map), textures_(map.textures) {
        // Leaf 0 stands for all that is solid. Edge 0 has no negative, and stays unused.
        leaves_.I32(static_cast<int>(Contents::Solid)).I32(kNone).AlignTo(leaves_.record_size);
        edges_.I32(0);
    }

    // Only the world, which comes first, has visibility.
    void AddModel(const Model& model, const Visibility* visibility) {
        const int first_face = faces_.count(), first_leaf = leaves_.count(), first_vertex = vertices_.count();
        for (const Point& vertex : model.vertices) vertices_.Vector(Narrow(vertex));
        for (const Face& face : model.faces) AddFace(face, model.tree.nodes[face.node].plane, first_vertex);

        // The root of the tree becomes the next node, so its number is read before AddNodes
        // appends anything.
        models_.Vector(Narrow(model.bounds.mins)).Vector(Narrow(model.bounds.maxs)).Vector({}).I32(nodes_.count());
        // AddNodes works out leaf numbers from the current count, so it has to run before
        // AddLeaves adds the leaves.
        AddNodes(model, first_face);
        AddLeaves(model, first_face, visibility);
        std::vector<int> heads;
        heads.reserve(model.hulls.size());
        for (const Tree& hull : model.hulls) heads.push_back(AddHull(hull));
        // The record has three places for hulls, and fewer are repeated in turn: two hulls fill
        // them as 0, 1, 0.
        for (size_t hull = 0; hull < 3; ++hull) models_.I32(heads[hull % heads.size()]);
        models_.I32(leaves_.count() - first_leaf).I32(first_face).I32(model.faces.size());
    }

    CompiledMap Finish() const {
        // A lump is known only by its place in this list, so the order is fixed by the format.
        const Bytes lumps[] = {
            EntityText(map_),      planes_.Checked(),   TextureLump(),
            vertices_.Checked(),   visibility_.bytes(), nodes_.Checked(),
            texinfos_.Checked(),   faces_.Checked(),    (map_.version == 30 ? colored_light_ : grey_light_).bytes(),
            clip_nodes_.Checked(), leaves_.Checked(),   marks_.Checked(),
            edges_.bytes(),        face_edges_.bytes(), models_.Checked()};
        Writer out;
        // The directory stays blank until the offsets are known. With fifteen lumps it ends at
        // byte 124.
        out.I32(map_.version).Zeros(8 * std::size(lumps));
        const size_t pack_header = out.size();
        if (!map_.pack.empty()) AppendPack(out.Zeros(12), pack_header, map_.pack);
        for (size_t i = 0; i < std::size(lumps); ++i) {
            // The offset is read after the padding, while the length below leaves padding out.
            out.AlignTo(4).PatchI32(4 + 8 * i, out.size());
            out.Raw(lumps[i]).PatchI32(8 + 8 * i, lumps[i].size());
        }

        CompiledMap files{out.bytes()};
        // AddLuxel writes grey and colour in step, so a grey offset of 100 matches colour byte
        // 300, counted after the eight bytes of this file's header.
        if (map_.version == 29 && grey_light_.size() > 0) {
            files.lit = Writer().Text("ZLIT").I32(1).Raw(colored_light_.bytes()).bytes();
        }
        return files;
    }

private:
    int PlaneNumber(const Plane& plane) {
        const int type = MainAxis(plane.normal) + (plane.IsAxial() ? 0 : 3);
        // Adding zero turns a negative zero into a plain one.
        const Vec3 normal = Narrow(plane.normal + Point{});
        // Share compares bytes, so a negative zero would make an equal plane look new.
        return planes_.Share(Writer().Vector(normal).F32(static_cast<float>(plane.distance + 0.0)).I32(type));
    }

    int TexinfoNumber(const Face& face) {
        const std::string& name = face.surface->texture;
        const size_t texture = std::ranges::find(textures_, name, &Texture::name) - textures_.begin();
        // When nothing is found, the index equals the size, which is just where the new texture
        // lands.
        if (texture == textures_.size()) textures_.push_back(Chequer(name));
        Writer record;
        for (const TextureAxis& axis : face.axes) record.Vector(axis.direction).F32(axis.offset);
        return texinfos_.Share(record.I32(texture).I32(face.IsLit() ? 0 : 1));
    }

    // Negative for an edge that a neighbour has stored the other way round.
    int EdgeNumber(int from, int to) {
        // Taking the entry out lets an edge serve two faces at most. If one face runs from 5 to 6
        // as edge 9, a neighbour running from 6 to 5 gets -9, and a third face starts a new edge.
        if (const auto reverse = open_edges_.extract({to, from})) return -reverse.mapped();
        open_edges_[{from, to}] = edges_.count();
        edges_.I16(from).I16(to);
        return edges_.count() - 1;
    }

    void AddFace(const Face& face, const Plane& plane, int first_vertex) {
        constexpr int kNoStyle = 255;
        const size_t corners = face.vertices.size();
        // The face uses the plane of its node, and the second number is 1 when it looks the
        // opposite way.
        faces_.I16(PlaneNumber(plane)).I16(Dot(face.plane.normal, plane.normal) < 0);
        faces_.I32(face_edges_.count()).I16(corners).I16(TexinfoNumber(face));
        // Four corners give the edges 0 to 3, 3 to 2, 2 to 1 and 1 to 0. The remainder makes the
        // first of them close the loop.
        for (size_t i = corners; i > 0; --i) {  // The file winds clockwise.
            face_edges_.I32(EdgeNumber(first_vertex + face.vertices[i % corners], first_vertex + face.vertices[i - 1]));
        }

        for (size_t i = 0; i < kStylesPerFace; ++i) faces_.U8(i < face.light.size() ? face.light[i].style : kNoStyle);
        const int light_offset = static_cast<int>((map_.version == 30 ? colored_light_ : grey_light_).size());
        faces_.I32(face.light.empty() ? kNone : light_offset);
        for (const LightLayer& layer : face.light) {
            for (const Vec3 luxel : layer.luxels) AddLuxel(luxel);
        }
    }

    void AddLuxel(Vec3 light) {
        constexpr float kFullLight = 128;
        Vec3 rgb = Max(light, {}) * kFullLight;
        // The divisor is at least 255, so dimmer colours stay as they are. Light of (4, 2, 1)
        // becomes (512, 256, 128), is stored as (255, 128, 64) and gives a grey of 149.
        rgb *= 255 / std::max({rgb.x, rgb.y, rgb.z, 255.0f});  // Too bright a colour keeps its hue.
        colored_light_.U8(std::lround(rgb.x)).U8(std::lround(rgb.y)).U8(std::lround(rgb.z));
        grey_light_.U8(std::lround((rgb.x + rgb.y + rgb.z) / 3));
    }

    void AddNodes(const Model& model, int first_face) {
        const std::vector<Node>& nodes = model.tree.nodes;
        std::vector<int> references;
        references.reserve(nodes.size());
        int next_node = nodes_.count(), next_leaf = leaves_.count();
        for (const Node& node : nodes) {
            // A leaf is written as -1 minus its number: leaf 7 is -8, and solid leaves share -1,
            // which means leaf 0.
            references.push_back(!node.IsLeaf() ? next_node++ : -1 - (HasRecord(node) ? next_leaf++ : 0));
        }
        for (size_t index = 0; index < nodes.size(); ++index) {
            const Node& node = nodes[index];
            if (node.IsLeaf()) continue;
            // The binary search needs the model's faces sorted by node.
            const auto faces = std::ranges::equal_range(model.faces, static_cast<int>(index), {}, &Face::node);
            nodes_.I32(PlaneNumber(node.plane)).I16(references[node.children[0]]).I16(references[node.children[1]]);
            WriteBounds(nodes_, node.bounds);
            nodes_.I16(first_face + (faces.begin() - model.faces.begin())).I16(faces.size());
        }
    }

    // Numbering, writing and visibility bits all skip leaves by this one test. If they differed,
    // references would point to the wrong leaves.
    static bool HasRecord(const Node& node) { return node.IsLeaf() && node.contents != Contents::Solid; }

    void AddLeaves(const Model& model, int first_face, const Visibility* visibility) {
        const std::vector<Node>& nodes = model.tree.nodes;
        // Turns each face's list of leaves round into a list of faces for each leaf, with face
        // numbers that hold for the whole map.
        std::vector<std::vector<int>> marks(nodes.size());
        for (size_t face = 0; face < model.faces.size(); ++face) {
            for (const int leaf : model.faces[face].leaves) marks[leaf].push_back(first_face + static_cast<int>(face));
        }
        const auto ambient =
            visibility ? ComputeAmbientLevels(model, *visibility) : std::vector<AmbientLevels>(nodes.size());

        for (size_t index = 0; index < nodes.size(); ++index) {
            const Node& leaf = nodes[index];
            if (!HasRecord(leaf)) continue;
            const bool has_row = visibility && !IsOpaque(leaf.contents);
            leaves_.I32(static_cast<int>(leaf.contents));
            leaves_.I32(has_row ? RowOffset(model.tree, *visibility, leaf.cluster) : kNone);
            WriteBounds(leaves_, leaf.bounds);
            leaves_.I16(marks_.count()).I16(marks[index].size()).Raw(ambient[index]);
            for (const int face : marks[index]) marks_.I16(face);
        }
    }

    int RowOffset(const Tree& tree, const Visibility& visibility, int cluster) {
        // Leaves of one cluster share a row. The offset is where the visibility data ends now,
        // before the row is appended.
        const auto [entry, is_new] = row_offsets_.try_emplace(cluster, static_cast<int>(visibility_.size()));
        if (!is_new) return entry->second;
        Bytes row;
        int bit = 0;
        for (const Node& node : tree.nodes) {
            if (!HasRecord(node)) continue;
            if (bit % 8 == 0) row.push_back(0);
            // Bit 0 is leaf 1, so leaf 10 is bit 9, the second lowest of byte 1. This holds
            // because the world's leaves directly follow leaf 0.
            row.back() |= visibility[cluster][node.cluster] << bit++ % 8;
        }
        visibility_.Raw(CompressRow(row));
        return entry->second;
    }

    int AddHull(const Tree& hull) {
        std::vector<int> references;
        references.reserve(hull.nodes.size());
        // A leaf has no record here: its contents take the place of a child's number. A hull of a
        // single leaf adds no nodes and returns its contents as the head.
        int next = clip_nodes_.count();
        for (const Node& node : hull.nodes)
            references.push_back(node.IsLeaf() ? static_cast<int>(node.contents) : next++);
        for (const Node& node : hull.nodes) {
            if (node.IsLeaf()) continue;
            clip_nodes_.I32(PlaneNumber(node.plane));
            clip_nodes_.I16(references[node.children[0]]).I16(references[node.children[1]]);
        }
        return references.front();
    }

    Bytes TextureLump() const {
        Writer out;
        out.I32(textures_.size()).Zeros(4 * textures_.size());
        for (size_t i = 0; i < textures_.size(); ++i) {
            // Offsets count from the start of this lump, not of the file.
            out.AlignTo(4).PatchI32(4 + 4 * i, out.size());
            out.Raw(TextureRecord(textures_[i], map_.version == 30));
        }
        return out.bytes();
    }

    const Map& map_;
    std::vector<Texture> textures_;
    Table planes_{"planes", 20};
    Table vertices_{"vertices", 12, kLargestUnsignedIndex};
    Table nodes_{"nodes", 24};
    Table texinfos_{"texture placements", 40};
    Table faces_{"faces", 20};
    Table clip_nodes_{"clip nodes", 8};
    Table leaves_{"leaves", 28};
    Table marks_{"faces in leaves", 2, kLargestUnsignedIndex};
    // Edges and their uses are numbered in 32 bits, so Finish does not check the limits of these
    // two tables.
    Table edges_{"edges", 4};
    Table face_edges_{"edges of faces", 4};
    Table models_{"models", 64};
    Writer visibility_;
    Writer grey_light_;
    Writer colored_light_;
    std::map<std::pair<int, int>, int> open_edges_;  // Used by one face so far.
    std::map<int, int> row_offsets_;                 // By cluster.
};

}  // namespace

CompiledMap WriteMap(const Map& map, const std::vector<Model>& models, const Visibility& visibility) {
    MapWriter writer(map);
    // The first model is recognised by its address, so the loop variable has to be a reference.
    for (const Model& model : models) writer.AddModel(model, &model == &models.front() ? &visibility : nullptr);
    return writer.Finish();
}

}  // namespace kit::bsp
