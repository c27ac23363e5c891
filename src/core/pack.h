// Packs: many files in one, behind a directory. The search path is their only user.
#pragma once

#include <unordered_map>

#include "core/files.h"
#include "core/text.h"

struct packfile_t {
    std::string name;
    FileStream contents;
};

struct pack_t {
    std::string filename;
    bool embedded = false;  // It came inside a map, and goes with it.
    std::vector<packfile_t> files;
    std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> index;  // The first of each name.

    const packfile_t* Find(std::string_view name) const;
};

// None when an entry lies outside the container.
std::optional<pack_t> COM_ParsePackDirectory(std::string_view filename, const FileStream& container,
                                             ByteSpan directory);

// None when the file cannot be opened. One that is no pack, or a damaged one, is fatal.
std::optional<pack_t> COM_LoadPackFile(const std::string& path);
