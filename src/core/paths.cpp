/*
 * Vets names, maps them to system paths and reads or writes whole files in the game directory. A
 * name passes COM_SafeName first; FollowPath then matches it against the disk one component at a
 * time. Writes go through FileReplacement, whose Commit has to succeed before the new contents
 * take the old file's place.
 */
#include "core/paths.h"

#include <algorithm>

#include "platform/terminal.h"

std::string com_gamedir;

namespace {

// Follows as much of the name as exists, and takes that off its front.
std::string FollowPath(std::string path, std::string_view& name) {
    // If "base" holds "Maps" but no "new" inside it, the name "maps/new/a.bsp" ends with path
    // "base/Maps" and "new/a.bsp" left in name. An empty remainder tells the callers that
    // everything was found.
    while (!name.empty()) {
        const std::string_view component = name.substr(0, name.find('/'));
        const std::optional<std::string> entry = platform::FindInDirectory(path, component);
        if (!entry) break;
        path += '/' + *entry;
        // The last component has no slash after it, hence the min.
        name.remove_prefix(std::min(component.size() + 1, name.size()));
    }
    return path;
}

}  // namespace

std::optional<std::string> COM_SafeName(std::string_view name) {
    std::string safe(name);
    std::replace(safe.begin(), safe.end(), '\\', '/');

    const bool absolute = safe.starts_with('/') || safe.find(':') == 1;
    // The added slashes let one search catch ".." at the start, in the middle and at the end,
    // while "a..b" passes.
    const bool climbs = ('/' + safe + '/').find("/../") != std::string::npos;
    // The unsigned parameter keeps bytes from 0x80 up from counting as negative and thus as
    // control characters.
    const bool has_control = std::any_of(safe.begin(), safe.end(), [](uint8_t c) { return c < ' '; });
    if (safe.empty() || absolute || climbs || has_control) return std::nullopt;
    return safe;
}

std::string COM_JoinPath(const std::string& directory, std::string_view safe_name) {
    const std::string existing = FollowPath(directory, safe_name);
    return safe_name.empty() ? existing : existing + '/' + std::string(safe_name);
}

std::optional<std::string> COM_FindPath(const std::string& directory, std::string_view safe_name) {
    std::string existing = FollowPath(directory, safe_name);
    if (!safe_name.empty()) return std::nullopt;
    return existing;
}

std::optional<std::string> COM_GamePath(std::string_view name) {
    const std::optional<std::string> safe = COM_SafeName(name);
    if (!safe) return std::nullopt;
    return COM_JoinPath(com_gamedir, *safe);
}

void COM_CreatePath(const std::string& path) {
    // Starts at 1 to pass over a leading slash. "/a/b/c.txt" makes "/a" and "/a/b"; the part after
    // the last slash is taken as the file name.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        Sys_Mkdir(path.substr(0, slash));
    }
}

// The temporary name is derived from path_, so path_ must stay declared before temporary_path_.
FileReplacement::FileReplacement(std::string path)
    : path_(std::move(path)), temporary_path_(platform::TemporaryPathBeside(path_)) {
    file_ = Sys_FileOpenWrite(temporary_path_);
}

// After a successful Commit the temporary name has been renamed away; otherwise this deletes what
// was written.
FileReplacement::~FileReplacement() { platform::Remove(temporary_path_); }

void FileReplacement::Write(ByteSpan data) {
    // Dropping the file makes the failure stick: later writes do nothing and Commit returns false.
    if (file_ && !file_->Write(data)) file_.reset();
}

bool FileReplacement::Commit() {
    const bool written = file_ && file_->Flush();
    // Closes the file before the rename, since some platforms refuse to rename an open file. The
    // flush must come first, while the file is still there to report an error.
    file_.reset();
    return written && platform::Rename(temporary_path_, path_);
}

bool COM_WriteFileFullPath(const std::string& path, ByteSpan data) {
    // The temporary file is opened beside the target, so the directories have to exist before the
    // FileReplacement does.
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
