/*
 * Opens a pack, checks its header and turns its directory into a list of named slices with an
 * index for lookup. COM_LoadPackFile reads the directory bytes and hands them to
 * COM_ParsePackDirectory, which can also be given a directory and container from elsewhere. Each
 * entry is a 56-byte name followed by an offset and a length.
 */
#include "core/pack.h"

#include "core/console.h"
#include "core/error.h"

namespace {

constexpr int kHeaderSize = 12;
constexpr int kEntrySize = 64;
constexpr int kNameSize = 56;
constexpr int kMaxFiles = 2048;

}  // namespace

const packfile_t* pack_t::Find(std::string_view name) const {
    const auto found = index.find(name);
    // The pointer leads into the files vector, so it holds only while that vector is neither
    // changed nor destroyed.
    return found == index.end() ? nullptr : &files[found->second];
}

std::optional<pack_t> COM_ParsePackDirectory(std::string_view filename, const FileStream& container,
                                             ByteSpan directory) {
    pack_t pack{.filename = std::string(filename)};
    for (ByteReader entries(directory); entries.remaining() >= kEntrySize;) {
        const std::string name(entries.Name(kNameSize));
        const int filepos = entries.I32();
        const int filelen = entries.I32();
        std::optional<FileStream> contents = container.Slice(filepos, filelen);
        if (!contents) return std::nullopt;
        // This comes before the push_back, so the size is the index that the new entry will get. A
        // repeated name keeps its first index, though the later entry is stored too.
        pack.index.try_emplace(name, pack.files.size());
        pack.files.push_back({name, std::move(*contents)});
    }
    return pack;
}

std::optional<pack_t> COM_LoadPackFile(const std::string& path) {
    std::optional<platform::File> file = Sys_FileOpenRead(path);
    if (!file) return std::nullopt;
    const FileStream container(std::move(*file));

    const Bytes header_bytes = container.ReadPart(0, kHeaderSize).value_or(Bytes{});
    ByteReader header(header_bytes);
    if (header.Name(4) != "PACK") Sys_Error("%s is not a packfile", path.c_str());
    const int directory_offset = header.I32();
    // The header gives the directory's length in bytes; 130 bytes make 2 entries and the rest is
    // ignored.
    const int count = header.I32() / kEntrySize;
    if (count > kMaxFiles) Sys_Error("%s has %i files", path.c_str(), count);

    const std::optional<Bytes> directory = container.ReadPart(directory_offset, int64_t{count} * kEntrySize);
    std::optional<pack_t> pack = directory ? COM_ParsePackDirectory(path, container, *directory) : std::nullopt;
    if (!pack) Sys_Error("%s is damaged: its directory points outside the file", path.c_str());
    Con_Printf("Added packfile %s (%i files)\n", path.c_str(), count);
    return pack;
}
