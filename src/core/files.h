// The search path: game directories and packs, newest first, in which every data file is found by name.
// Each name passes the gate of core/paths.h; a refused one is not found.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "core/paths.h"

// The directory named by "-game", or empty.
extern std::string com_gamename;

// Builds the search path from the command line. `basedir` holds unless "-basedir" is given.
void COM_InitFilesystem(std::string_view basedir);
void COM_AddGameDirectory(const std::string& directory);
void COM_PrintSearchPath();

// One file, loose or inside a pack. It ends where the file ends, and stays readable when its pack leaves the path.
class FileStream {
public:
    explicit FileStream(platform::File file);
    explicit FileStream(Bytes contents);

    size_t size() const { return size_; }
    size_t position() const { return position_; }

    // Fills `into` and moves on, or fails and stays.
    [[nodiscard]] bool Read(std::span<uint8_t> into);

    // These leave the position alone.
    std::optional<Bytes> ReadAll() const;
    std::optional<Bytes> ReadPart(int64_t offset, int64_t length) const;

    // A part of this file as a stream of its own; none when it is not inside.
    std::optional<FileStream> Slice(int64_t offset, int64_t length) const;

private:
    std::shared_ptr<const platform::File> file_;  // One of these two holds the data.
    std::shared_ptr<const Bytes> memory_;
    size_t start_ = 0;
    size_t size_ = 0;
    size_t position_ = 0;
};

std::optional<FileStream> COM_OpenFileStream(std::string_view name);
bool COM_FileExists(std::string_view name);

// Whole files. None when the file is missing or cannot be read whole.
std::optional<Bytes> COM_LoadFile(std::string_view name);
std::optional<std::string> COM_LoadTextFile(std::string_view name);  // Up to the first zero byte.

// These put a zero byte after the data. The temporary block lasts until it is taken again.
std::optional<std::span<uint8_t>> COM_LoadFileToHunk(std::string_view name);
std::optional<std::span<uint8_t>> COM_LoadFileToTempHunk(std::string_view name);

// The names on the search path, packs included, that match a pattern whose last component may hold '*', with the
// pattern's folder: "progs/*.skin" gives "progs/red.skin". Newest source first, sorted within each, each name once.
std::vector<std::string> COM_ListFiles(std::string_view pattern);

// Puts a map's own pack at the front of the search path. The directory is a run of 64-byte pack entries whose
// positions count from the start of the map file. False, and nothing added, when it is damaged.
// Prints a line for each entry.
bool COM_AddEmbeddedPack(std::string_view map_name, ByteSpan map_file, ByteSpan directory);
void COM_RemoveEmbeddedPacks();
