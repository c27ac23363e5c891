// Packs, and both kinds of WAD. Each begins with its own mark, so every input is offered to all three readers.
#include "core/guards.h"
#include "core/memory.h"
#include "core/pack.h"
#include "core/wad.h"
#include "fuzz/engine.h"
#include "fuzz/sandbox.h"
#include "fuzz/target.h"
#include "kit/archive.h"

namespace {

constexpr char kName[] = "fuzzed.bin";

bool ReadPack() {
    const pack_t pack = COM_LoadPackFile(*COM_GamePath(kName)).value();
    for (const packfile_t& file : pack.files) {
        if (!pack.Find(file.name) || !file.contents.ReadAll()) ReportFind("a pack lists a file that it cannot give");
    }
    return true;
}

bool ReadPictureWad() {
    const int64_t mark = Hunk_LowMark();
    const ScopeExit release([&] { Hunk_FreeToLowMark(mark); });
    W_LoadWadFile(kName);
    return Survives([] { W_ParsePicture(W_GetLumpData("disc")); });
}

bool ReadTextureWad() {
    W_LoadTextureWadFile(kName, true);
    const bool plain = W_GetTexture("wall").has_value();
    return W_GetTexture("{grate").has_value() && plain;
}

bool Run(ByteSpan input) {
    PutFile(kName, input);
    bool taken = false;
    for (const auto read : {ReadPack, ReadPictureWad, ReadTextureWad}) {
        Survives([&] { taken |= read(); }, kName);
    }
    return taken;
}

FuzzSeeds Seeds() {
    return {{"pack", kit::PackFile({{"a.cfg", {1, 2, 3}}, {"maps/b.bsp", {}}})},
            {"wad2", kit::Wad2File({{"conchars", Bytes(16, 1)}, kit::PictureLump("disc", {4, 4, 2})})},
            {"wad3", kit::Wad3File({{"wall", {16, 16, 3}}, {"{grate", {16, 16, 255}}})}};
}

const AddFuzzTarget kTarget({.name = "archives", .start = [] { StartCore(); }, .seeds = Seeds, .run = Run});

}  // namespace
