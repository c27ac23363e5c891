// An MDL model between its file and the cache, and the steps that work on it there.
#pragma once

#include <array>
#include <vector>

#include "model/load/mesh_block.h"

struct MdlSkin {
    bool group = false;
    std::vector<ByteSpan> pictures;  // never empty
};

// A vertex on the seam has a second place, half a skin to the right, which back-facing triangles use.
struct MdlTexCoord {
    bool on_seam = false;
    int s = 0;
    int t = 0;
};

struct MdlTriangle {
    bool faces_front = true;
    std::array<int, 3> vertices = {};
};

// The skins' textures, and a copy of each skin's first picture.
struct MdlSkins {
    std::vector<AliasSkin> textures;
    std::vector<uint8_t> pixels;
    bool external = false;
};

MdlSkins UploadMdlSkins(const model_t& model, const std::vector<MdlSkin>& skins, int width, int height);

struct TriangleRun {
    bool fan = false;
    bool faces_front = true;
    std::vector<int> vertices;
};

// Covers the triangles with strips and fans, taking the longest that each uncovered one starts.
std::vector<TriangleRun> BuildTriangleRuns(const std::vector<MdlTriangle>& triangles);
