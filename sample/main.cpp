// Makes the sample game in the directory named on the command line.
#include <cstdio>
#include <exception>

#include "sample/game.h"

namespace sample {
namespace {

void MakeGame(Game& game) {
    MakePalette(game);
    MakeEngineSounds(game);
    MakeGameSounds(game);
    MakeMusic(game);
    MakeModels(game);
    MakeRules(game);
    MakeCompanionPrograms(game);
    MakeConsoleBackground(game);
    MakeScreenPictures(game);
    MakeStartMap(game);

    game.Write("gfx.wad", kit::Wad2File(game.gfx_lumps));
}

}  // namespace
}  // namespace sample

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_sample GAME_DIRECTORY\n", stderr);
        return 2;
    }
    try {
        sample::Game game{.directory = argv[1]};
        sample::MakeGame(game);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_sample: %s\n", error.what());
        return 1;
    }
    return 0;
}
