/*
 * Checks how the engine finds, lists, reads and writes game files, and how it takes pictures and
 * textures out of wads. Tests lay out loose files and packs below the fixture's base directory,
 * then call Restart, which sets the arguments and builds the search path. Packs are opened at that
 * point, so they are written first. The wad tests share the fixture and build their input byte by
 * byte, so that a single field can be wrong. Contents mostly name their own source, which shows
 * where a file was found.
 */
#include "core/files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "core/args.h"
#include "core/pack.h"
#include "core/wad.h"
#include "kit/archive.h"
#include "tests/support/core_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

Bytes Pack(const std::vector<std::pair<std::string, std::string>>& contents) {
    std::vector<kit::File> files;
    for (const auto& [name, text] : contents) files.push_back({name, kit::TextBytes(text)});
    return kit::PackFile(files);
}

class Files : public CoreTest {
protected:
    // The arguments go first, since the file system takes its switches from them. A second call
    // builds the search path anew, which picks up packs written since the last one.
    void Restart(std::vector<std::string> arguments = {}) {
        COM_InitArgv(std::move(arguments));
        COM_InitFilesystem(base.path());
    }
};

TEST_F(Files, NewerDirectoriesAndPacksHideOlderOnes) {
    // Oldest first. Each source holds the files numbered from its own place up, so file i must come from source i.
    const std::string sources[] = {"vx1",   "vx1/a.pak", "vx1/B.PAK", "vx1/a.kpak", "kestrune",
                                   "mevor", "corvanth",  "data1",     "data2",      "mod"};
    // File 3 goes into vx1, a.pak, B.PAK and a.kpak and into nothing newer, so it must read back
    // as vx1/a.kpak. If two neighbours changed places, the file numbered after the newer one would
    // show it.
    for (size_t i = 0; i < std::size(sources); ++i) {
        std::vector<std::pair<std::string, std::string>> contents;
        for (size_t file = i; file < std::size(sources); ++file)
            contents.emplace_back(std::to_string(file), sources[i]);
        if (sources[i].find('.') != std::string::npos) {
            base.Write(sources[i], Pack(contents));
        } else {
            for (const auto& [name, text] : contents) base.Write(sources[i] + "/" + name, text);
        }
    }
    // The switches stand in another order than the sources: -game comes first, yet mod is the
    // newest, and mevor stays older than corvanth. Only the two -data directories rank by their
    // place here, the later hiding the earlier.
    Restart({"-game", "mod", "-corvanth", "-data", "data1", "-mevor", "-data", "data2"});
    for (size_t i = 0; i < std::size(sources); ++i) EXPECT_EQ(COM_LoadTextFile(std::to_string(i)), sources[i]);
    EXPECT_EQ(com_gamedir, base / "mod");
    EXPECT_THAT(Run("path"), HasSubstr("/vx1/a.pak (9 files)\n" + base / "vx1\n"));
}

TEST_F(Files, PathReplacesTheSearchPathAndProgHackSkipsItsHead) {
    Put("hidden", "");
    base.Write("v1.0/progs.dat", "loose");
    base.Write("v1.0/x.pak", Pack({{"progs.dat", "packed"}, {"other", "packed"}}));
    // The last path named is searched first, so x.pak is the head. With -proghack, progs.dat is
    // looked up behind it, while other still comes from the pack. The point in v1.0 must not make
    // that directory a pack.
    Restart({"-path", "./v1.0", "./v1.0/x.pak", "-proghack"});
    EXPECT_EQ(COM_LoadTextFile("progs.dat"), "loose");
    EXPECT_EQ(COM_LoadTextFile("other"), "packed");
    EXPECT_FALSE(COM_FileExists("hidden"));
    EXPECT_THAT([&] { Restart({"-path", "none.pak"}); }, Fails<FatalError>("Couldn't load packfile: none.pak"));
}

TEST_F(Files, NoNameLeadsOutOfTheGameDirectories) {
    base.Write("secret", "x");
    Put("maps/a..b", "fine");
    // The name with the embedded zero needs its length given, or it would end after the a.
    for (const std::string& name :
         {base / "secret", std::string("../secret"), std::string("maps\\..\\..\\secret"), std::string("c:secret"),
          std::string("\\secret"), std::string("a\0b", 3), std::string()}) {
        EXPECT_FALSE(COM_LoadFile(name) || COM_FileExists(name) || COM_ReadGameFile(name)) << name;
        EXPECT_FALSE(COM_WriteGameFile(name, AsBytes("overwritten"))) << name;
    }
    EXPECT_EQ(base.Read("secret"), "x");
    EXPECT_THAT(COM_ListFiles("../*"), ElementsAre());
    EXPECT_EQ(COM_LoadTextFile("maps\\a..b"), "fine");
    EXPECT_FALSE(COM_FileExists("maps"));
}

