// Models and pictures that dress the world and belong to no map: grass, clouds and detail textures.
#pragma once

struct model_t;

// Whatever the game does not bring is null or 0.
struct Decorations {
    model_t* grass = nullptr;
    model_t* sphere = nullptr;
    int cloud_texture = 0;
    int detail_texture = 0;
    int geodetail_texture = 0;
};

// What a texture script plants or overlays is not here: it is loaded when the script is looked up.
void Part_LoadDecorations();

const Decorations& Part_Decorations();
