/*
 * Reads two kinds of WAD archive into tables keyed by lump name. A WAD2 file is loaded whole and
 * its lumps are kept as spans into that memory. For a WAD3 file only the header and lump table are
 * read at first; a texture's bytes are fetched and converted to RGBA when it is asked for. Both
 * paths decode headers and table entries with the same helpers, and both fill the shared `wads`
 * tables that the lookups search, so loading has to come first.
 */
#include "core/wad.h"

#include <algorithm>
#include <unordered_map>

#include "core/console.h"
#include "core/error.h"
#include "core/files.h"
#include "core/text.h"

namespace {

constexpr int kHeaderSize = 12;
// Three 32-bit integers, the type byte, three skipped bytes and the name: 12 + 1 + 3 + 16.
// ReadLumpInfo must consume exactly this much, or every later entry is read from the wrong place.
constexpr int kLumpInfoSize = 32;
constexpr int kNameSize = 16;
constexpr char kPictureLump = 'B';
// Limits both the entries in one file's table and the textures held from all files together.
constexpr int kMaxTextureLumps = 16384;
constexpr int kPaletteSize = 256 * 3;
constexpr uint8_t kTransparentIndex = 255;

struct wadheader_t {
    std::string_view magic;
    int lump_count;
    int table_offset;
};

struct lumpinfo_t {
    int filepos;
    int disksize;
    int size;
    char type;
    std::string name;
};

// A lump of a WAD3 file, read when it is asked for.
struct texlump_t {
    std::string filename;
    std::optional<FileStream> contents;  // None when it lies outside its file.
};

// The picture spans own nothing and rely on the loaded WAD2 file staying in memory.
struct {
    std::unordered_map<std::string, ByteSpan> pictures;
    std::unordered_map<std::string, texlump_t> textures;
} wads;

// Stored and requested names both pass through here, so lookups ignore case and compare no more
// than 16 characters.
std::string CleanName(std::string_view name) { return ToLower(name.substr(0, kNameSize)); }

wadheader_t ReadHeader(ByteSpan data) {
    ByteReader reader(data);
    // Braced initializers are evaluated from left to right, so the fields are read in file order;
    // reordering the members would change what is read.
    return {.magic = reader.Name(4), .lump_count = reader.I32(), .table_offset = reader.I32()};
}

lumpinfo_t ReadLumpInfo(ByteReader& table) {
    lumpinfo_t lump{.filepos = table.I32(), .disksize = table.I32(), .size = table.I32()};
    lump.type = static_cast<char>(table.U8());
    table.Skip(3);  // The compression byte, which no file uses, and padding.
    lump.name = CleanName(table.Name(kNameSize));
    return lump;
}

// None, and a console line, when the file has no readable lump table.
std::optional<Bytes> ReadTextureLumpTable(const FileStream& file, const std::string& name) {
    const auto complain = [](const std::string& trouble) {
        Con_Printf("W_LoadTextureWadFile: %s\n", trouble.c_str());
        return std::nullopt;
    };

    const std::optional<Bytes> header_bytes = file.ReadPart(0, kHeaderSize);
    if (!header_bytes) return complain("unable to read wad header of " + name);
    const wadheader_t header = ReadHeader(*header_bytes);
    if (header.magic != "WAD3") return complain("Wad file " + name + " doesn't have WAD3 id");
    if (header.lump_count < 1 || header.lump_count > kMaxTextureLumps) {
        return complain(COM_TempPrintf("invalid number of lumps (%i) in %s", header.lump_count, name.c_str()));
    }
    // A zero-length slice tests the offset alone, which lets a bad offset and a truncated table be
    // reported differently.
    if (!file.Slice(header.table_offset, 0)) return complain("unable to seek to lump table of " + name);
    std::optional<Bytes> table = file.ReadPart(header.table_offset, int64_t{header.lump_count} * kLumpInfoSize);
    if (!table) return complain("unable to read lump table of " + name);
    return table;
}

}  // namespace

std::optional<IndexedPicture> W_ParsePicture(ByteSpan data) {
    ByteReader reader(data);
    IndexedPicture picture{.width = reader.I32(), .height = reader.I32()};
    // Checked separately because two negative sizes would multiply to a positive pixel count.
    reader.Require(picture.width >= 0 && picture.height >= 0);
    picture.pixels = reader.Take(int64_t{picture.width} * picture.height);
    if (!reader.ok()) return std::nullopt;
    return picture;
}