TEST_F(Files, LooseNamesIgnoreCaseAndPackedOnesDoNot) {
    Put("Progs/Red.SKIN", "loose");
    Put("p.pak", Pack({{"progs/blue.skin", "packed"}, {"progs/sub/x.skin", ""}, {"progs/blue.mdl", ""}}));
    Restart();
    EXPECT_EQ(COM_LoadTextFile("progs/red.skin"), "loose");
    EXPECT_FALSE(COM_FileExists("progs/BLUE.skin"));
    // A star stays within one directory, so progs/sub/x.skin is left out. Red.SKIN matches in
    // spite of its case and is listed as it is spelled on disk.
    EXPECT_THAT(COM_ListFiles("progs/*.skin"), ElementsAre("progs/blue.skin", "progs/Red.SKIN"));
    EXPECT_THAT(COM_ListFiles("progs/b*e*.m*"), ElementsAre("progs/blue.mdl"));
}

TEST_F(Files, ListingsGoNewestSourceFirstAndGiveEachNameOnce) {
    base.Write("vx1/progs/a.skin", "");
    base.Write("vx1/progs/c.skin", "");
    Put("p.pak", Pack({{"progs/d.skin", ""}, {"progs/b.skin", ""}}));
    base.Write("mod/progs/e.skin", "");
    base.Write("mod/progs/c.skin", "");
    Restart({"-game", "mod"});
    // mod gives c and e, the pack b and d, and vx1 only a, since its c was already given. Names
    // are sorted within a source, whatever order they were written in.
    EXPECT_THAT(COM_ListFiles("progs/*.skin"),
                ElementsAre("progs/c.skin", "progs/e.skin", "progs/b.skin", "progs/d.skin", "progs/a.skin"));
}

TEST_F(Files, AStreamEndsWithItsEntryAndOutlivesAnEmbeddedPack) {
    const Bytes map = Pack({{"a", "12345"}, {"b", "67890"}});
    ASSERT_TRUE(COM_AddEmbeddedPack("maps/m.bsp", map, ByteSpan(map).last(128)));
    std::optional<FileStream> stream = COM_OpenFileStream("a");
    COM_RemoveEmbeddedPacks();
    EXPECT_FALSE(COM_FileExists("a"));

    Bytes three(3);
    // The entry has five bytes, so after 123 only two are left. The next read of three must fail
    // and not run on into the contents of b.
    ASSERT_TRUE(stream && stream->Read(three));
    EXPECT_EQ(AsText(three), "123");
    EXPECT_FALSE(stream->Read(three));
    // A header of 12 bytes and ten bytes of contents need 22, so entries reach past a pack cut to
    // 14. Here that gives false, where a damaged pack on disk is fatal.
    EXPECT_FALSE(COM_AddEmbeddedPack("maps/cut.bsp", ByteSpan(map).first(14), ByteSpan(map).last(128)));
}

TEST_F(Files, DamagedPacksAreFatalAndNamed) {
    // Makes 76 bytes: a header of 12 and one directory entry of 64, whose contents are said to
    // start at 0 and to be filelen long.
    const auto pack = [](int offset, int length, int filelen) {
        return kit::Writer().Text("PACK").I32(offset).I32(length).Name("a", 56).I32(0).I32(filelen).bytes();
    };
    // 131136 / 64 gives 2049 entries, a count refused before the directory is measured against the
    // file. With offset 13 the directory ends at 77, one byte too far, and a filelen of 77 does
    // the same to the entry.
    const std::pair<Bytes, const char*> cases[] = {
        {kit::TextBytes("PACK"), "bad.pak is not a packfile"},
        {pack(12, 131136, 0), "bad.pak has 2049 files"},
        {pack(13, 64, 0), "bad.pak is damaged"},
        {pack(12, -64, 0), "bad.pak is damaged"},
        {pack(12, 64, 77), "bad.pak is damaged"},
        {pack(12, 64, -1), "bad.pak is damaged"},
    };
    for (const auto& [bytes, message] : cases) {
        Put("bad.pak", bytes);
        EXPECT_THAT([&] { Restart(); }, Fails<FatalError>(message));
    }
}

