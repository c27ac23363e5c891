// What the crosshair script and the skybox script have in common: numbered blocks that set a size and a colour.
#pragma once

#include <optional>

#include "core/vec3.h"

class ScriptReader;

struct PictureSettings {
    float xsize = 0;
    float ysize = 0;
    Vec3 color;
    float alpha = 0;

    // The key and the value after a "set".
    void Read(ScriptReader& reader);
};

// Moves into the next block whose number lies from `first` to `last`, and skips the others. A block's number is how far
// the first character of its name lies beyond '0'.
std::optional<int> NextNumberedBlock(ScriptReader& reader, int first, int last);
