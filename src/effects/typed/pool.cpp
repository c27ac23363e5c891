// The life cycle and the frame of the typed particle system.
#include "effects/typed/pool.h"

#include <algorithm>
#include <optional>

#include "core/args.h"
#include "core/console.h"
#include "core/text.h"
#include "effects/typed_particles.h"
#include "effects/variables.h"
#include "scene/client_state.h"

// Holds the records that spawning, physics and drawing share, and runs their frame. TPart_Init
// must size the pool before anything can be made. After that, TPart_Frame updates at most once for
// each client time and then draws.
typedparticlepool_t typed_pool;

namespace {

// Configurations set these three, but nothing reads them.
cvar_t r_particles{"r_particles", "1", CvarFlag::Archive};
cvar_t gl_trail{"gl_trail", "1"};
cvar_t r_particle_dist{"r_particle_dist", "20"};

std::optional<double> last_update_time;

int WantedCount() {
    constexpr int kDefaultCount = 8192;
    constexpr int kLeastCount = 512;
    const auto wanted = COM_ParmValue("-particles");
    if (!wanted) return kDefaultCount;
    Con_Printf("Can't set custom amount of particles.");
    return std::max(COM_TextToInt(*wanted), kLeastCount);
}

}  // namespace

void TPart_Init() {
    typed_pool.Allocate(WantedCount(), "particles-all");
    Cvar_RegisterVariables({&r_particles, &gl_trail, &r_particle_dist});
}

void TPart_Clear() {
    typed_pool.Clear();
    // The next map's clock may reach the very time of the last update, which would then be taken
    // for done.
    last_update_time.reset();
}

void TPart_Frame() {
    if (cl.time != cl.oldtime && cl.time != last_update_time) {
        last_update_time = cl.time;
        TPart_Update();
    }
    TPart_Draw();
}

std::optional<ParticleImpact> TPart_Trace(const Vec3& from, const Vec3& to) {
    if (!gl_particledumb.on()) return Part_TraceWorld(from, to);
    // A target at exactly the world's origin counts as a miss.
    if (to == Vec3{}) return std::nullopt;
    return ParticleImpact{.point = to};
}