TEST_F(Files, TheCacheDirectoryKeepsTheFirstCopy) {
    Put("a", "first");
    Restart({"-cachedir", base / "cache"});
    EXPECT_EQ(COM_LoadTextFile("a"), "first");
    // The first load left a copy in the cache directory, and later loads take that, even though
    // the source has changed.
    Put("a", "second");
    EXPECT_EQ(COM_LoadTextFile("a"), "first");
}

TEST_F(Files, AFailedWriteLeavesTheOldFileAndNothingElse) {
    ASSERT_TRUE(COM_WriteGameFile("saves/a", AsBytes("old")));
    // A write past the size limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write returns an error that the engine has to handle.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit tiny{4, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool written = COM_WriteGameFile("saves/a", AsBytes("too long to fit"));
    // Restored before anything is checked, since a test report written to a file would meet the
    // limit too.
    setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_FALSE(written);
    EXPECT_EQ(base.Read("kestrune/saves/a"), "old");
    platform::Remove(base / "kestrune/saves/a");
    // rmdir succeeds only on an empty directory, so a temporary file left behind would show here.
    EXPECT_EQ(rmdir((base / "kestrune/saves").c_str()), 0);
}

// A file that is there must not seem missing because no descriptor is left: opening one ends the program. What is
// open already goes on working, and packs need no limit of their own.
TEST_F(Files, RunningOutOfDescriptorsIsFatal) {
    Put("loose", "text");
    Put("Mixed", "text");
    base.Write("more/a.pak", Pack({}));
    constexpr int kPacks = 300;
    for (int i = 0; i < kPacks; ++i) Put("p" + std::to_string(i) + ".pak", Pack({{"f" + std::to_string(i), "text"}}));
    Restart();
    EXPECT_EQ(COM_LoadTextFile("f" + std::to_string(kPacks - 1)), "text");

    // Descriptors are given lowest first, so a limit at the lowest free one leaves none. Each attempt runs in a child
    // process, and the limit goes back before anything else, since the sanitizers need descriptors to check calls.
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowest_free = open("/dev/null", O_RDONLY);
    // All numbers below the lowest free one are in use, so at least 300 descriptors are held. A
    // failed open gives -1 and stops the test here too.
    ASSERT_GE(lowest_free, kPacks);
    close(lowest_free);
    const auto ends_the_program = [&](const std::function<void()>& attempt) {
        // The limit is one more than the highest number allowed: with 310, the numbers 0 to 309
        // may be used, and those are taken.
        const rlimit full{static_cast<rlim_t>(lowest_free), saved.rlim_max};
        if (setrlimit(RLIMIT_NOFILE, &full) != 0) std::_Exit(2);
        if (COM_LoadTextFile("f0") != "text") std::_Exit(3);
        try {
            attempt();
        } catch (const FatalError& error) {
            setrlimit(RLIMIT_NOFILE, &saved);
            // EXPECT_EXIT matches its pattern against stderr, and its ^ and $ demand that nothing
            // else is printed.
            std::fputs(error.what(), stderr);
            std::_Exit(0);
        }
        std::_Exit(1);
    };
    const std::pair<const char*, std::function<void()>> opens[] = {
        {"a loose file", [] { static_cast<void>(COM_LoadFile("loose")); }},
        {"a name in another case", [] { static_cast<void>(COM_LoadFile("mixed")); }},
        {"a test", [] { static_cast<void>(COM_FileExists("loose")); }},
        {"a write", [] { static_cast<void>(COM_WriteGameFile("written", AsBytes("text"))); }},
        {"an append", [&] { static_cast<void>(platform::OpenForAppending(base / "appended")); }},
        {"a pack", [&] { static_cast<void>(COM_LoadPackFile(base / "more/a.pak")); }},
        {"a directory's packs", [&] { COM_AddGameDirectory(base / "more"); }},
    };
    for (const auto& [what, attempt] : opens) {
        EXPECT_EXIT(ends_the_program(attempt), testing::ExitedWithCode(0), "^out of handles$") << what;
    }
}

