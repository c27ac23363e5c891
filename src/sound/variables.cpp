// The sound layer's console variables and their defaults.
#include "sound/variables.h"

// Defaults are written as text, even the numeric ones.
cvar_t smodvolume{"smodvolume", "1", CvarFlag::Archive};
cvar_t smodname{"smodname", "mortalko.uni", CvarFlag::Archive};
cvar_t nosound{"nosound", "0"};
// The console calls this one "volume", without the prefix of the identifier.
cvar_t snd_volume{"volume", "0.7", CvarFlag::Archive};
cvar_t snd_precache{"precache", "1"};
cvar_t loadas8bit{"loadas8bit", "0"};
cvar_t bgmvolume{"bgmvolume", "1", CvarFlag::Archive};
cvar_t ambient_level{"ambient_level", "0.3"};
cvar_t ambient_fade{"ambient_fade", "100"};
cvar_t snd_noextraupdate{"snd_noextraupdate", "0"};
cvar_t snd_show{"snd_show", "0"};
// The console name starts with an underscore that the identifier lacks.
cvar_t snd_mixahead{"_snd_mixahead", "0.1", CvarFlag::Archive};

namespace {

cvar_t bgmbuffer{"bgmbuffer", "4096"};  // Scripts may set it; nothing reads it.

}  // namespace

// A variable defined above is registered only if it is listed here. The unnamed namespace hides
// bgmbuffer from other files, so this is its one way out.
void S_RegisterVariables() {
    Cvar_RegisterVariables({&smodvolume, &smodname, &nosound, &snd_volume, &snd_precache, &loadas8bit, &bgmvolume,
                            &bgmbuffer, &ambient_level, &ambient_fade, &snd_noextraupdate, &snd_show, &snd_mixahead});
}
