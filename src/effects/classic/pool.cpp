// The life cycle of the classic particle pool.
#include "effects/classic/pool.h"

#include <algorithm>
#include <cmath>

#include "core/args.h"
#include "core/text.h"
#include "effects/particle_textures.h"
#include "effects/particles.h"
#include "effects/variables.h"
#include "model/model.h"

particlepool_t particle_pool;

void Part_Init() {
    constexpr int kDefaultCount = 40960;
    const auto wanted = COM_ParmValue("-particles");
    // At least 1, since Part_Ready takes a capacity of 0 for a pool that does not exist. A value
    // of 0 or -5 gives 1.
    particle_pool.Allocate(wanted ? std::max(COM_TextToInt(*wanted), 1) : kDefaultCount, "particles");
    Cvar_RegisterVariable(gl_particle_limiter);
    Part_LoadTextures();
}

void Part_ClearAll() { particle_pool.Clear(); }

Contents Part_ContentsAt(const Vec3& point) {
    const bspleaf_t* leaf = cl.worldmodel ? Mod_PointInLeaf(point, cl.worldmodel) : nullptr;
    return leaf ? leaf->contents : Contents::Solid;
}

// The sum of the offsets along the axes, which needs no square root. Offsets of 2, 2 and 2 give 6,
// though the straight distance is about 3.5.
float Part_ManhattanDistance(const Vec3& a, const Vec3& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z);
}
