// The game's palette and colour map.
#include "kit/image.h"
#include "sample/game.h"

namespace sample {

void MakePalette(Game& game) {
    game.Write("gfx/palette.lmp", kit::PaletteFile());
    game.Write("gfx/colormap.lmp", kit::ColorMapFile());
}

}  // namespace sample
