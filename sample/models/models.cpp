// Writes the sample's models.
#include "kit/mesh.h"
#include "sample/game.h"
#include "sample/models/catalog.h"

namespace sample {

void MakeModels(Game& game) {
    kit::Mesh box = kit::BoxMesh(Splat(-8), Splat(8));
    box.frames.resize(clip::kDeath.last() + 1, box.frames.front());
    for (const char* name : {model::kPlayer, model::kEmberlock, model::kEmber, model::kShard, model::kTonic,
                             model::kEmberCask, model::kShield, model::kBrazier, model::kBrazierFlame, model::kCrystal,
                             "progs/bolt.mdl", "progs/bolt2.mdl", "progs/bolt3.mdl"}) {
        game.Write(name, kit::MdlFile(box));
    }
    game.Write(model::kWarden, kit::Md2File(box));
    box.skin_names = {""};
    game.Write(model::kWisp, kit::Md3File({box}));
    game.Write(model::kBlast, kit::SpriteFile({.frames = {clip::kBlast.count, kit::IndexedImage(8, 8, 230)}}));
}

}  // namespace sample
