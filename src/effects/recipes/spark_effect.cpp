// The one recipe that is heard as well as seen.
#include "core/random.h"
#include "effects/sparks.h"
#include "effects/typed_particles.h"
#include "sound/builtin_sounds.h"

void CL_SparkEffect(const Vec3& point) {
    S_PlayAt(cl_sfx.sparks[Random() % cl_sfx.sparks.size()], point);
    TPart_SpawnByType(point, 32, 100, 5, ParticleType::Spark);
}
