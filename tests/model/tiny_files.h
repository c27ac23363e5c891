// One small file of each format, written out field by field, so that the kit's writers and the loaders cannot share a
// mistake.
#pragma once

#include <string>
#include <vector>

#include "kit/bytes.h"

// A floor at z = 0 with one face of 64 by 32 units. Above it is leaf 1, of air, and from x = 100 on leaf 2, of water.
// Submodel 1 is solid from y = 50 on. A test changes the lumps that it is about.
struct TinyMap {
    struct Texture {
        std::string name;
        int width = 16;
        int height = 16;
        int fill = 7;  // below 0: no pixels in the map
    };

    explicit TinyMap(int file_version = 29);

    // The face shows the first.
    void SetTextures(const std::vector<Texture>& list);
    void SetFaceSize(float width, float depth);
    kit::Bytes File() const;

    int version;
    std::string entity_text = "{ \"classname\" \"worldspawn\" }";
    kit::Writer planes, textures, vertexes, visibility, nodes, texinfo, faces, lighting, clipnodes, leafs;
    kit::Writer marksurfaces, edges, surfedges, models;
};

// A quad of two triangles with a 4 by 2 skin; frame 0 is single and frame 1 a group of two.
kit::Bytes TinyMdl();

// One triangle as a fan, two frames, and a skin named "skins/a.pcx".
kit::Bytes TinyMd2();

// Two frames of two one-triangle surfaces: "head" with the shader "models/face.tga", and "legs" with none.
kit::Bytes TinyMd3();

// Frame 0 is single; frame 1 is a group of three that end at 0.1, 0.2 and 0.3 seconds and are 1, 2 and 3 wide.
kit::Bytes TinySprite();
