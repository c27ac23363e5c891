// Keeps the player on this machine, if the host has named one.
#include "server/local_player.h"

namespace {

LocalPlayer nobody;
LocalPlayer* local_player = &nobody;

}  // namespace

void SV_SetLocalPlayer(LocalPlayer* player) { local_player = player ? player : &nobody; }

LocalPlayer& SV_LocalPlayer() { return *local_player; }
