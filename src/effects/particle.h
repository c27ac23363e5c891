// The record of one classic particle, and the names of the rules that move it.
#pragma once

#include <cstdint>

#include "core/vec3.h"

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

struct ParticleColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend constexpr bool operator==(ParticleColor, ParticleColor) = default;
};
