// Whatever is wrong with a file, the player or the operator is told which file it is.
#include "core/host_state.h"
#include "core/wad.h"
#include "kit/archive.h"
#include "kit/mesh.h"
#include "model/model.h"
#include "sound/sound.h"
#include "tests/support/host_test.h"
#include "video/draw.h"
#include "vm/progs.h"

namespace {

// Writes one damaged file per format, runs the matching loader and requires the file's name in
// whatever comes out. Some loaders report on the console and others throw, so both kinds of output
// are joined into one text before the check.
class DamagedFiles : public HostTest {
protected:
    DamagedFiles() : HostTest({"-simsound"}) {}

    // The console's lines and the error, if there is one.
    std::string Complaints(void (*load)()) {
        // Empties the console first, so a name printed for an earlier case cannot count for this
        // one.
        Printed();
        try {
            load();
        } catch (const std::runtime_error& error) {
            // Lines printed before the throw are kept ahead of the error's text, since either may
            // hold the name.
            return Printed() + error.what();
        }
        return Printed();
    }
};

// Returns a copy with one 32-bit value replaced, so the rest of the file stays well formed and the
// loader gets as far as the damaged field.
Bytes WithWord(ByteSpan file, size_t position, int value) {
    kit::Writer out;
    out.Raw(file).PatchI32(position, value);
    return out.bytes();
}

TEST_F(DamagedFiles, AreNamed) {
    constexpr int kMdlSkinCountAt = 48;
    constexpr int kProgramCrcAt = 4;
    constexpr int kFirstTextureWidthAt = 28;
    Start();
    // Forty bytes of 0xff match none of the formats' headers, so these loaders fail at the start
    // of the file.
    const Bytes noise(40, 0xff);
    const struct {
        // Serves both as the path to write and as the text to find, which is why the sound carries
        // its directory here but not in the call.
        const char* name;
        Bytes contents;
        void (*load)();
    } cases[] = {
        {"a.tga", noise, [] { loadimage("a", false); }},
        {"b.jpg", noise, [] { loadimage("b", false); }},
        {"c.png", noise, [] { loadimage("c", false); }},
        {"d.lmp", noise, [] { Draw_CachePic("d.lmp"); }},
        {"sound/e.wav", noise,
         [] {
             Cvar_SetValue(developer, 1);  // Why a sound is refused is for the developer.
             S_PrecacheSound("e.wav");
         }},
        {"f.mdl", WithWord(kit::MdlFile(kit::BoxMesh({}, Splat(8))), kMdlSkinCountAt, 0),
         [] { Mod_LoadByName("f.mdl", false); }},
        {"g.dat", WithWord(AsBytes(*base.Read("vx1/progs.dat")), kProgramCrcAt, 1),
         [] { PR_LoadProgset("g.dat", pr_clogic); }},
        {"h.wad", WithWord(kit::Wad3File({{"wall", {16, 16}}}), kFirstTextureWidthAt, -1),
         [] {
             // Two steps are needed, as the texture is fetched by name from a file that has been
             // added before.
             W_LoadTextureWadFile("h.wad", true);
             W_GetTexture("wall");
         }},
    };
    for (const auto& [name, contents, load] : cases) {
        Put(name, contents);
        EXPECT_THAT(Complaints(load), testing::HasSubstr(name));
    }
}

}  // namespace
