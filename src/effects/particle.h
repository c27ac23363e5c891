// The record of one classic particle, and the names of the rules that move it.
#pragma once

#include <cstdint>

#include "core/vec3.h"
#include "model/contents.h"
#include "video/color.h"

// A particle's motion word. The update tests it twice: bit by bit, where several values share an effect, and as an
// exact value. A word with more than one bit, which only a server's custom effect has, gets the first kind alone.
enum class Motion : std::uint32_t {
    Still = 0,              // Never freed, whatever it meets, until its life is over.
    Puff = 0x1,             // Swells and fades fast.
    Bubble = 0x2,           // Wobbles upwards and ends in open air.
    Spark = 0x4,            // Falls, shrinks and fades; liquids put it out.
    Settle = 0x8,           // Sinks gently and fades.
    Drop = 0x10,            // Falls and fades.
    Flutter = 0x20,         // Changes its sideways course a few times a second.
    Rain = 0x40,            // Falls straight and ever faster, and raises dust where it lands.
    ImpactSmoke = 0x80,     // As Puff; liquids put it out.
    SettleFast = 0x100,     // Sinks gently and fades very fast.
    SettleSlow = 0x200,     // Moves as Settle does.
    Fade = 0x400,           // Only fades, fast.
    CoastEven = 0x800,      // No rule: flies on as it was thrown.
    CoastOdd = 0x1000,      // Likewise.
    BlastSmoke = 0x2000,    // Moves as ImpactSmoke does.
    Flame = 0x4000,         // Rises, shrinks, fades slowly and runs through the fire textures.
    TallFlame = 0x8000,     // Rises and shrinks faster than Flame.
    RisingSmoke = 0x10000,  // Flutters upwards and fades fast; liquids put it out.
    Dissolve = 0x20000,     // Swells a little and fades.
    Shockwave = 0x40000,    // Swells very fast and fades slowly.
    Billow = 0x80000,       // Swells very fast while it drifts and fades.
    Smoulder = 0x100000,    // Flutters, swells and fades slowly; dissolves where others would be freed.
    Expired = 0x200000,     // Loses most of its opacity at every update.
    Gather = 0x400000,      // Grows denser and larger, and dissolves towards the end of its life.
    Linger = 0x800000,      // As Gather, more slowly, and may dissolve at any time.
    Converge = 0x1000000,   // Expires on reaching `endorg`.
};

// What a particle does at every update besides moving. Children are other particles, left where it is.
enum class ParticleKind : std::uint8_t {
    Plain = 0,
    Darken = 1,
    DarkenSlowly = 2,  // On half of the updates.
    PaleAndSwell = 3,
    Pale = 4,
    ShedFire = 5,
    ShedSmoke = 6,
    ShedAlienBlood = 7,
    ShedBoltDrops = 8,
    Dim = 9,
    Twinkle = 10,  // Fades in jerks, with a random kick at each.
    ShedEmbers = 11,
    Imploding = 12,  // No rule.
    Upright = 13,    // Keeps `endorg` a fixed height above itself.
    LavaBall = 16,
    Crackle = 17,  // Takes another lightning texture at every update.
    Wander = 18,   // Steers towards the velocity in `endorg`, which drifts.
    Meteor = 19,
};

enum class DrawStyle : std::uint8_t {
    Quad,           // Faces the viewer.
    Strip,          // From `org` to `endorg`.
    FlareStrip,     // A strip whose head now and then flashes.
    FlareStripAlt,  // Drawn as FlareStrip is.
    Line,           // Untextured and opaque.
};

// A recipe names the fields that it needs, in this order, and the rest keep these defaults.
struct particle_t {
    // How it looks.
    int texnum = 0;
    Color color;         // Its alpha is not used.
    float alpha = 0;     // 0 to 255. The particle ends when this or its size reaches 0.
    float alphacap = 0;  // When not 0, it is never drawn more opaque.
    float size = 0;
    Vec3 scale = {1, 1, 1};  // Along the world's axes.
    bool additive = false;
    DrawStyle drawstyle = DrawStyle::Quad;
    float flaresize = 0;  // The largest flash of a flare strip.
    float spin = 0;       // Degrees per second. It grows by `spinstep` at every drawing.
    float spinstep = 0;   // 0: the quad is not turned at all.

    // How it behaves.
    Motion flags = Motion::Still;
    ParticleKind kind = ParticleKind::Plain;
    float bounce = 0;  // 0 passes through walls, 1 slides along them, 2 rebounds at full speed.

    // Where it is.
    Vec3 org;
    Vec3 vel;
    Vec3 endorg;  // The far end of a strip or line, the goal of Motion::Converge, or ParticleKind::Wander's velocity.
    Vec3 endvel;

    float die = 0;                       // The client time at which it begins to fade out.
    float nextthink = 0;                 // The client time of the next step of a timed rule.
    Contents contents = Contents::None;  // At `org`, as of the last update.
};
