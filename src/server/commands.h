// The console commands that act on the server. Typed by a player, most travel to the server and run there for that
// player's slot.
#pragma once

#include "server/server.h"

// "prespawn", "spawn" and "begin".
void SV_RegisterSignonCommands();

// Names, colours, chat, pausing, kicking and the player lists.
void SV_RegisterPlayerCommands();

// The cheats, and the commands with which authors test their maps and rules.
void SV_RegisterCheatCommands();

// For a handler: the slot that sent the line. A line typed here is forwarded instead, and gives null.
client_t* SV_SenderOrForward();

// The same for commands that need the sender's entity: null too while that is not in the level.
edict_t* SV_PlayerOrForward();
