// Beams: short-lived lines of model segments and lightning, such as a lightning gun fires.
#pragma once

#include "client/message_reader.h"
#include "effects/static_effects.h"
#include "net/protocol.h"

// Loads the models of the standard beams, so that the first shot does not stutter.
void CL_InitBeams();
void CL_ClearBeams();

// Reads the body of a temporary-entity message. False, with nothing read, when the type is no beam.
bool CL_ParseBeam(MessageReader& message, TempEntity type);

// Shows the beams and the static effects. Once a frame, after the entities have been placed.
void CL_UpdateTEnts();

// Under "extra_fx", leaves a dwindling emitter where a beam or a missile has struck.
void CL_AddAfterglow(Vec3 point, StaticEmitter emitter, StaticLifetime lifetime);
