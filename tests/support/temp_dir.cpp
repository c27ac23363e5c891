/*
 * Makes a directory with a unique name under the system's temporary one, reads and writes files by
 * names relative to it, and deletes it with everything inside at the end.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "kit/bytes.h"
#include "tests/support/paths.h"

TempDir::TempDir() : path_(std::filesystem::temp_directory_path() / "kestrune_XXXXXX") {
    // mkdtemp replaces the X's in place, so path_ then holds the real name.
    if (!mkdtemp(path_.data())) throw std::runtime_error("cannot make " + path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The overload with an error code does not throw for a failed removal, which in a destructor
    // would end the program.
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(std::string_view name, ByteSpan data) const { kit::Save(*this / name, data); }

std::optional<std::string> TempDir::Read(std::string_view name) const {
    std::ifstream file(*this / name, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Only a link: files written below vx1 would land in the sample itself.
void TempDir::LinkSample() const { std::filesystem::create_directory_symlink(SampleBaseDir() + "/vx1", *this / "vx1"); }
