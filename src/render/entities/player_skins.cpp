// Keeps one recoloured texture for each player.
#include "render/entities/player_skins.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/console.h"
#include "model/alias.h"
#include "render/variables.h"
#include "scene/client_state.h"
#include "scene/player_colors.h"
#include "video/textures.h"
#include "video/vid.h"

namespace {

// Gives each player a texture of their own and repaints it only when the outfit it was made from
// changes. R_InitPlayerSkins has to run first, as it reserves the textures and forgets the
// outfits. R_PlayerSkin then stores the new outfit before it calls R_TranslateSkin, which reads it
// from there.
constexpr int kWidest = 512;
constexpr int kTallest = 256;

// What a texture was made from.
struct Outfit {
    model_t* model = nullptr;
    int skin = 0;
    int colors = 0;

    bool operator==(const Outfit&) const = default;
};

struct {
    int first_texture = 0;
    std::array<Outfit, kMaxClients> outfits;
} skins;

void R_TranslateSkin(int player) {
    const Outfit& outfit = skins.outfits[player];
    const aliasheader_t& header = Mod_AliasHeader(*outfit.model);
    const bool has_skin = outfit.skin >= 0 && outfit.skin < header.skins.size();
    // The bad number stays in the stored outfit, so this is printed once for each change and not
    // in every frame.
    if (!has_skin) Con_Printf("(%d): Invalid player skin #%d\n", player, outfit.skin);
    const std::span<const uint8_t> source = header.SkinPixels(has_skin ? outfit.skin : 0);
    const PaletteTranslation translation = PlayerTranslation(outfit.colors);

    const int width = std::min(GL_MaxTextureSize(), kWidest);
    const int height = std::min(GL_MaxTextureSize(), kTallest);
    std::vector<Color> pixels;
    pixels.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Multiplied before it is divided, to keep the precision: with 200 source rows and a
        // height of 256, row 128 reads 128 * 200 / 256 = 100.
        const std::span<const uint8_t> row = source.subspan(y * header.skinheight / height * header.skinwidth);
        for (int64_t x = 0; x < width; ++x) {
            // Samples at the middle of the target column. A skin 256 wide, stretched to 512, gives
            // column 1 for both x = 2 (1280 / 1024) and x = 3 (1792 / 1024).
            pixels.push_back(vid_rgba_palette[translation[row[(2 * x + 1) * header.skinwidth / (2 * width)]]]);
        }
    }
    GL_UploadTexture(skins.first_texture + player, width, height, pixels, false);
}

}  // namespace

void R_InitPlayerSkins() { skins = {.first_texture = GL_ReserveTextures(kMaxClients)}; }

int R_PlayerSkin(const entity_t& entity) {
    const int player = CL_EntityNumber(entity) - 1;
    if (!entity.colormap || gl_nocolors.on() || player < 0 || player >= cl.maxclients) return 0;
    const Outfit outfit = {entity.model, entity.skinnum, cl.scores[player].colors};
    if (std::exchange(skins.outfits[player], outfit) != outfit) R_TranslateSkin(player);
    return skins.first_texture + player;
}
