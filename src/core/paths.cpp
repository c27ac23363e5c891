#include "core/paths.h"

#include <algorithm>

#include "core/text.h"
#include "platform/terminal.h"

std::string com_gamedir;

namespace {

// The directory's entry of this name in any case; the exact spelling is preferred.
std::optional<std::string> FindEntry(const std::string& directory, std::string_view name) {
    if (platform::PathExists(directory + '/' + std::string(name))) return std::string(name);
    for (std::string& entry : platform::ListDirectory(directory)) {
        if (EqualsNoCase(entry, name)) return std::move(entry);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> COM_SafeName(std::string_view name) {
    std::string safe(name);
    std::replace(safe.begin(), safe.end(), '\\', '/');

    const bool absolute = safe.starts_with('/') || safe.find(':') == 1;
    const bool climbs = ('/' + safe + '/').find("/../") != std::string::npos;
    const bool has_control = std::any_of(safe.begin(), safe.end(), [](uint8_t c) { return c < ' '; });
    if (safe.empty() || absolute || climbs || has_control) return std::nullopt;
    return safe;
}

std::string COM_JoinPath(const std::string& directory, std::string_view safe_name) {
    std::string path = directory;
    for (;;) {
        const size_t slash = safe_name.find('/');
        const std::optional<std::string> entry = FindEntry(path, safe_name.substr(0, slash));
        if (!entry) return path + '/' + std::string(safe_name);
        path += '/' + *entry;
        if (slash == std::string_view::npos) return path;
        safe_name.remove_prefix(slash + 1);
    }
}

std::optional<std::string> COM_GamePath(std::string_view name) {
    const std::optional<std::string> safe = COM_SafeName(name);
    if (!safe) return std::nullopt;
    return COM_JoinPath(com_gamedir, *safe);
}

void COM_CreatePath(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        Sys_Mkdir(path.substr(0, slash));
    }
}

FileReplacement::FileReplacement(std::string path)
    : path_(std::move(path)), temporary_path_(platform::TemporaryPathBeside(path_)) {
    file_ = Sys_FileOpenWrite(temporary_path_);
}

FileReplacement::~FileReplacement() { platform::Remove(temporary_path_); }

void FileReplacement::Write(ByteSpan data) {
    if (file_ && !file_->Write(data)) file_.reset();
}

bool FileReplacement::Commit() {
    const bool written = file_ && file_->Flush();
    file_.reset();
    return written && platform::Rename(temporary_path_, path_);
}

bool COM_WriteFileFullPath(const std::string& path, ByteSpan data) {
    COM_CreatePath(path);
    FileReplacement file(path);
    file.Write(data);
    if (!file.Commit()) return false;
    Sys_Printf("COM_WriteFile: %s\n", path.c_str());
    return true;
}

bool COM_WriteGameFile(std::string_view name, ByteSpan data) {
    const std::optional<std::string> path = COM_GamePath(name);
    return path && COM_WriteFileFullPath(*path, data);
}

std::optional<Bytes> COM_ReadGameFile(std::string_view name) {
    const std::optional<std::string> path = COM_GamePath(name);
    const std::optional<platform::File> file = path ? Sys_FileOpenRead(*path) : std::nullopt;
    if (!file) return std::nullopt;
    Bytes contents(file->Size());
    if (!file->ReadAt(0, contents)) return std::nullopt;
    return contents;
}
