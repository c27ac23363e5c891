// The pictures that particles have when the game brings none.
#pragma once

#include "video/image.h"

enum class ParticleShape {
    Dot,
    Puff1,
    Puff2,
    Puff3,
    Puff4,
    Splatter,
    Bubble,
    Flake,
    Bar,
    Glow,
    Money,
    Flame,
    Ring,
    Spot
};

// 32 x 32 and white, with the shape in its alpha.
Image Part_MakeShape(ParticleShape shape);
