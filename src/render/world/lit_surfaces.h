// Draws surfaces that have lightmaps, sorted so that the state changes as seldom as it can.
#pragma once

#include "render/world/surface.h"

// The lit surfaces of one model. They share their working storage, so only one of these exists at a time.
class LitSurfaces {
public:
    // The surfaces should be in order from the eye.
    LitSurfaces(Surfaces surfaces, const BrushPlacement& placement);

    void DrawOpaque() const;

    // Those that a script draws, and those that let something show through.
    void DrawTheRest() const;

private:
    const BrushPlacement& placement_;
};
