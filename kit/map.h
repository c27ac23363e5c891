// Maps: brushes, lights and entities, and the compiler that makes a BSP file of them.
//
// The world starts as endless rock, so a map cannot leak. Brushes apply in order, each replacing what was in its place:
//
//     kit::Map map;
//     map.Add(kit::Room({-256, -256, 0}, {256, 256, 192}, "brick").Paint(kit::kUp, "sky1"));
//     map.Add(kit::Wedge({0, -64, 0}, {128, 64, 64}, kit::kEast, "stone"));
//     map.Add(kit::Light{.origin = {0, 0, 128}});
//     map.AddEntity("info_player_start", {-128, 0, 24}, {{"angle", 90}});
//     map.AddBrushEntity("func_door", {kit::Box({-64, -8, 0}, {0, 8, 96}, "metal")}, {{"speed", 100}});
//     kit::Save("maps/hall.bsp", kit::Compile(map).bsp);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/vec3.h"
#include "kit/archive.h"
#include "kit/bytes.h"

namespace kit {

inline constexpr Vec3 kEast{1, 0, 0};
inline constexpr Vec3 kWest{-1, 0, 0};
inline constexpr Vec3 kNorth{0, 1, 0};
inline constexpr Vec3 kSouth{0, -1, 0};
inline constexpr Vec3 kUp{0, 0, 1};
inline constexpr Vec3 kDown{0, 0, -1};

// The values are those of the file. Liquids are poured last and fill only open space, so their brushes may reach into
// the walls. Sky stops boxes but not points. Clip does the same, is invisible, and cannot be carved.
enum class Contents { Clip = 0, Empty = -1, Solid = -2, Water = -3, Slime = -4, Lava = -5, Sky = -6 };

// How a side looks. The texture is projected along the nearest axis and is upright on walls. Names that begin with
// "sky" let sunlight in; those, and the liquids' names that begin with '*' or '!', get no lightmap.
struct Surface {
    std::string texture;
    float scale = 1;     // World units a texel.
    float offset_s = 0;  // In texels.
    float offset_t = 0;

    Surface(const char* name = "wall") : texture(name) {}
    Surface(std::string name, float units = 1, float s = 0, float t = 0)
        : texture(std::move(name)), scale(units), offset_s(s), offset_t(t) {}
    bool operator==(const Surface&) const = default;
};

// A closed convex volume. Where sides of several brushes lie flush, the latest gives the surface.
struct Brush {
    struct Side {
        Vec3 point;
        Vec3 normal;  // Out of the brush; of any length.
        Surface surface;
    };

    std::vector<Side> sides;
    Contents contents = Contents::Solid;

    // Changes the side that lies most towards a direction: kUp is the top of a crate and the ceiling of a room.
    Brush& Paint(Vec3 direction, const Surface& surface);
    // Slices off what lies in front of a plane.
    Brush& Cut(Vec3 point, Vec3 normal, const Surface& surface = {});
};

Brush Box(Vec3 mins, Vec3 maxs, const Surface& surface = {}, Contents contents = Contents::Solid);
Brush Room(Vec3 mins, Vec3 maxs, const Surface& surface = {});  // A box of empty space.
// The half of a box under a slope that climbs towards kEast, kWest, kNorth or kSouth.
Brush Wedge(Vec3 mins, Vec3 maxs, Vec3 uphill, const Surface& surface = {}, Contents contents = Contents::Solid);
// An upright column with a regular outline; the radius is measured to the middle of its sides.
Brush Prism(Vec3 base, float radius, float height, int sides, const Surface& surface = {},
            Contents contents = Contents::Solid);

// Light is measured so that 1 shows a texture as it was painted; a map stores up to twice that.
struct Light {
    Vec3 origin;
    float radius = 400;  // Where it has faded to nothing, in a straight line.
    Vec3 color{1, 1, 1};
    float brightness = 1.5f;
    int style = 0;  // A face keeps the four styles that light it most.
};

// Parallel light that enters through sky surfaces. Several faint ones make soft daylight.
struct Sun {
    Vec3 direction{0.3f, 0.2f, -1};  // In which the light travels.
    Vec3 color{1, 1, 1};
};

struct Key {
    std::string name;
    std::string value;

    Key(std::string key, std::string text);
    Key(std::string key, double number);
    Key(std::string key, Vec3 vector);
};

struct Entity {
    std::vector<Key> keys;
    std::vector<Brush> brushes;  // In world coordinates. With any, the entity gets the next model: "*1", "*2", ...
    std::optional<Vec3> origin;  // For a brush entity, the pivot about which it turns.
};

struct Map {
    int version = 29;       // Or 30.
    std::vector<Key> keys;  // Of the world entity, besides its class name.
    std::vector<Brush> brushes;
    std::vector<Entity> entities;
    std::vector<Texture> textures;  // All are stored. Names that are used but missing here get a grey chequer.
    std::vector<File> pack;         // Files to embed.

    // With none of these three the map has no light data, and is drawn fully lit.
    std::vector<Light> lights;
    std::vector<Sun> suns;
    Vec3 minimum_light;  // Added everywhere.

    // Brighter light is dimmed to this and keeps its hue. On walls the engine cuts off red, green and blue at 1, each
    // by itself, which discolours; the range above is of use to models, and to light styles that dim.
    float maximum_light = 2;

    void Add(const Brush& brush) { brushes.push_back(brush); }
    void Add(const Light& light) { lights.push_back(light); }
    void AddEntity(const std::string& classname, Vec3 origin, std::vector<Key> more_keys = {});
    void AddBrushEntity(const std::string& classname, std::vector<Brush> shape, std::vector<Key> more_keys = {},
                        std::optional<Vec3> pivot = {});
};

struct CompiledMap {
    Bytes bsp;
    Bytes lit;  // The coloured light of a version-29 map that has light data; else empty.
};

// The same map always gives the same bytes. Throws std::invalid_argument for a map without a room, a brush that
// encloses nothing or is not closed, and a map that is too large for the format.
CompiledMap Compile(const Map& map);

}  // namespace kit
