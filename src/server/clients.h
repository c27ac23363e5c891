// The client slots: taking connections, greeting and dropping clients, and sending each its messages.
#pragma once

#include "server/server.h"

void Host_CheckForNewClients();
void SV_ConnectClient(client_t& client, zsocket_t* connection);

// Starts the client's signon.
void SV_SendServerInfo(client_t& client);
void SV_AnnounceSignonStage(client_t& client, SignonStage stage);

// With `crash` there is no goodbye, and game logic does not hear of it. Does nothing to a free slot.
void SV_DropClient(client_t& client, bool crash);

// Says goodbye to everybody, waiting a few seconds at most, and frees every slot.
void SV_DropAllClients(bool crash);

// Sends a message to every client at once, ahead of what waits in their slots. Returns how many did not confirm it.
int SV_SendToAllNow(const sizebuf_t& message);

// Has game logic pack each player's state for the next level.
void SV_SaveSpawnparms();

void SV_SendClientMessages();

// Sets a slot's colours and its player's team, and tells everybody.
void SV_SetClientColors(client_t& client, int colors);
