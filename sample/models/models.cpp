// Writes the sample's models. The three creatures each use another of the mesh formats.
#include "kit/palette.h"
#include "sample/game.h"
#include "sample/models/catalog.h"
#include "sample/models/shapes.h"

namespace sample {
namespace {

// Only MDL holds its skin. The other formats name a picture.
kit::Mesh WithSkinFile(const Game& game, kit::Mesh mesh, const std::string& picture) {
    game.Write(picture, kit::PcxFile(mesh.skins.front().members.front()));
    mesh.skin_names = {picture};
    return mesh;
}

}  // namespace

void MakeModels(Game& game) {
    using namespace shapes;
    const std::pair<const char*, kit::Mesh> meshes[] = {
        {model::kPlayer, KeeperMesh()},
        {model::kEmberlock, EmberlockMesh()},
        {model::kEmber, EmberMesh()},
        {model::kShard, ShardMesh()},
        {model::kTonic, TonicMesh()},
        {model::kEmberCask, CaskMesh()},
        {model::kShield, ShieldMesh()},
        {model::kBrazier, BrazierMesh()},
        {model::kBrazierFlame, FlameMesh()},
        {model::kCrystal, CrystalMesh()},

        // The engine asks for these by name: the links of its beams, and its grass.
        {"progs/bolt.mdl", BoltMesh(kit::kLampRed, 0.8f)},
        {"progs/bolt2.mdl", BoltMesh(kit::kLampIce, 0.8f)},
        {"progs/bolt3.mdl", BoltMesh(kit::kLampBlue, 1.6f)},
        {"progs/beam.mdl", BoltMesh(kit::kLampGreen, 0.6f)},
        {"progs/star2.mdl", BoltMesh(kit::kLampViolet, 1.2f)},
        {"textures/grass.mdl", GrassMesh()},
    };
    for (const auto& [name, mesh] : meshes) game.Write(name, kit::MdlFile(mesh));

    game.Write(model::kWarden, kit::Md2File(WithSkinFile(game, WardenMesh(), "progs/warden_skin.pcx")));
    game.Write(model::kWisp, kit::Md3File({WithSkinFile(game, WispMesh(), "progs/wisp_skin.pcx")}));
    game.Write(model::kBlast, kit::SpriteFile(BlastSprite()));
}

}  // namespace sample
