// The textures of the classic particles.
#pragma once

#include <array>

// Texture numbers, fixed once Part_LoadTextures has run.
struct ParticleTextures {
    int plain = 0;
    int bparticle = 0;  // The built-in dot, whatever images the game brings.
    std::array<int, 3> fly{};
    int fglow = 0;
    std::array<int, 4> smoke{};
    std::array<int, 4> b_smoke{};  // The built-in puffs.
    int blood = 0;
    int bubble = 0;
    std::array<int, 3> snow{};
    int rain = 0;
    int fire = 0;
    std::array<int, 6> fcycle{};
    int flare = 0;
    int bolt = 0;
    int money = 0;
    int flama = 0;
    int circle = 0;
    int focus = 0;
    std::array<int, 4> zing{};
};

enum class TextureClass { Fire = 1, PlainOrSmoke, Snow, Zing, Smoke, DarkSmoke, Flies };

// Loads the images under "particle/", with a built-in shape for each one that is missing, and then the decorations.
void Part_LoadTextures();

const ParticleTextures& Part_Textures();

// A random texture of the class.
int Part_PickTexture(TextureClass texture_class);
