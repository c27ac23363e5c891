// The table of models. Every map, submodel, mesh, sprite and picture has one record, found by its name, which the
// server, the client and the renderer share. A record keeps its address for the life of the program.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/cvar.h"
#include "core/flags.h"
#include "core/memory.h"
#include "model/brush.h"
#include "model/traits.h"

struct envterrain_t;
struct pic_t;
struct spriteheader_t;

inline constexpr int kMaxKnownModels = 2048;

enum class ModelType { Brush, Sprite, Alias, Picture, Md3 };
enum class AliasKind { None, Mdl, Md2 };

// Whether the frame groups of all entities run together, or each from a random start.
enum class SyncType { Together, Random };

// The arrays of a map. Its submodels share them, and differ in their surfaces, hull heads and leaf count.
struct BrushData {
    bool version30 = false;
    int numsubmodels = 0;  // the map itself counts as one
    int firstmodelsurface = 0;
    int nummodelsurfaces = 0;
    int numleafs = 0;  // the leaves that visibility rows cover: leafs[1] to leafs[numleafs]
    std::array<hull_t, kNumHulls> hulls;

    std::span<plane_t> planes;
    std::span<Vec3> vertexes;
    std::span<std::array<uint16_t, 2>> edges;
    std::span<int> surfedges;           // edge numbers, negative for an edge run backwards
    std::span<bsptexture_t*> textures;  // null where the map has none
    std::span<texinfo_t> texinfo;
    std::span<bspsurface_t> surfaces;
    std::span<bspsurface_t*> marksurfaces;
    std::span<bspleaf_t> leafs;  // leaf 0 is everything outside the map
    std::span<bspnode_t> nodes;
    std::span<clipnode_t> clipnodes;
    std::span<const uint8_t> visdata;
    std::span<const uint8_t> lightdata;  // RGB; empty when the map has no light
    std::string_view entities;

    envterrain_t* terrain = nullptr;

    // The root of this model's own tree, which may be a single leaf; null when it is no loaded brush model.
    BspElement* headnode = nullptr;

    std::span<bspsurface_t> ModelSurfaces() const { return surfaces.subspan(firstmodelsurface, nummodelsurfaces); }
};

struct model_t : BrushData, ModelTraits {
    std::string name;
    bool needload = true;
    bool builtin = false;  // holds the built-in effect model

    ModelType type = ModelType::Brush;
    AliasKind alias_kind = AliasKind::None;
    int numframes = 0;
    SyncType synctype = SyncType::Together;
    Vec3 mins;
    Vec3 maxs;
    float radius = 0;  // brush models only

    cachehandle_t cache;               // MDL, MD2 and MD3 data: see model/alias.h
    spriteheader_t* sprite = nullptr;  // see model/sprite.h
    const pic_t* picture = nullptr;
};

extern cvar_t gl_subdivide_size;
extern cvar_t gl_decalfolder;  // the renderer registers it

// Empties the table, and registers "gl_subdivide_size" and "mcache".
void Mod_Init();

// Call before the hunk is freed for a new map: forgets the world, and all that records hold on the hunk.
void Mod_FlagAllForReload();

// A missing file or a map of an unknown version gives null, or an error when `crash` is set. A damaged file is always
// an error, and leaves the record unloaded.
model_t* Mod_LoadByName(std::string_view name, bool crash);
model_t* Mod_LoadModel(model_t* model, bool crash);

// Loads the map that is played: the server's at spawn, the client's first precached model. Only a map loaded this way
// sets the sky and the fog, makes the submodel records "*1", "*2", ... and can take a terrain.
model_t* Mod_LoadWorld(std::string_view name, bool crash);

// That map, or null since Mod_FlagAllForReload.
model_t* Mod_World();

// Keeps a model that is about to be needed from being dropped out of the cache.
void Mod_TouchByName(std::string_view name);

// The cached data of a mesh or the header of a sprite, loaded again if it was dropped.
void* Mod_Extradata(model_t* model);
