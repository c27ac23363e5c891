// Placing the server's entities between their last two known positions.
#pragma once

// How far the client's clock has come from the older message to the newer, from 0 to 1. Pulls the clock back between
// the two when it has strayed.
float CL_LerpFraction();

// Moves every entity to where it is now, runs its effects and starts the list of visible entities.
void CL_RelinkVisibleEntities();
