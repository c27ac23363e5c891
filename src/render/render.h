// The 3D view, as the layers above it drive it.
#pragma once

// Registers the variables and commands, reads the render scripts, takes the model loaders' pictures from now on and
// starts both particle systems. Follows Draw_Init.
void R_Init();

// Prepares to draw cl.worldmodel and the models of cl.model_precache, which have just been loaded.
void R_NewMap();

// Draws what r_refdef and cl_visents describe. What it adds to that list, it takes back.
void R_RenderView();
