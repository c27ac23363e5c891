// What clients send, and how a player's wishes become velocity. The physics then does the moving.
#pragma once

#include "server/server.h"

// Reads every client's messages and, if asked to and the game is not paused, applies its latest move.
void SV_RunClients(bool apply_moves);

// False when the client must be dropped.
bool SV_ReadClientMessage(client_t& client);

void SV_ClientThink(edict_t& player, const MoveCommand& move);

// Tilts the view of a player who faces an even slope or stair.
void SV_SetIdealPitch(edict_t& player);
