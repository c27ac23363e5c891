// The gate for names that come from outside, and the one way to write a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/bytes.h"
#include "platform/file.h"

// The name with '/' for every '\', or none when it could lead out of the directory it is joined to: an empty or
// absolute name, a drive prefix, a ".." component or a control character.
std::optional<std::string> COM_SafeName(std::string_view name);

// The directory that was added to the search path last. Everything the engine writes goes there.
extern std::string com_gamedir;

// The system path of a name in the game directory, spelt as whatever of it already exists; none when the gate refuses.
std::optional<std::string> COM_GamePath(std::string_view name);

// Joins a name that passed the gate to a directory, taking the case of each component from what is on the disk.
std::string COM_JoinPath(const std::string& directory, std::string_view safe_name);

// The same, or none when nothing is there.
std::optional<std::string> COM_FindPath(const std::string& directory, std::string_view safe_name);

// Makes the directories that lead to the path.
void COM_CreatePath(const std::string& path);

// Writes a file beside its place and renames it into place on Commit, so the old file stays whole until the new one
// is. Without a successful Commit nothing is left behind. The directory must exist.
class FileReplacement {
public:
    explicit FileReplacement(std::string path);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    // False from the first failure on, be it the opening or a write.
    bool ok() const { return file_.has_value(); }
    void Write(ByteSpan data);
    [[nodiscard]] bool Commit();

private:
    std::string path_;
    std::string temporary_path_;
    std::optional<platform::File> file_;
};

// Replaces a whole file, making its directories.
[[nodiscard]] bool COM_WriteFileFullPath(const std::string& path, ByteSpan data);

// The same, and its reverse, for a name in the game directory. Neither looks at the search path.
[[nodiscard]] bool COM_WriteGameFile(std::string_view name, ByteSpan data);
std::optional<Bytes> COM_ReadGameFile(std::string_view name);
