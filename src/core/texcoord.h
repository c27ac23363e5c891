// A place on a texture, as models store it and the batcher draws it.
#pragma once

struct TexCoord {
    float s = 0;
    float t = 0;
};
