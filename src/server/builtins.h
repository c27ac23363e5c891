// The builtins that act on the server, and those of their steps that the engine's own entities take too.
#pragma once

#include "server/server.h"
#include "vm/builtins.h"

void SV_RegisterBuiltins();

// For a row of the table. The client's programs share that, and also run when there is no server.
template <auto kFunction>
void ServerBuiltin() {
    if (pr_edicts.count == 0) PR_ProgramError("this builtin needs a running server");
    Builtin<kFunction>();
}

// Only while a map is spawning. Each returns the place in its precache list.
int ED_PrecacheModelByName(std::string_view name);
int ED_PrecacheSoundByName(std::string_view name);

// Sets the model index, takes the size from that model and relinks.
void SV_SetModelIndex(edict_t& entity, int index);

// These go into the signon, for what never changes. The first two precache the model.
void ED_WriteStaticEntity(const edict_t& entity, std::string_view model);
void ED_WriteStaticEntityAlpha(const edict_t& entity, std::string_view model, float alpha);
void ED_WriteStaticSound(Vec3 position, std::string_view sample, float volume, float attenuation);
