// The "crono" timer, which runs a console command at intervals of the client's time while the view is drawn.
#pragma once

void R_InitCronoCvars();
void R_RunCrono();
