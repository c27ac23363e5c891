// Loads the decorations.
#include "effects/decorations.h"

#include "core/console.h"
#include "model/model.h"
#include "scene/variables.h"
#include "video/image.h"

namespace {

// One record for the whole program: Part_Decorations hands out a reference to it, so its readers
// see a reload without asking again.
Decorations decorations;

int LoadQuietly(std::string_view name) { return GL_LoadImageTexture(name, {.mipmap = true}); }

void LoadClouds() {
    decorations.cloud_texture = LoadQuietly(r_cloudimage.string);
    if (decorations.cloud_texture != 0) return Con_DevPrintf("Cloud image ok\n");
    Con_DevPrintf("Cant find cloud texture '%s'\n", r_cloudimage.string.c_str());
}

int LoadDetail() {
    // Tried in this order, and the first that loads wins, so the later names are fallbacks for a
    // game without the first picture.
    for (const char* name : {"textures/kestrune_detail.pcx", "textures/detail.pcx", "textures/detail"}) {
        if (const int texture = LoadQuietly(name)) return texture;
    }
    return 0;
}

}  // namespace

void Part_LoadDecorations() {
    decorations = {};
    decorations.grass = Mod_LoadByName("textures/grass.mdl", false);
    // The effect is set on the loaded model itself, so the test for null has to come first.
    if (decorations.grass) decorations.grass->effect = ModelEffect::Grass;
    decorations.sphere = Mod_LoadByName("textures/_sphere.md3", false);
    LoadClouds();
    decorations.detail_texture = LoadDetail();
    decorations.geodetail_texture = LoadQuietly("textures/kestrune_geodetail.tga");
}

const Decorations& Part_Decorations() { return decorations; }