// Lays out a header of 12 bytes, the lump, then a directory of one 32-byte entry, which therefore
// starts at 12 + lump.size().
Bytes Wad(const char* magic, const char* name, char type, const Bytes& lump) {
    kit::Writer out;
    out.Text(magic).I32(1).I32(12 + lump.size()).Raw(lump);
    return out.I32(12).I32(lump.size()).I32(lump.size()).U8(type).Zeros(3).Name(name, 16).bytes();
}

// 8 x 8 pixels of index 255, whose colour is (red, 2, 3).
Bytes TextureLump(const char* name, int red) {
    // The header takes 40 bytes, hence the offset of the pixels. The 85 pixels are four sizes of
    // the picture, 64 + 16 + 4 + 1. Of the 256 colours the first 255 are black, which leaves the
    // last for index 255.
    kit::Writer out;
    out.Name(name, 16).I32(8).I32(8).I32(40).Zeros(12).Raw(Bytes(85, 255));
    return out.I16(256).Zeros(255 * 3).U8(red).U8(2).U8(3).bytes();
}

using Wads = Files;

TEST_F(Wads, PicturesAreFoundInAnyCaseAndChecked) {
    const Bytes wad = Wad("WAD2", "DISC", 'B', kit::Writer().I32(2).I32(1).Text("ab").bytes());
    Put("gfx.wad", wad);
    W_LoadWadFile("gfx.wad");
    EXPECT_EQ(AsText(W_ParsePicture(W_GetLumpData("disc")).value().pixels), "ab");
    EXPECT_THAT([] { W_GetLumpData("ram"); }, Fails<FatalError>("W_GetLumpinfo: ram not found"));

    // The whole wad has 12 + 10 + 32 = 54 bytes, and each length from 0 to 53 must be refused.
    for (size_t length = 0; length < wad.size(); ++length) {
        Put("cut.wad", ByteSpan(wad).first(length));
        EXPECT_THAT([] { W_LoadWadFile("cut.wad"); }, Fails<FatalError>("cut.wad")) << length;
    }
    // 65536 * 65536 is 0 in 32 bits, so a size check that computed no wider would accept this
    // picture without pixels.
    Put("big.wad", Wad("WAD2", "disc", 'B', kit::Writer().I32(65536).I32(65536).bytes()));
    EXPECT_THAT([] { W_LoadWadFile("big.wad"); }, Fails<FatalError>("damaged lump disc"));
}

TEST_F(Wads, TheNewestTextureWinsAndBracesMask) {
    // The 99 bytes move the wad away from the start of the pack, so its offsets must count from
    // the wad itself.
    Put("p.pak", kit::PackFile({{"pad", Bytes(99)}, {"new.wad", Wad("WAD3", "GRATE", 'C', TextureLump("grate", 9))}}));
    Put("old.wad", Wad("WAD3", "grate", 'C', TextureLump("grate", 1)));
    Restart();
    W_LoadTextureWadFile("old.wad", true);
    W_LoadTextureWadFile("new.wad", true);

    const RgbaImage image = W_GetTexture("Grate").value();
    EXPECT_EQ(image.width * image.height * 4, std::ssize(image.pixels));
    EXPECT_THAT(std::span(image.pixels).last(4), ElementsAre(9, 2, 3, 255));
    // With a brace before the name, index 255 turns into four zero bytes, colour included and not
    // just alpha.
    EXPECT_THAT(W_Wad3TextureToRGBA(TextureLump("{grate", 9)).value().pixels, testing::Each(0));
}

TEST_F(Wads, DamagedTexturesAreConsoleLines) {
    Bytes lump = TextureLump("cut", 1);
    // The wad is built around the shortened lump and stays consistent, so only the check of the
    // texture itself can find the missing colour byte.
    lump.pop_back();
    Put("cut.wad", Wad("WAD3", "cut", 'C', lump));
    Put("empty.wad", kit::Writer().Text("WAD3").I32(0).I32(12).bytes());
    for (const char* name : {"cut.wad", "empty.wad", "none.wad"}) W_LoadTextureWadFile(name, true);
    EXPECT_FALSE(W_GetTexture("cut"));
    EXPECT_THAT(Printed(), testing::AllOf(HasSubstr("invalid number of lumps (0)"), HasSubstr("couldn't find none.wad"),
                                          HasSubstr("corrupt WAD3 file")));
}

}  // namespace
