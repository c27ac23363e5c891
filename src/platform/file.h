// Files and directories by their system paths. Names from outside pass core's path gate before they come here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/descriptor.h"

namespace platform {

// An open file that closes itself.
class File {
public:
    explicit File(int descriptor) : descriptor_(descriptor) {}
    size_t Size() const;

    // Each is false unless every byte was transferred.
    [[nodiscard]] bool ReadAt(size_t position, std::span<uint8_t> into) const;
    [[nodiscard]] bool Write(std::span<const uint8_t> data);

    // Waits until what was written is on the disk.
    [[nodiscard]] bool Flush();

private:
    Descriptor descriptor_;
};

std::optional<File> OpenForAppending(const std::string& path);
// The same for a log that is written on every print, whatever else has gone wrong: no descriptor left stops nothing.
std::optional<File> OpenLogForAppending(const std::string& path);

// A hidden name in the same directory that no other process, and no other call, will choose.
std::string TemporaryPathBeside(const std::string& path);

[[nodiscard]] bool Rename(const std::string& from, const std::string& to);
void Remove(const std::string& path);
bool PathExists(const std::string& path);  // A file, a directory or anything else.

// The names in a directory that do not begin with a dot, sorted.
std::vector<std::string> ListDirectory(const std::string& path);

// Called when opening a file to read or to write, or listing a directory, fails because no descriptor is left, so that
// a file that is there need not seem missing. It may throw; without one, the failure is reported as any other.
void OnDescriptorsExhausted(void (*handler)());

// How the directory spells this name, in whatever case; the exact spelling is preferred. One system call, as a rule.
std::optional<std::string> FindInDirectory(const std::string& directory, std::string_view name);

}  // namespace platform

std::optional<platform::File> Sys_FileOpenRead(const std::string& path);   // Regular files only.
std::optional<platform::File> Sys_FileOpenWrite(const std::string& path);  // Creates or truncates.
bool Sys_FileExists(const std::string& path);                              // A regular file that can be read.
void Sys_Mkdir(const std::string& path);
