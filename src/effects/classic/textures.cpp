// Loads the particle textures, and picks among them.
//
// The order of loading matters. Texture numbers are handed out consecutively, the picker and the flame animation reach
// a texture's neighbours by adding to its number, and a server's custom effect names its texture by number.
#include "video/textures.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "effects/chance.h"
#include "effects/classic/atlas.h"
#include "effects/classic/shapes.h"
#include "effects/decorations.h"
#include "effects/particle_textures.h"

namespace {

// Filled by Part_LoadTextures; the picker and Part_Textures read it.
ParticleTextures textures;

// Uploads pictures, and keeps them for the atlas.
class Loader {
public:
    // 0 when the game has no such image.
    int FromImage(const std::string& name) {
        std::optional<Image> image = loadimage("particle/" + name, true);
        return image ? Upload(name, std::move(*image)) : 0;
    }

    int BuiltIn(const std::string& name, ParticleShape shape) { return Upload(name, Part_MakeShape(shape)); }

    int Load(const std::string& name, ParticleShape shape) { return Load(name, name, shape); }

    // The built-in picture may go by another name, so that several missing images can share one:
    // the fcycle frames that have no image all fall back on the name fire.
    int Load(const std::string& name, const std::string& built_in_name, ParticleShape shape) {
        const int texture = FromImage(name);
        return texture != 0 ? texture : BuiltIn(built_in_name, shape);
    }

    std::vector<ParticleAtlas::Picture> TakePictures() { return std::move(pictures_); }

private:
    int Upload(const std::string& name, Image image) {
        const int texture =
            GL_LoadTexture(name, image.width, image.height, image.pixels, {.mipmap = true, .alpha = true});
        // A name can be uploaded more than once, as fire is for several missing frames, and flama
        // when it also stands in for fire. A number already kept is not added again, so the atlas
        // gets one picture for it. The image is moved only after the upload has been given its
        // pixels.
        if (std::ranges::count(pictures_, texture, &ParticleAtlas::Picture::texture) == 0) {
            pictures_.push_back({texture, std::move(image)});
        }
        return texture;
    }

    std::vector<ParticleAtlas::Picture> pictures_;
};

std::string Numbered(const char* stem, int number) { return stem + std::to_string(number); }

void LoadFlies(Loader& loader) {
    for (int i = 0; int& fly : textures.fly) {
        fly = loader.FromImage(Numbered("fly", i++));
        // Flies have no built-in shape, so textures.plain has to be loaded before this runs.
        if (fly == 0) fly = textures.plain;
    }
}

void LoadSmoke(Loader& loader) {
    using enum ParticleShape;
    for (int i = 0; const ParticleShape puff : {Puff1, Puff2, Puff3, Puff4}) {
        // Smoke and b_smoke are loaded in turn: smoke1, b_smoke1, smoke2 and so on. The Smoke pick
        // counts up from the number of smoke1, so this order decides what it reaches.
        textures.smoke[i] = loader.Load(Numbered("smoke", i + 1), puff);
        textures.b_smoke[i] = loader.BuiltIn(Numbered("b_smoke", i + 1), puff);
        ++i;
    }
}

void LoadFire(Loader& loader) {
    textures.fire = loader.FromImage("fire");
    // The order of preference is the fire image, the flama image, then the built-in dot.
    if (textures.fire == 0) textures.fire = loader.Load("flama", "fire", ParticleShape::Dot);
    for (int i = 0; int& frame : textures.fcycle) {
        frame = loader.Load(Numbered("fcycle", i++), "fire", ParticleShape::Dot);
    }
}

int PickFire() {
    // RndInt includes its upper bound, so the choice runs from 0 to 8. The default takes 0 to 4,
    // and fcycle needs at least those five frames.
    switch (const int choice = RndInt(8)) {
        case 5:
        case 8: return textures.plain;
        case 6: return Part_PickTexture(TextureClass::Smoke);
        case 7: return textures.flama;
        default: return textures.fcycle[choice];
    }
}

}  // namespace

void Part_LoadTextures() {
    using enum ParticleShape;
    Loader loader;
    textures.plain = loader.Load("particle", Dot);
    textures.bparticle = loader.BuiltIn("bparticle", Dot);
    LoadFlies(loader);
    textures.fglow = loader.Load("fglow", "flareglow", Dot);
    LoadSmoke(loader);
    textures.blood = loader.Load("blood", Splatter);
    textures.bubble = loader.Load("bubble", Bubble);
    // Braced initialisers run from left to right, so the three images are loaded in this order, on
    // which the Snow pick relies when it adds to the first number.
    textures.snow = {loader.Load("snow", Flake), loader.Load("snow1", Flake), loader.Load("snow2", Flake)};
    textures.rain = loader.Load("rain_tex", "rain", Bar);
    LoadFire(loader);
    textures.flare = loader.Load("flare", Glow);
    textures.bolt = loader.Load("bolt", Glow);
    textures.money = loader.Load("money", Money);
    textures.flama = loader.Load("flama", Flame);
    textures.circle = loader.Load("circle", Ring);
    textures.focus = loader.Load("focus", Spot);
    for (int i = 1; int& zing : textures.zing) zing = loader.Load(Numbered("zing", i++), Spot);

    Part_LoadDecorations();
    // Comes last, when the loader holds all its pictures. Taking them moves them out of it.
    particle_atlas.Build(loader.TakePictures());
}

const ParticleTextures& Part_Textures() { return textures; }

int Part_PickTexture(TextureClass texture_class) {
    switch (texture_class) {
        case TextureClass::Fire: return PickFire();
        case TextureClass::PlainOrSmoke: return MostlyFirst(textures.plain, textures.smoke[0], textures.smoke[1]);
        case TextureClass::Snow: return textures.snow[0] + RndInt(3);
        case TextureClass::Zing: return textures.zing[0] + RndInt(3);
        case TextureClass::Smoke: return textures.smoke[0] + (Random() & 3);
        case TextureClass::DarkSmoke: return textures.b_smoke[RndInt(3)];
        // Chosen by index, not by adding to a number, because an entry may hold the number of the
        // plain texture.
        case TextureClass::Flies: return textures.fly[RndInt(2)];
    }
    return textures.plain;
}