void W_LoadWadFile(std::string_view name) {
    const std::string filename(name);
    const std::optional<ByteSpan> file = COM_LoadFileToHunk(name);
    if (!file) Sys_Error("W_LoadWadFile: couldn't load %s", filename.c_str());
    const wadheader_t header = ReadHeader(*file);
    if (header.magic != "WAD2") Sys_Error("Wad file %s doesn't have WAD2 id\n", filename.c_str());

    const ByteReader whole(*file);
    // The product is taken in 64 bits, since the count comes straight from the file and could
    // overflow an int when multiplied by 32.
    ByteReader table = whole.Slice(header.table_offset, int64_t{header.lump_count} * kLumpInfoSize);
    if (!table.ok() || file->size() < kHeaderSize) Sys_Error("Wad file %s has a damaged lump table", filename.c_str());

    wads.pictures.clear();
    while (table.remaining() > 0) {
        const lumpinfo_t lump = ReadLumpInfo(table);
        ByteReader contents = whole.Slice(lump.filepos, lump.size);
        const ByteSpan data = contents.Take(lump.size);
        // Picture lumps are parsed here only to validate them, so damage shows at load time and
        // not at first use.
        if (!contents.ok() || (lump.type == kPictureLump && !W_ParsePicture(data))) {
            Sys_Error("Wad file %s has a damaged lump %s", filename.c_str(), lump.name.c_str());
        }
        // Of two lumps with one name the first is kept, unlike in the texture table, where the
        // later one replaces it.
        wads.pictures.try_emplace(lump.name, data);
    }
}

ByteSpan W_GetLumpData(std::string_view name) {
    const auto found = wads.pictures.find(CleanName(name));
    if (found == wads.pictures.end()) Sys_Error("W_GetLumpinfo: %s not found", std::string(name).c_str());
    return found->second;
}

void W_LoadTextureWadFile(std::string_view name, bool complain) {
    const std::string filename(name);
    const std::optional<FileStream> file = COM_OpenFileStream(name);
    if (!file) {
        if (complain) Con_Printf("W_LoadTextureWadFile: couldn't find %s\n", filename.c_str());
        return;
    }
    const std::optional<Bytes> table_bytes = ReadTextureLumpTable(*file, filename);
    // The trouble has been printed by now, whatever `complain` says: that flag covers only a file
    // that can't be opened.
    if (!table_bytes) return;

    for (ByteReader table(*table_bytes); table.remaining() > 0;) {
        const lumpinfo_t lump = ReadLumpInfo(table);
        // With the table full, entries may still replace textures of the same name, but the first
        // new name ends the load and the rest of the file is skipped.
        if (wads.textures.size() == kMaxTextureLumps && !wads.textures.contains(lump.name)) return;
        // A lump outside its file still gets an entry, without contents, so it is reported when
        // the texture is requested.
        wads.textures[lump.name] = {filename, file->Slice(lump.filepos, lump.disksize)};
    }
}

std::optional<RgbaImage> W_GetTexture(std::string_view name) {
    const auto found = wads.textures.find(CleanName(name));
    // An unknown name is no error and prints nothing; the console line below is for textures that
    // are listed but can't be read or decoded.
    if (found == wads.textures.end()) return std::nullopt;

    const auto& [filename, contents] = found->second;
    const std::optional<Bytes> lump = contents ? contents->ReadAll() : std::nullopt;
    std::optional<RgbaImage> image = lump ? W_Wad3TextureToRGBA(*lump) : std::nullopt;
    if (!image) Con_Printf("W_GetTexture: corrupt WAD3 file %s (texture %s)\n", filename.c_str(), found->first.c_str());
    return image;
}

std::optional<RgbaImage> W_Wad3TextureToRGBA(ByteSpan lump) {
    ByteReader reader(lump);
    // A leading brace in the texture's own name, not the lump's, marks it as having transparent
    // pixels.
    const bool masked = reader.Name(kNameSize).starts_with('{');
    RgbaImage image{.width = reader.I32(), .height = reader.I32()};
    // The offset counts from the start of the lump. Held in 64 bits, it leaves room for the sums
    // below.
    const int64_t first_mip = reader.U32();
    reader.Seek(first_mip);
    const ByteSpan indices = reader.Take(int64_t{image.width} * image.height);
    if (!reader.ok() || image.width <= 0 || image.height <= 0) return std::nullopt;

    // Four mip levels make 85/64 of the first; a 16-bit count of colours follows them.
    reader.Seek(first_mip + std::ssize(indices) * 85 / 64 + 2);
    // A 64 by 64 texture has 4096 indices and 4096 * 85 / 64 = 5440 bytes of mip levels, so its
    // palette starts 5442 bytes after the first mip.
    const ByteSpan palette = reader.Take(kPaletteSize);
    if (!reader.ok()) return std::nullopt;

    image.pixels.resize(indices.size() * 4);
    uint8_t* pixel = image.pixels.data();
    for (const uint8_t index : indices) {
        // In a masked texture, pixels with index 255 are not written and keep the bytes that
        // resize gave them. The palette lookup needs no range check: the highest index reads bytes
        // 765 to 767 of 768.
        if (!masked || index != kTransparentIndex) {
            std::copy_n(&palette[index * 3], 3, pixel);
            pixel[3] = 255;
        }
        // Moves on for skipped pixels too, which keeps output and indices in step.
        pixel += 4;
    }
    return image;
}
