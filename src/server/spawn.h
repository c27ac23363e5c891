// What the spawning of a map shares with the rest of the server's life. Private to the server.
#pragma once

void SV_SetMemoryCleaner(void (*clear_memory)());

// Ends the game when more was written for joining clients than one message holds.
void SV_CheckSignonOverflow();

// Drops every client and forgets the map, whether that is running or half spawned.
void SV_Abandon(bool crash);
