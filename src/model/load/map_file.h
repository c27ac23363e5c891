// A map file while it is being loaded: its lumps, and the steps that turn them into a model's arrays.
#pragma once

#include <array>
#include <string_view>

#include "model/load/loaders.h"

enum class Lump {
    Entities,
    Planes,
    Textures,
    Vertexes,
    Visibility,
    Nodes,
    Texinfo,
    Faces,
    Lighting,
    Clipnodes,
    Leafs,
    Marksurfaces,
    Edges,
    Surfedges,
    Models,
    Count,
};

struct MapFile {
    model_t& model;
    MapRole role;
    std::array<ByteSpan, static_cast<size_t>(Lump::Count)> lumps = {};

    ByteSpan operator[](Lump lump) const { return lumps[static_cast<size_t>(lump)]; }

    // What the map's hunk blocks are named.
    std::string_view HunkName() const;

    // Fails, saying "bad <what>", unless the condition holds.
    void Require(bool condition, const char* what) const;

    // The number of records in a lump, which must hold whole ones.
    size_t CountRecords(Lump lump, size_t record_size) const;

    // A lump as a hunk array; `read` turns the bytes of one record into one element.
    template <typename Read>
    auto ReadLump(Lump lump, size_t record_size, Read read) const {
        ByteReader reader((*this)[lump]);
        const auto records = Hunk_AllocArray<decltype(read(reader))>(CountRecords(lump, record_size), HunkName());
        for (auto& record : records) record = read(reader);
        return records;
    }

    // The element or the run that numbers from the file name.
    template <typename T>
    T& At(std::span<T> array, int64_t index, const char* what) const {
        return Run(array, index, 1, what).front();
    }

    template <typename T>
    std::span<T> Run(std::span<T> array, int64_t first, int64_t count, const char* what) const {
        Require(first >= 0 && count >= 0 && first + count <= std::ssize(array), what);
        return array.subspan(first, count);
    }
};

// The steps, in their order. Each may use what the earlier ones loaded.
void CL_ParseWorldspawnKeys(std::string_view entities, MapRole role);
void LoadMapTextures(const MapFile& map);
void LoadMapSurfaces(const MapFile& map);
void LoadMapTrees(const MapFile& map);

// Cuts a sky or turbulent surface into polygons that are small enough to be warped by their vertices.
void GL_SubdivideSurface(const model_t& model, bspsurface_t& surface);

// The node that a number from the file names, or for a negative one the leaf.
BspElement& MapElement(const MapFile& map, int number);
