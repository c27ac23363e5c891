// Drawing of the world's heightmap terrain.
#pragma once

// Nothing when the world has none.
void Env_DrawTerrain();
