// Makes the sample game in the directory named on the command line.
#include <cstdio>
#include <exception>
#include <future>

#include "sample/game.h"

namespace sample {
namespace {

void MakeGame(Game& game) {
    // The slow makers do nothing but write files of their own, so they can run beside the others.
    std::vector<std::future<void>> jobs;
    for (const auto maker : {MakeStartMap, MakeRidgeMap, MakeRidgeScenery, MakeHelpPages, MakeTextures}) {
        jobs.push_back(std::async(std::launch::async, maker, std::ref(game)));
    }

    MakePalette(game);
    MakeEngineSounds(game);
    MakeGameSounds(game);
    MakeMusic(game);
    MakeModels(game);
    MakeRules(game);
    MakeCompanionPrograms(game);
    MakeConsoleBackground(game);
    MakeScreenPictures(game);
    MakeMenuPictures(game);
    MakeMenuFigures(game);
    MakeStatusBar(game);
    MakeStatusIcons(game);
    MakeParticlePictures(game);

    for (std::future<void>& job : jobs) job.get();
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
