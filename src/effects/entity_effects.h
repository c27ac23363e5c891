// The lights, particles and motions that an entity's effect fields and its model's flags ask for.
#pragma once

#include "core/flags.h"
#include "model/traits.h"
#include "scene/entity.h"

// Runs them for one frame. The four values are the entity's own or those of its model's script, and `key` is the key
// of its light. Spinning sets the entity's angles; bobbing adds to its origin, which the caller sets anew every frame.
void CL_EntityEffects(Flags<EffectBit> effects, Flags<ExtendedEffectBit> effects2, NumberedEffect effect,
                      Flags<ModelFlag> model_flags, entity_t& entity, int key);
