// The table of the effects that game logic starts at a point.
#include "effects/point_effects.h"

#include <iterator>

#include "effects/explosions.h"
#include "effects/sparks.h"
#include "effects/trails.h"
#include "effects/typed_particles.h"
#include "effects/weather.h"

namespace {

using PointEffect = void (*)(const Vec3& point);

// An entry of the table must have exactly the type PointEffect, and a function pointer can neither
// fill in default arguments nor drop a result. An ordinary call can do both, so this wrapper
// supplies an entry of the right type.
void MeteorExact(const Vec3& point) { Part_MeteorExact(point); }

// Each with the number of its builtin.
constexpr PointEffect kPointEffects[] = {
    Part_SparkStreaks,       // #121
    Part_GunshotSmoke,       // #122
    Part_ExplosionSmall2,    // #123
    Part_ElectricZap,        // #124
    Part_TarExplosion,       // #125
    Part_SparkBurst,         // #126
    Part_FireballExplosion,  // #127
    Part_ImplosionFX,        // #128
    Part_ImplosionFlares,    // #129
    Part_ImplosionStreaks,   // #130
    Part_SunRays,            // #131
    Part_LaserSparkle,       // #132
    Part_SurfaceFog,         // #133
    Part_SurfaceMist,        // #134
    Part_LavaHaze,           // #135
    Part_SkyLightShaft,      // #136
    Part_DriftingSparkles,   // #137
    Part_ExplosionSmall,     // #138
    Part_WallSmoke,          // #139
    Part_SmokingDebris,      // #140
    Part_ExplosionSmall3,    // #141
    Part_RampBurst,          // #142
    Part_FogMakerLite,       // #143
    Part_FogMaker,           // #144
    Part_SmokeGridBlast,     // #145
    Part_LavaSplash,         // #146
    Part_TeleportSplash,     // #147
    Part_SmokeFirePuff,      // #148
    Part_WaterfallAt,        // #149
    Part_SnowFlake,          // #150
    Part_RainDrop,           // #151
    Part_Meteor,             // #152
    MeteorExact,             // #153
    Part_RedSmokeCloud,      // #154
    Part_StaticFog,          // #155
    Part_AlienBlood,         // #156
    Part_BoltFx,             // #157
    Part_AlienBloodDrop,     // #158
    Part_BoltFxDrop,         // #159
    Part_SparkleBurst,       // #160
    Part_Bubble,             // #161
    Part_UnderwaterBlood,    // #162
    Part_AlienExplosion,     // #163
    Part_DustPuff,           // #164
    Part_CircleFlash,        // #165
    TPart_BlueSparkBurst,    // #166
    TPart_BlueSparks,        // #167
    TPart_PaleBlueSparks,    // #168
    TPart_BigExplosion,      // #169
    TPart_WhiteSparkFlash,   // #170
    TPart_SmokePuff,         // #171
    TPart_WhiteDrops,        // #172
};
// Builtins #121 to #172 make 172 - 121 + 1 = 52 entries. This stops the build when an effect is
// added or removed without changing the count in the header, but it cannot notice two entries that
// have changed places, so the order has to be kept by hand.
static_assert(std::size(kPointEffects) == kPointEffectCount);

}  // namespace

void Part_RunPointEffect(int number, const Vec3& point) {
    // The index is the builtin's number less 121: #133 gives 12, which is Part_SurfaceFog. Both
    // ends are tested before the table is read, so -1 and 52 are ignored.
    if (number >= 0 && number < kPointEffectCount) kPointEffects[number](point);
}
