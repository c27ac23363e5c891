// The sound layer's console variables.
#pragma once

#include "core/cvar.h"

// Scripts know snd_volume, snd_precache and snd_mixahead as "volume", "precache" and
// "_snd_mixahead".
extern cvar_t smodvolume, smodname, nosound, snd_volume, snd_precache, loadas8bit, bgmvolume;
extern cvar_t ambient_level, ambient_fade, snd_noextraupdate, snd_show, snd_mixahead;

void S_RegisterVariables();
