// The game directory being filled, and the makers that fill it. Each maker has its own files and one call in main.cpp.
#pragma once

#include <string>
#include <vector>

#include "kit/archive.h"
#include "kit/bytes.h"

namespace sample {

struct Game {
    std::string directory;
    std::vector<kit::Lump> gfx_lumps;  // Written as "gfx.wad" once every maker has run.

    void Write(const std::string& name, const kit::Bytes& data) const { kit::Save(directory + "/" + name, data); }
};

void MakePalette(Game& game);
void MakeEngineSounds(Game& game);
void MakeGameSounds(Game& game);
void MakeMusic(Game& game);
void MakeModels(Game& game);
void MakeRules(Game& game);
void MakeCompanionPrograms(Game& game);
void MakeConsoleBackground(Game& game);
void MakeScreenPictures(Game& game);
void MakeTextures(Game& game);
void MakeStatusBar(Game& game);
void MakeStatusIcons(Game& game);
void MakeMenuPictures(Game& game);
void MakeMenuFigures(Game& game);
void MakeHelpPages(Game& game);
void MakeParticlePictures(Game& game);
void MakeStartMap(Game& game);
void MakeRidgeMap(Game& game);
void MakeRidgeScenery(Game& game);

}  // namespace sample
