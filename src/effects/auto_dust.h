// A cloud of dust specks that floats round the viewer while "r_autodust" is set.
#pragma once

// Has every speck placed anew by the next update.
void Chase_ResetAutoDust();

// The classic particle system calls these two from its own update and drawing.
void Chase_UpdateAutoDust();
void Chase_DrawAutoDust();
