// Which leaves and nodes of the world can be seen from the leaf that the eye is in.
#pragma once

struct BspElement;

// Stamps them, unless the stamps of the last scene still hold.
void R_MarkLeaves();

bool R_IsMarkedVisible(const BspElement& element);
