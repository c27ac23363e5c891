// The renderer's end of the model loaders.
#pragma once

// From here on the pictures that the loaders find become textures.
void R_TakeModelPictures();
