// Gives the server its direct line to the player on this machine.
#pragma once

// Not for a dedicated server.
void Host_IntroduceLocalPlayer();
